/*
 * Converts an EckRecord to and from the bytes of an .eck file, with numbers stored low byte first.
 * WriteEckRecord produces one layout; ReadEckRecord tells by the opening letters whether it has
 * that layout or the older one, which it passes to readOlder. The fields have no tags, so the
 * writer's and reader's calls must keep the same order and widths. Reader remembers an overrun,
 * which lets a long run of fields be read and checked once at its end.
 */
#include "gamefiles/eckrecord.h"

#include "gamestate/hostservices.h"

#include <cstring>
#include <string>

namespace {

// Each call appends and cuts its value to the width named: u16(0x1234) adds 34 and then 12.
// Negative numbers pass through unsigned casts and keep their bit pattern.
class Writer {
public:
    void u8(uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) { u8(v), u8(v >> 8); }
    void u32(uint32_t v) { u16(v), u16(v >> 16); }
    void bytes(const void* p, size_t n) {
        auto b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void zeros(size_t n) { out.insert(out.end(), n, 0); }
    std::vector<uint8_t> out;
};

// Keeps a reference to the bytes, so the vector must outlive the reader. Reading past the end
// gives zeros and makes ok() false; values count only once ok() has been asked.
class Reader {
public:
    Reader(const std::vector<uint8_t>& b) : b_(b) {}
    bool has(size_t n) const { return pos_ + n <= b_.size(); }
    size_t pos() const { return pos_; }
    void seek(size_t p) { pos_ = p; }
    // The position goes one past the size because a position equal to the size is a proper end,
    // for which ok() is still true.
    uint8_t u8() { return has(1) ? b_[pos_++] : (pos_ = b_.size() + 1, 0); }
    uint16_t u16() {
        // The low half is read in a statement of its own, since C++ does not fix which operand of
        // | is evaluated first.
        uint16_t lo = u8();
        return static_cast<uint16_t>(lo | (u8() << 8));
    }
    uint32_t u32() {
        uint32_t lo = u16();
        return lo | (uint32_t{u16()} << 16);
    }
    void skip(size_t n) { pos_ += n; }
    bool ok() const { return pos_ <= b_.size(); }
    // On an overrun dst is left untouched, but the position still moves on, so ok() reports it.
    void bytes(void* dst, size_t n) {
        if (has(n)) std::memcpy(dst, b_.data() + pos_, n);
        pos_ += n;
    }

private:
    const std::vector<uint8_t>& b_;
    size_t pos_ = 0;
};

// Here the colours, castling rights and en passant field stand before the moves, and the fixed
// part ends at byte 226.
pm::Result<EckRecord> readOlder(Reader& in, EckRecord r, int maxMoves) {
    r.olderLayout = true;
    in.seek(8);
    r.expectedReply.from = in.u8();
    r.expectedReply.to = in.u8();
    in.skip(2);
    r.expectedReply.flags = in.u16();
    in.skip(2 + 11);
    // A zero byte means the book is off; loadIntoEngine acts on that case alone.
    r.bookOffInOlder = in.u8() == 0;
    r.politiqueLivre = in.u8();
    r.optSecuriteRoi = in.u8();
    r.optStructurePions = in.u8();
    r.optMobilite = in.u8();
    r.tempsOperateur = static_cast<int16_t>(in.u16());
    in.skip(20 + 2);
    r.couleurMoteur = static_cast<int16_t>(in.u16());
    r.couleurAdverse = static_cast<int16_t>(in.u16());
    r.roquesBlancs = in.u8();
    r.roquesNoirs = in.u8();
    r.tempsOperateur = static_cast<int16_t>(in.u16());
    r.caseEnPassant = static_cast<uint8_t>(in.u16() & 1);
    r.demiCoupCourant = static_cast<int16_t>(in.u16());
    r.dernierCoupMoteur = static_cast<int16_t>(in.u16());
    r.coupsParPeriode = static_cast<int16_t>(in.u16());
    r.minutesParPeriode = in.u16();
    r.modeCadence = static_cast<int16_t>(in.u16());
    in.skip(2);
    // Four bytes in the file, of which the low two are kept.
    r.profondeurMax = static_cast<int16_t>(in.u32());
    r.coupsRestants[0] = static_cast<int16_t>(in.u16());
    r.coupsRestants[1] = static_cast<int16_t>(in.u16());
    r.tempsRestant[0] = static_cast<int32_t>(in.u32());
    r.tempsRestant[1] = static_cast<int32_t>(in.u32());
    in.bytes(r.echiquier, 120);
    r.trait = static_cast<uint8_t>(in.u32());
    in.skip(8);
    // Asked before the move count is used, because a count read past the end would be a plausible
    // 0.
    if (!in.ok()) return pm::fail(pm::localText("The game file is cut short."));
    int n = r.demiCoupCourant;
    if (n < -1 || n >= maxMoves) return pm::fail(pm::localText("The game file holds more moves than a game can have."));
    // A move takes eight bytes here, four of them skipped, against four bytes in the newer layout.
    for (int i = 0; i <= n; ++i) {
        EckMove m;
        m.from = in.u8();
        m.to = in.u8();
        in.skip(2);
        m.flags = in.u16();
        in.skip(2);
        r.moves.push_back(m);
    }
    if (!in.ok()) return pm::fail(pm::localText("The game file is cut short."));
    // The values the newer layout keeps in its trailer were read above, so they count as present.
    r.hasTrailer = true;
    return r;
}

} // namespace

// The part before the moves is 218 bytes long. Each move adds 4 bytes, 8 for times and 6 at the
// end, and the rest takes 22, so 40 moves give 240 + 18 * 40 = 960 bytes.
std::vector<uint8_t> WriteEckRecord(const EckRecord& r) {
    Writer w;
    w.bytes("PM_WindowsGame", 14);
    w.u8(0);
    w.u8(r.playerTypes[0]);
    w.u8(r.playerTypes[1]);
    w.u8(0);
    w.zeros(6 + 4);
    w.u8(r.expectedReply.from);
    w.u8(r.expectedReply.to);
    w.u16(r.expectedReply.flags);
    // The index of the last move is stored, not the count; an empty game writes -1 as FFFFFFFF,
    // which the reader turns back into -1.
    int n = static_cast<int>(r.moves.size()) - 1;
    w.u32(static_cast<uint32_t>(n));
    w.u16(static_cast<uint16_t>(r.demiCoupCourant));
    w.u16(static_cast<uint16_t>(r.dernierCoupMoteur));
    w.u8(r.trait);
    w.u8(r.optStructurePions);
    w.u8(r.optSecuriteRoi);
    w.u8(r.optMobilite);
    w.zeros(4 + 2);
    w.u16(static_cast<uint16_t>(r.utiliseLivre));
    w.u8(r.politiqueLivre);
    w.u8(r.clockIncrementKind);
    w.u32(static_cast<uint32_t>(r.clockIncrement));
    w.u32(static_cast<uint32_t>(r.clockDelay));
    w.u16(static_cast<uint16_t>(r.profondeurMax));
    w.u16(static_cast<uint16_t>(r.modeCadence));
    w.u16(static_cast<uint16_t>(r.coupsParPeriode));
    w.u16(r.minutesParPeriode);
    w.zeros(2);
    w.u16(static_cast<uint16_t>(r.tempsOperateur));
    w.u16(static_cast<uint16_t>(r.coupsRestants[0]));
    w.u16(static_cast<uint16_t>(r.coupsRestants[1]));
    w.u32(static_cast<uint32_t>(r.tempsRestant[0]));
    w.u32(static_cast<uint32_t>(r.tempsRestant[1]));
    w.zeros(12);
    w.bytes(r.echiquier, 120);
    for (const EckMove& m : r.moves) {
        w.u8(m.from);
        w.u8(m.to);
        w.u16(m.flags);
    }
    // The reader skips these eight bytes before the times, so both sides must agree on them.
    w.zeros(8);
    w.zeros(8 * r.moves.size()); // clock times are written as zeros
    w.bytes("bp", 2);
    w.u8(0);
    w.u16(0);
    w.u16(static_cast<uint16_t>(r.couleurMoteur));
    w.u16(static_cast<uint16_t>(r.couleurAdverse));
    w.u8(r.roquesBlancs);
    w.u8(r.roquesNoirs);
    w.u8(r.caseEnPassant);
    w.bytes("HI", 2);
    w.zeros(6 * r.moves.size());
    return w.out;
}

pm::Result<EckRecord> ReadEckRecord(const std::vector<uint8_t>& bytes, int maxMoves) {
    Reader in(bytes);
    EckRecord r;
    // The older mark is tested first and needs only four bytes; the newer name differs from it at
    // the third letter.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "PMGA", 4) == 0) return readOlder(in, r, maxMoves);
    if (bytes.size() < 14 || std::memcmp(bytes.data(), "PM_WindowsGame", 14) != 0)
        return pm::fail(pm::localText("This is not a game file of this program."));
    in.seek(15);
    r.playerTypes[0] = in.u8();
    r.playerTypes[1] = in.u8();
    // Passes the filler after the player types; the writer has put out 28 bytes by the time it
    // reaches expectedReply.
    in.seek(28);
    r.expectedReply.from = in.u8();
    r.expectedReply.to = in.u8();
    r.expectedReply.flags = in.u16();
    int32_t n = static_cast<int32_t>(in.u32());
    r.demiCoupCourant = static_cast<int16_t>(in.u16());
    r.dernierCoupMoteur = static_cast<int16_t>(in.u16());
    r.trait = in.u8();
    r.optStructurePions = in.u8();
    r.optSecuriteRoi = in.u8();
    r.optMobilite = in.u8();
    in.skip(6);
    r.utiliseLivre = static_cast<int16_t>(in.u16());
    r.politiqueLivre = in.u8();
    r.clockIncrementKind = in.u8();
    r.clockIncrement = static_cast<int32_t>(in.u32());
    r.clockDelay = static_cast<int32_t>(in.u32());
    r.profondeurMax = static_cast<int16_t>(in.u16());
    r.modeCadence = static_cast<int16_t>(in.u16());
    r.coupsParPeriode = static_cast<int16_t>(in.u16());
    r.minutesParPeriode = in.u16();
    in.skip(2);
    r.tempsOperateur = static_cast<int16_t>(in.u16());
    r.coupsRestants[0] = static_cast<int16_t>(in.u16());
    r.coupsRestants[1] = static_cast<int16_t>(in.u16());
    r.tempsRestant[0] = static_cast<int32_t>(in.u32());
    r.tempsRestant[1] = static_cast<int32_t>(in.u32());
    in.skip(12);
    in.bytes(r.echiquier, 120);
    if (!in.ok()) return pm::fail(pm::localText("The game file is cut short."));
    // n is a last index, so -1 is an empty game and maxMoves - 1 the highest allowed.
    if (n < -1 || n >= maxMoves) return pm::fail(pm::localText("The game file holds more moves than a game can have."));
    for (int i = 0; i <= n; ++i) {
        EckMove m;
        m.from = in.u8();
        m.to = in.u8();
        m.flags = in.u16();
        r.moves.push_back(m);
    }
    if (!in.ok()) return pm::fail(pm::localText("The game file is cut short."));
    // The tail is optional: times, then the trailer.
    in.skip(8);
    // One pair of times for each move, as far as whole pairs remain. A file ending here is still
    // accepted, since ok() is not asked again.
    for (int i = 0; i <= n && in.has(8); ++i) {
        r.times.push_back(static_cast<int32_t>(in.u32()));
        r.times.push_back(static_cast<int32_t>(in.u32()));
    }
    // The tests run from left to right and each u8 moves on, so "bp" is consumed before the room
    // behind it is checked. Without the mark, hasTrailer is not set and the colours, rights and en
    // passant field keep their initial values.
    if (in.has(2) && in.u8() == 'b' && in.u8() == 'p' && in.has(11)) {
        in.skip(3);
        r.couleurMoteur = static_cast<int16_t>(in.u16());
        r.couleurAdverse = static_cast<int16_t>(in.u16());
        r.roquesBlancs = in.u8();
        r.roquesNoirs = in.u8();
        r.caseEnPassant = in.u8();
        r.hasTrailer = true;
    }
    return r;
}
