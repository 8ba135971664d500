/*
 * Converts a game's record between the GameInfos struct and its fixed 136-byte image. Encoding and
 * decoding walk the same hand-written offsets through a small byte writer and reader, so a field
 * moved on one side must move on the other. Working byte by byte keeps the image independent of
 * the machine's byte order and struct padding.
 */
#include "shell/gameinfos.h"

namespace pm {
namespace {

class Writer {
public:
    explicit Writer(GameInfosBytes& b) : b_(b) {}
    void u8(size_t at, uint8_t v) { b_[at] = v; }
    void i16(size_t at, int16_t v) { put(at, static_cast<uint16_t>(v), 2); }
    void i32(size_t at, int32_t v) { put(at, static_cast<uint32_t>(v), 4); }

private:
    // Lowest byte first: the 16-bit value 300 (0x012C) is stored as 2C 01. The callers cast to
    // unsigned first, so -1 becomes FF FF and the shifts work on plain bits.
    void put(size_t at, uint32_t v, int n) {
        for (int k = 0; k < n; ++k) b_[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
    }
    GameInfosBytes& b_;
};

class Reader {
public:
    explicit Reader(const GameInfosBytes& b) : b_(b) {}
    uint8_t u8(size_t at) const { return b_[at]; }
    // The cast back to 16 bits restores the sign: FF FF is gathered as 65535 and becomes -1.
    int16_t i16(size_t at) const { return static_cast<int16_t>(get(at, 2)); }
    int32_t i32(size_t at) const { return static_cast<int32_t>(get(at, 4)); }

private:
    uint32_t get(size_t at, int n) const {
        uint32_t v = 0;
        for (int k = 0; k < n; ++k) v |= static_cast<uint32_t>(b_[at + static_cast<size_t>(k)]) << (8 * k);
        return v;
    }
    const GameInfosBytes& b_;
};

uint8_t storedType(uint8_t type) { return type == 3 ? 1 : type; }

} // namespace

GameInfosBytes encodeGameInfos(const GameInfos& g) {
    // Zeroed first, because the writes below skip bytes 42-43, 54-55, 93-95 and 106-107.
    GameInfosBytes b{};
    Writer w(b);
    w.i32(0, g.endStatus);
    w.i32(4, g.started);
    w.u8(8, storedType(g.whiteType));
    w.u8(9, storedType(g.blackType));
    for (size_t i = 0; i < kWindowListBytes; ++i) {
        w.u8(10 + i, g.windows2D[i]);
        w.u8(26 + i, g.windows3D[i]);
    }
    w.i32(44, g.whiteTime);
    w.i32(48, g.blackTime);
    w.i16(52, g.clockMode);
    for (size_t i = 0; i < 3; ++i) {
        w.i32(56 + 4 * i, g.periodMoves[i]);
        w.i32(68 + 4 * i, g.periodMinutes[i]);
    }
    w.i32(80, g.timePerMove);
    w.i32(84, g.gameMinutes);
    w.i32(88, g.gameSeconds);
    w.u8(92, g.incrementKind);
    w.i32(96, g.increment);
    w.i32(100, g.delay);
    w.i16(104, g.maxDepth);
    for (size_t i = 0; i < 6; ++i) w.i32(108 + 4 * i, g.pieceValues[i]);
    w.u8(132, g.hashTable);
    w.u8(133, g.kingSafety);
    w.u8(134, g.pawnStructure);
    w.u8(135, g.mobility);
    return b;
}

// Accepts any bytes: values are not range-checked and the skipped bytes are ignored. A record
// encoded with player type 3 comes back with type 1, so it does not compare equal to the original.
GameInfos decodeGameInfos(const GameInfosBytes& b) {
    Reader r(b);
    GameInfos g;
    g.endStatus = r.i32(0);
    g.started = r.i32(4);
    g.whiteType = r.u8(8);
    g.blackType = r.u8(9);
    for (size_t i = 0; i < kWindowListBytes; ++i) {
        g.windows2D[i] = r.u8(10 + i);
        g.windows3D[i] = r.u8(26 + i);
    }
    g.whiteTime = r.i32(44);
    g.blackTime = r.i32(48);
    g.clockMode = r.i16(52);
    for (size_t i = 0; i < 3; ++i) {
        g.periodMoves[i] = r.i32(56 + 4 * i);
        g.periodMinutes[i] = r.i32(68 + 4 * i);
    }
    g.timePerMove = r.i32(80);
    g.gameMinutes = r.i32(84);
    g.gameSeconds = r.i32(88);
    g.incrementKind = r.u8(92);
    g.increment = r.i32(96);
    g.delay = r.i32(100);
    g.maxDepth = r.i16(104);
    for (size_t i = 0; i < 6; ++i) g.pieceValues[i] = r.i32(108 + 4 * i);
    g.hashTable = r.u8(132);
    g.kingSafety = r.u8(133);
    g.pawnStructure = r.u8(134);
    g.mobility = r.u8(135);
    return g;
}

// Fills the first zero entry: 7 added to 3, 5, 0 gives 3, 5, 7, 0. The search stops before the
// sixteenth byte, which leaves the ending 0 in place; on a full list the ordinal is dropped
// silently. The ordinal is cut to one byte, so it must lie in 1 to 255 to count as an entry.
void appendWindowOrdinal(std::array<uint8_t, kWindowListBytes>& list, int ordinal) {
    for (int i = 0; i < kListedWindows; ++i) {
        if (list[static_cast<size_t>(i)] == 0) {
            list[static_cast<size_t>(i)] = static_cast<uint8_t>(ordinal);
            return;
        }
    }
}

} // namespace pm
