"""A minimal X11 client that asks a window to answer _NET_WM_PING, the way a
window manager checks that a program still handles its events."""
import os
import select
import socket
import struct
import time


class XPing:
    def __init__(self, display):
        number = display.lstrip(":").split(".")[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect("/tmp/.X11-unix/X" + number)
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise OSError("X server refused the connection")
        body = self._read(struct.unpack("<H", head[6:8])[0] * 4)
        vendor_len, = struct.unpack("<H", body[16:18])
        formats = body[21]
        at = 32 + ((vendor_len + 3) & ~3) + 8 * formats
        self.root, = struct.unpack("<I", body[at:at + 4])
        self.seq = 0
        self.pending = []
        self.wm_protocols = self._atom("WM_PROTOCOLS")
        self.net_wm_ping = self._atom("_NET_WM_PING")
        # StructureNotify on the root: Qt sends the answer there with that mask.
        self._request(struct.pack("<BxHIII", 2, 4, self.root, 1 << 11, 1 << 17))

    def _read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise OSError("X connection closed")
            data += chunk
        return data

    def _request(self, data):
        self.sock.sendall(data)
        self.seq = (self.seq + 1) & 0xFFFF

    def _atom(self, name):
        raw = name.encode()
        pad = (4 - len(raw) % 4) % 4
        self._request(struct.pack("<BBHHxx", 16, 0, 2 + (len(raw) + pad) // 4, len(raw)) + raw + b"\0" * pad)
        while True:
            packet = self._read(32)
            if packet[0] == 1:
                extra = struct.unpack("<I", packet[4:8])[0]
                if extra:
                    self._read(extra * 4)
                return struct.unpack("<I", packet[8:12])[0]
            if packet[0] == 0:
                raise OSError("X error %d on InternAtom" % packet[1])
            self.pending.append(packet)

    def ping(self, window, timeout=10.0):
        """True when the window's program answers within timeout seconds."""
        stamp = int(time.time() * 1000) & 0xFFFFFFFF
        event = struct.pack("<BBHII5I", 33, 32, 0, window, self.wm_protocols,
                            self.net_wm_ping, stamp, window, 0, 0)
        self._request(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
        deadline = time.monotonic() + timeout
        while True:
            for packet in self.pending:
                if self._is_answer(packet, stamp, window):
                    self.pending.clear()
                    return True
            self.pending.clear()
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            ready, _, _ = select.select([self.sock], [], [], left)
            if ready:
                packet = self._read(32)
                if packet[0] == 1:
                    extra = struct.unpack("<I", packet[4:8])[0]
                    if extra:
                        self._read(extra * 4)
                elif packet[0] == 0 and struct.unpack("<I", packet[4:8])[0] == window:
                    return True  # BadWindow: the window went away, which is no hang
                else:
                    self.pending.append(packet)

    def _is_answer(self, packet, stamp, window):
        if packet[0] & 0x7F != 33:
            return False
        kind, data0, data1, data2 = struct.unpack("<I3I", packet[8:24])
        return kind == self.wm_protocols and data0 == self.net_wm_ping and data1 == stamp and data2 == window

    def close(self):
        self.sock.close()
