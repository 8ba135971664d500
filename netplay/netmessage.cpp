/*
 * Turns a NetMessage into the bytes of its type's layout and back. Both directions start from
 * NetMessageBaseLength: the encoder sizes a zeroed buffer by it and writes fields at fixed
 * offsets, and the decoder refuses shorter input before it reads those same offsets. A change to a
 * layout therefore has to be made in the length table, the encoder and the decoder together.
 * Failed decoding returns an error and no partly filled message.
 */
#include "netplay/netmessage.h"

#include <algorithm>

// For types with text or data of varying length the base already counts one closing zero byte.
// Chat text starts at offset 8, so the base is 9 and a five-letter text makes 14 bytes. The result
// 0 doubles as the mark of an unassigned type, so no real type may have that length.
int NetMessageBaseLength(uint8_t type) {
    switch (type) {
    case NETMSG_CHAT: return 9;
    case NETMSG_HELLO:
    case NETMSG_HELLO_REPLY:
    case NETMSG_NEW_GAME:
    case NETMSG_TAKE_BACK:
    case NETMSG_REPLAY:
    case NETMSG_TAKE_BACK_ALL:
    case NETMSG_REPLAY_ALL:
    case NETMSG_FILE_ABORT: return 64;
    case NETMSG_MOVE:
    case NETMSG_SWAP_SIDES: return 20;
    case NETMSG_PROMOTION: return 16;
    case NETMSG_SOUND: return 101;
    case NETMSG_REPLAY_N:
    case NETMSG_TAKE_BACK_N:
    case NETMSG_GO_TO_MOVE: return 12;
    case NETMSG_GAME_TEXT: return 13;
    case NETMSG_FILE_FIRST: return 109;
    case NETMSG_FILE_NEXT: return 9;
    case NETMSG_FILE_ACK:
    case NETMSG_FILE_ACCEPT:
    case NETMSG_FILE_REFUSE: return 1;
    case NETMSG_FILE_OFFER: return 108;
    default: return 0;
    }
}

