/*
 * Translates between session structures and the byte strings sent to a peer. The encoders append
 * numbers low byte first and guids as 16 raw bytes; the parsers pull the same fields in the same
 * order through a Reader. After its first shortfall a Reader yields only zero or empty values, so
 * a parser can read several fields and check ok afterwards. An encoder and its parser must change
 * together.
 */
#include "platform/play/linkframe.h"

namespace pm::play {
namespace {

constexpr char kSearchMagic[] = "PM2S";
constexpr char kAnnounceMagic[] = "PM2A";

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void putGuid(std::string& out, const Guid& g) {
    uint8_t b[16];
    g.toBytes(b);
    out.append(reinterpret_cast<const char*>(b), 16);
}

// Reads fields in order and remembers the first shortfall.
class Reader {
public:
    // Keeps only a reference, so the string must outlive the Reader.
    explicit Reader(const std::string& s) : s_(s) {}
    bool ok() const { return ok_; }
    size_t left() const { return s_.size() - pos_; }
    uint8_t u8() {
        if (!need(1)) return 0;
        return static_cast<uint8_t>(s_[pos_++]);
    }
    uint32_t u32() {
        if (!need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(s_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    Guid guid() {
        if (!need(16)) return {};
        Guid g = Guid::fromBytes(reinterpret_cast<const uint8_t*>(s_.data() + pos_));
        pos_ += 16;
        return g;
    }
    std::string bytes(size_t n) {
        if (!need(n)) return {};
        std::string v = s_.substr(pos_, n);
        pos_ += n;
        return v;
    }
    std::string rest() { return bytes(left()); }

private:
    bool need(size_t n) {
        // ok_ never returns to true, so a smaller read after a failed one fails too, even when
        // enough bytes are left for it. pos_ moves only after this check, which keeps it within
        // the string and left() from wrapping around.
        if (left() < n) ok_ = false;
        return ok_;
    }
    const std::string& s_;
    size_t pos_ = 0;
    bool ok_ = true;
};

bool printableName(const std::string& s, size_t max) {
    if (s.size() > max) return false;
    // unsigned char matters: as signed values the bytes of UTF-8 letters beyond ASCII would be
    // negative and pass for control characters. An empty name is accepted.
    for (unsigned char c : s)
        if (c < 0x20) return false;
    return true;
}

} // namespace

std::string encodeLink(const LinkFrame& f) {
    // The first byte is the kind. Text carries no length of its own, as the surrounding frame ends
    // it: a LINK_DATA payload is 1 + 4 + 4 bytes plus the message, a LINK_JOIN payload 33 bytes.
    std::string out(1, static_cast<char>(f.kind));
    switch (f.kind) {
    case LINK_JOIN:
        putGuid(out, f.application);
        putGuid(out, f.instance);
        break;
    case LINK_PLAYER_ADD:
        putU32(out, f.id);
        out += f.text;
        break;
    case LINK_PLAYER_DEL: putU32(out, f.id); break;
    case LINK_DATA:
        putU32(out, f.id);
        putU32(out, f.to);
        out += f.text;
        break;
    default: break;
    }
    return out;
}

Result<LinkFrame> parseLink(const std::string& payload) {
    Reader r(payload);
    LinkFrame f;
    uint8_t kind = r.u8();
    if (!r.ok()) return fail("empty frame");
    if (kind < LINK_JOIN || kind > LINK_BYE) return fail("unknown frame kind " + std::to_string(kind));
    f.kind = static_cast<LinkKind>(kind);
    switch (f.kind) {
    case LINK_JOIN:
        f.application = r.guid();
        f.instance = r.guid();
        break;
    case LINK_PLAYER_ADD:
        f.id = r.u32();
        f.text = r.rest();
        if (r.ok() && !printableName(f.text, kMaxPlayerName)) return fail("bad player name");
        break;
    case LINK_PLAYER_DEL: f.id = r.u32(); break;
    case LINK_DATA:
        f.id = r.u32();
        f.to = r.u32();
        f.text = r.rest();
        break;
    default: break;
    }
    if (!r.ok()) return fail("frame kind " + std::to_string(kind) + " is too short");
    // The two excepted kinds have taken everything left as text; the others must end exactly after
    // their fields.
    if (f.kind != LINK_DATA && f.kind != LINK_PLAYER_ADD && r.left() != 0)
        return fail("frame kind " + std::to_string(kind) + " is too long");
    // 0 marks system messages and the address of all players, so it cannot name a player.
    if ((f.kind == LINK_PLAYER_ADD || f.kind == LINK_PLAYER_DEL || f.kind == LINK_DATA) && f.id == 0)
        return fail("player id 0");
    return f;
}

std::string encodeSearch(const Guid& application) {
    std::string out(kSearchMagic, 4);
    putGuid(out, application);
    return out;
}

Result<Guid> parseSearch(const std::string& datagram) {
    Reader r(datagram);
    if (r.bytes(4) != std::string(kSearchMagic, 4)) return fail("not a session search");
    Guid g = r.guid();
    if (!r.ok() || r.left() != 0) return fail("session search of the wrong size");
    return g;
}

std::string encodeAnnounce(const SessionInfo& info) {
    std::string out(kAnnounceMagic, 4);
    putGuid(out, info.application);
    putGuid(out, info.instance);
    // Low byte first: port 5000 (0x1388) goes out as 88 13.
    out.push_back(static_cast<char>(info.tcpPort & 0xFF));
    out.push_back(static_cast<char>(info.tcpPort >> 8));
    out.push_back(static_cast<char>(info.maxPlayers));
    // Cut to 80 bytes, as player names are to 49 below, so that each length fits its single byte
    // and passes the parser's limits.
    std::string name = info.name.substr(0, kMaxSessionName);
    out.push_back(static_cast<char>(name.size()));
    out += name;
    // parseAnnounce refuses a count above maxPlayers, so no more than that are listed.
    size_t count = std::min<size_t>(info.players.size(), info.maxPlayers);
    out.push_back(static_cast<char>(count));
    for (size_t i = 0; i < count; ++i) {
        std::string p = info.players[i].substr(0, kMaxPlayerName);
        out.push_back(static_cast<char>(p.size()));
        out += p;
    }
    return out;
}

Result<SessionInfo> parseAnnounce(const std::string& datagram) {
    Reader r(datagram);
    if (r.bytes(4) != std::string(kAnnounceMagic, 4)) return fail("not a session announcement");
    SessionInfo info;
    info.application = r.guid();
    info.instance = r.guid();
    // Separate statements fix the order of the two reads; inside one expression the operands of |
    // could be evaluated either way round.
    const uint8_t portLow = r.u8();
    const uint8_t portHigh = r.u8();
    info.tcpPort = static_cast<uint16_t>(portLow | portHigh << 8);
    info.maxPlayers = r.u8();
    info.name = r.bytes(r.u8());
    if (!r.ok() || info.tcpPort == 0 || !printableName(info.name, kMaxSessionName))
        return fail("malformed session announcement");
    // A missing count reads as 0, skips the loop and is caught by the final ok check.
    uint8_t count = r.u8();
    if (count > info.maxPlayers) return fail("more players than the session holds");
    for (int i = 0; i < count && r.ok(); ++i) {
        std::string p = r.bytes(r.u8());
        if (!printableName(p, kMaxPlayerName)) return fail("bad player name in announcement");
        info.players.push_back(p);
    }
    if (!r.ok() || r.left() != 0) return fail("malformed session announcement");
    return info;
}

} // namespace pm::play
