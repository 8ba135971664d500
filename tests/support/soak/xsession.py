"""A virtual X display of its own (a free number, from PM_SOAK_DISPLAYS when set) with a window
manager, and the xdotool, xwininfo and import calls the soak makes on it."""
import os
import re
import shutil
import subprocess
import time


def display_range():
    """The display numbers PM_SOAK_DISPLAYS allows ("50-59"), or None for any
    free one, so that soaks keep off displays that others use."""
    text = os.environ.get("PM_SOAK_DISPLAYS", "").strip()
    if not text:
        return None
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


class XSession:
    def __init__(self, size="1280x1024x24"):
        numbers = display_range()
        command = ["-screen", "0", size, "-nolisten", "tcp"]
        self.display = self.start_in(numbers, command) if numbers else self.start_free(command)
        self.env = dict(os.environ, DISPLAY=self.display)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]):
                break
            time.sleep(0.2)

    def start_free(self, command):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write)] + command,
                                     pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        return ":" + number.decode().strip()

    def start_in(self, numbers, command):
        for n in numbers:
            if os.path.exists("/tmp/.X%d-lock" % n) or os.path.exists("/tmp/.X11-unix/X%d" % n):
                continue
            self.xvfb = subprocess.Popen(["Xvfb", ":%d" % n] + command,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 20
            while self.xvfb.poll() is None and time.monotonic() < deadline:
                if os.path.exists("/tmp/.X11-unix/X%d" % n):
                    return ":%d" % n
                time.sleep(0.1)
            # Taken by another server in between, or too slow: the next one.
            if self.xvfb.poll() is None:
                self.xvfb.kill()
                self.xvfb.wait()
        raise RuntimeError("no free display among :%d-:%d" % (numbers[0], numbers[-1]))

    notes = None

    def note(self, text):
        # What the journeys saw, beside the actions, for whoever reads a run.
        if self.notes:
            with open(self.notes, "a") as f:
                f.write(text + "\n")

    def close(self):
        for p in (self.wm, self.xvfb):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()

    def run(self, argv, timeout=20):
        try:
            return subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout,
                                  errors="replace").stdout
        except subprocess.TimeoutExpired:
            return ""

    def xdotool(self, *args):
        return self.run(["xdotool"] + [str(a) for a in args])

    def windows(self, pid):
        """{window id: title} of the visible top-level windows of a process."""
        out = {}
        for line in self.xdotool("search", "--onlyvisible", "--pid", pid).split():
            w = int(line)
            out[w] = self.xdotool("getwindowname", w).strip()
        return out

    def popups(self):
        """[(id, x, y, w, h)] of the override-redirect menus on the screen, newest last."""
        found = []
        for line in self.run(["xwininfo", "-root", "-children"]).splitlines():
            m = re.match(r'\s*(0x[0-9a-f]+) "Pellomar2": \("game" "Pellomar2"\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', line)
            if m:
                w, h, x, y = (int(v) for v in m.groups()[1:])
                found.append((int(m.group(1), 16), x, y, w, h))
        # xwininfo lists the top of the stack first.
        return list(reversed(found))

    def geometry(self, window):
        """(x, y, w, h) of a window's inside on the screen, or None."""
        out = self.run(["xwininfo", "-id", str(window)])
        vals = {}
        for key, name in (("Absolute upper-left X", "x"), ("Absolute upper-left Y", "y"),
                          ("Width", "w"), ("Height", "h")):
            m = re.search(key + r":\s+(-?\d+)", out)
            if not m:
                return None
            vals[name] = int(m.group(1))
        return vals["x"], vals["y"], vals["w"], vals["h"]

    def screenshot(self, path):
        self.run(["import", "-window", "root", "-display", self.display, path], timeout=60)

    def clipboard(self):
        if not shutil.which("xclip"):
            return ""
        return self.run(["xclip", "-o", "-selection", "clipboard"], timeout=10)

    def is_dialog(self, window):
        return "_NET_WM_WINDOW_TYPE_DIALOG" in self.run(["xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE"])

    def pixels(self, window):
        """(width, height, RGB bytes) of a window's inside, or None."""
        try:
            out = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=self.env,
                                 capture_output=True, timeout=30).stdout
        except subprocess.TimeoutExpired:
            return None
        # The header: "P6", width, height and maximum, each ended by one blank.
        fields, at = [], 0
        while len(fields) < 4 and at < len(out):
            end = at
            while end < len(out) and out[end] not in b" \t\n\r":
                end += 1
            fields.append(out[at:end])
            at = end + 1
        if len(fields) < 4 or fields[0] != b"P6":
            return None
        w, h = int(fields[1]), int(fields[2])
        data = out[at:]
        return (w, h, data) if len(data) >= w * h * 3 else None