namespace {

// Shifting out the lowest byte first gives the same order on any processor: 0x1234 is stored as 34
// 12 00 00. The four bytes must already exist in b, as nothing here checks the range.
void putInt(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

int32_t getInt(const std::string& b, size_t at) {
    uint32_t v = 0;
    // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended and setting
    // the higher bits of v.
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// Writes text cut to max characters with its zero at offset at.
void putText(std::string& b, size_t at, const std::string& text, size_t max) {
    // Without a zero in the text, find gives npos and max decides the cut. Text behind an embedded
    // zero is dropped, since the reader would stop there anyway.
    std::string t = text.substr(0, std::min(max, text.find('\0')));
    std::copy(t.begin(), t.end(), b.begin() + long(at));
    // The zero can land at at + max, so a field needs max + 1 bytes. A file name of 102 characters
    // at offset 1 ends with its zero at 103, just before the size at 104.
    b[at + t.size()] = '\0';
}

// The zero-terminated text at offset at, within limit bytes of the message.
pm::Result<std::string> getText(const std::string& b, size_t at, size_t limit) {
    // The limit includes the terminating zero, which is why callers pass the longest text plus
    // one.
    size_t end = std::min(b.size(), at + limit);
    for (size_t i = at; i < end; ++i)
        if (b[i] == '\0') return b.substr(at, i - at);
    return pm::fail("text without its terminating zero");
}

} // namespace

std::string EncodeNetMessage(const NetMessage& m) {
    const int base = NetMessageBaseLength(m.type);
    if (base == 0) return {};
    std::string b;
    // Each case must call this before it writes a field, because it replaces the whole buffer.
    // Bytes that no field covers go out as zero.
    auto sized = [&](size_t extra) { b.assign(size_t(base) + extra, '\0'); };
    switch (m.type) {
    case NETMSG_CHAT: {
        // The cut comes before sizing because the buffer length depends on it; putText then finds
        // nothing left to cut.
        std::string t = m.text.substr(0, std::min<size_t>(kMaxChatText, m.text.find('\0')));
        sized(t.size());
        putText(b, 8, t, kMaxChatText);
        break;
    }
    case NETMSG_HELLO:
    case NETMSG_HELLO_REPLY:
        sized(0);
        putInt(b, 8, uint32_t(m.game));
        putText(b, 12, m.text, kMaxNetName);
        break;
    case NETMSG_MOVE:
        sized(0);
        putInt(b, 4, m.player);
        putInt(b, 8, uint32_t(m.turn));
        putInt(b, 12, uint32_t(m.game));
        putInt(b, 16, uint32_t(m.number));
        break;
    case NETMSG_PROMOTION:
        sized(0);
        putInt(b, 4, m.player);
        putInt(b, 8, uint32_t(m.game));
        b[12] = static_cast<char>(m.piece);
        break;
    case NETMSG_SOUND:
        sized(0);
        putText(b, 1, m.text, kMaxSoundName);
        break;
    case NETMSG_NEW_GAME:
        sized(0);
        putInt(b, 4, uint32_t(m.turn));
        putInt(b, 8, uint32_t(m.game));
        break;
    case NETMSG_TAKE_BACK:
    case NETMSG_REPLAY:
    case NETMSG_TAKE_BACK_ALL:
    case NETMSG_REPLAY_ALL:
        sized(0);
        putInt(b, 8, uint32_t(m.game));
        break;
    case NETMSG_REPLAY_N:
    case NETMSG_TAKE_BACK_N:
    case NETMSG_GO_TO_MOVE:
        sized(0);
        putInt(b, 4, uint32_t(m.game));
        putInt(b, 8, uint32_t(m.number));
        break;
    case NETMSG_GAME_TEXT: {
        std::string t = m.text.substr(0, std::min<size_t>(kMaxGameText, m.text.find('\0')));
        sized(t.size());
        putInt(b, 4, uint32_t(m.game));
        putInt(b, 8, uint32_t(m.turn));
        putText(b, 12, t, kMaxGameText);
        break;
    }
    case NETMSG_SWAP_SIDES:
        sized(0);
        putInt(b, 8, uint32_t(m.turn));
        putInt(b, 12, uint32_t(m.game));
        break;
    case NETMSG_FILE_FIRST: {
        // Chunk bytes may contain zeros, so their count is stored at 104 instead of relying on a
        // terminator. A full chunk of 20000 bytes makes a message of 20109, the last byte staying
        // zero.
        std::string d = m.data.substr(0, kFileChunk);
        sized(d.size());
        putText(b, 1, m.text, kMaxFileName);
        putInt(b, 104, uint32_t(d.size()));
        std::copy(d.begin(), d.end(), b.begin() + 108);
        break;
    }
    case NETMSG_FILE_NEXT: {
        std::string d = m.data.substr(0, kFileChunk);
        sized(d.size());
        // Held to 0..100 because the decoder refuses a higher percentage, and the chunk with it.
        b[1] = static_cast<char>(std::clamp<int>(m.piece, 0, 100));
        putInt(b, 4, uint32_t(d.size()));
        std::copy(d.begin(), d.end(), b.begin() + 8);
        break;
    }
    case NETMSG_FILE_OFFER:
        sized(0);
        putText(b, 1, m.text, kMaxFileName);
        putInt(b, 104, uint32_t(m.number));
        break;
    default: sized(0); break;
    }
    // Written after the switch, since sized() would have wiped it.
    b[0] = static_cast<char>(m.type);
    return b;
}

// Only too short a message fails on length; extra bytes behind a fixed layout are ignored. The
// base check comes before the switch, so the fixed offsets below can be read without further
// tests.
pm::Result<NetMessage> DecodeNetMessage(const std::string& b) {
    if (b.empty()) return pm::fail("empty message");
    NetMessage m;
    m.type = static_cast<uint8_t>(b[0]);
    const int base = NetMessageBaseLength(m.type);
    if (base == 0) return pm::fail("unassigned message type " + std::to_string(m.type));
    if (b.size() < size_t(base)) return pm::fail("message type " + std::to_string(m.type) + " is too short");
    auto text = [&](size_t at, size_t limit) -> bool {
        pm::Result<std::string> t = getText(b, at, limit);
        if (!t) return false;
        m.text = *t;
        return true;
    };
    auto chunk = [&](size_t countAt, size_t dataAt) -> bool {
        int32_t n = getInt(b, countAt);
        // The sign is tested before n is converted to size_t, where a negative count would become
        // huge. The extra byte is the closing zero: three data bytes at offset 8 need 12 bytes in
        // all.
        if (n < 0 || n > kFileChunk || b.size() < dataAt + size_t(n) + 1) return false;
        m.data = b.substr(dataAt, size_t(n));
        return true;
    };
    bool ok = true;
    switch (m.type) {
    case NETMSG_CHAT: ok = text(8, kMaxChatText + 1); break;
    case NETMSG_HELLO:
    case NETMSG_HELLO_REPLY:
        m.game = getInt(b, 8);
        ok = text(12, kMaxNetName + 1);
        break;
    case NETMSG_MOVE:
        m.player = uint32_t(getInt(b, 4));
        m.turn = getInt(b, 8);
        m.game = getInt(b, 12);
        m.number = getInt(b, 16);
        break;
    case NETMSG_PROMOTION:
        m.player = uint32_t(getInt(b, 4));
        m.game = getInt(b, 8);
        m.piece = static_cast<uint8_t>(b[12]);
        // ApplyPeerMove stores the choice less one in two bits of the move, which leaves room for
        // exactly these four values.
        ok = m.piece >= 1 && m.piece <= 4;
        break;
    case NETMSG_SOUND: ok = text(1, kMaxSoundName + 1); break;
    case NETMSG_NEW_GAME:
        m.turn = getInt(b, 4);
        m.game = getInt(b, 8);
        break;
    case NETMSG_TAKE_BACK:
    case NETMSG_REPLAY:
    case NETMSG_TAKE_BACK_ALL:
    case NETMSG_REPLAY_ALL: m.game = getInt(b, 8); break;
    case NETMSG_REPLAY_N:
    case NETMSG_TAKE_BACK_N:
    case NETMSG_GO_TO_MOVE:
        m.game = getInt(b, 4);
        m.number = getInt(b, 8);
        ok = m.number >= 0;
        break;
    case NETMSG_GAME_TEXT:
        m.game = getInt(b, 4);
        m.turn = getInt(b, 8);
        ok = text(12, kMaxGameText + 1);
        break;
    case NETMSG_SWAP_SIDES:
        m.turn = getInt(b, 8);
        m.game = getInt(b, 12);
        break;
    // The limit 103 covers offsets 1 to 103, so a name without its zero cannot run into the count
    // at 104.
    case NETMSG_FILE_FIRST: ok = text(1, 103) && chunk(104, 108); break;
    case NETMSG_FILE_NEXT:
        m.piece = static_cast<uint8_t>(b[1]);
        ok = m.piece <= 100 && chunk(4, 8);
        break;
    case NETMSG_FILE_OFFER:
        ok = text(1, 103);
        m.number = getInt(b, 104);
        ok = ok && m.number >= 0;
        break;
    // The file answers and the abort carry nothing but their type byte, so there is nothing more
    // to read.
    default: break;
    }
    if (!ok) return pm::fail("malformed message of type " + std::to_string(m.type));
    return m;
}
