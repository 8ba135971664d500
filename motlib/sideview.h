#pragma once
// The side-relative view of the board that lets one body of formation code serve
// both colours: square names seen from the side examined (black's ranks mirrored),
// its men and the enemy's, signed weights, file codes, census and strategy levels.
#include <cstdint>
#include <initializer_list>

#include "motlib/moteur.h"

namespace rel {

// Relative square names: file + 8 * rank from the side's own first rank.
enum : uint8_t {
    a1, b1, c1, d1, e1, f1, g1, h1,
    a2, b2, c2, d2, e2, f2, g2, h2,
    a3, b3, c3, d3, e3, f3, g3, h3,
    a4, b4, c4, d4, e4, f4, g4, h4,
    a5, b5, c5, d5, e5, f5, g5, h5,
    a6, b6, c6, d6, e6, f6, g6, h6,
    a7, b7, c7, d7, e7, f7, g7, h7,
    a8, b8, c8, d8, e8, f8, g8, h8,
};
// Files, never mirrored.
enum : uint8_t { fa, fb, fc, fd, fe, ff, fg, fh };
// Kinds of man.
enum : uint8_t { P = PION, N = CAVALIER, B = FOU, R = TOUR, Q = DAME, K = ROI };
// Whose plan or advice.
enum : uint8_t { own, opp };
// Colour codes of the exchange and keep advice: the king's bishop, the queen's bishop, all squares.
enum : uint8_t { kingBishop = 10, queenBishop = 11, allSquares = 2 };
// Relative file codes against FileStatus.
enum : uint8_t { fileClosed = 0, fileOpen = 1 };

// What one entry of a formation's table does.
enum class Op : uint8_t {
    Own, Enemy, Mixed, WeightsOwn, WeightsOpp, NoPawnOwn, NoPawnOpp, FilePlan, FileOffset,
    Attack, Defend, Open, Exchange, Keep,
};
struct Entry {
    Op op;
    uint8_t a; // kind, or wing, or whose
    uint8_t b; // square, file, or whose / colour
    int8_t n;  // signed weight from the side's point of view, or plain number
    uint8_t c = 0;
};

constexpr Entry Own(uint8_t kind, uint8_t sq, int n) { return {Op::Own, kind, sq, static_cast<int8_t>(n)}; }
constexpr Entry Enemy(uint8_t kind, uint8_t sq, int n) { return {Op::Enemy, kind, sq, static_cast<int8_t>(n)}; }
constexpr Entry Mixed(uint8_t sq, int n) { return {Op::Mixed, 0, sq, static_cast<int8_t>(n)}; }
constexpr Entry WeightsOwn(uint8_t sq, int n) { return {Op::WeightsOwn, 0, sq, static_cast<int8_t>(n)}; }
constexpr Entry WeightsOpp(uint8_t sq, int n) { return {Op::WeightsOpp, 0, sq, static_cast<int8_t>(n)}; }
constexpr Entry NoPawnOwn(uint8_t file, int n) { return {Op::NoPawnOwn, 0, file, static_cast<int8_t>(n)}; }
constexpr Entry NoPawnOpp(uint8_t file, int n) { return {Op::NoPawnOpp, 0, file, static_cast<int8_t>(n)}; }
constexpr Entry FilePlan(uint8_t file, int n) { return {Op::FilePlan, 0, file, static_cast<int8_t>(n)}; }
constexpr Entry FileOffset(uint8_t file, int n) { return {Op::FileOffset, 0, file, static_cast<int8_t>(n)}; }
// Plan requests (wing codes of the plan routines) and the exchange and keep advice.
constexpr Entry Attack(int wing, uint8_t who) { return {Op::Attack, static_cast<uint8_t>(wing), who, 0}; }
constexpr Entry Defend(int wing, uint8_t who) { return {Op::Defend, static_cast<uint8_t>(wing), who, 0}; }
constexpr Entry Open(int wing, uint8_t who) { return {Op::Open, static_cast<uint8_t>(wing), who, 0}; }
constexpr Entry Exchange(uint8_t who, uint8_t kind, uint8_t colour) { return {Op::Exchange, who, kind, 0, colour}; }
constexpr Entry Keep(uint8_t who, uint8_t kind, uint8_t colour) { return {Op::Keep, who, kind, 0, colour}; }

} // namespace rel

// The view of one side, rebuilt by InitCases before the side is examined.
struct SideView {
    int side = 0, opp = 1;
    int sign = 1;                    // +1 white, -1 black: a weight +n is n for the side
    int square[64] = {};             // relative square name -> board square
    uint8_t ownMan[7] = {}, enemyMan[7] = {};
    uint8_t ownOnly = 3, enemyOnly = 2; // file codes of FileStatus
    int ownQueens = 0, enemyQueens = 0, ownRooks = 0, enemyRooks = 0, ownKnights = 0, enemyKnights = 0;
    int ownPawns = 0, enemyPawns = 0;
    int ownLightBishops = 0, ownDarkBishops = 0, enemyLightBishops = 0, enemyDarkBishops = 0;
    bool ownKingKingWing = false, ownKingQueenWing = false, enemyKingKingWing = false, enemyKingQueenWing = false;
    // Strategy levels, 3 and 4 an advantage of the side.
    int space = 2, pressure = 2, spaceZone[3] = {2, 2, 2}, pressureZone[3] = {2, 2, 2};
    int* ownNoPawn = nullptr;
    int* oppNoPawn = nullptr;
};
extern SideView Vue;

// Fills Vue for side 0 or 1.
void InitCases(int side);
// Resets Vue to white's view of an empty analysis.
void VideVue();

// Board square of a relative square name.
inline int RelSq(uint8_t name) { return Vue.square[name]; }
// Relative tests of the man on a square.
inline bool OwnAt(uint8_t kind, uint8_t name) { return Echiquier[RelSq(name)] == Vue.ownMan[kind]; }
inline bool EnemyAt(uint8_t kind, uint8_t name) { return Echiquier[RelSq(name)] == Vue.enemyMan[kind]; }
inline bool oP(uint8_t name) { return OwnAt(rel::P, name); }
inline bool eP(uint8_t name) { return EnemyAt(rel::P, name); }
inline bool Occupied(uint8_t name) { return Echiquier[RelSq(name)] != VIDE; }
// Relative code of a file: rel::fileClosed, rel::fileOpen, Vue.ownOnly or Vue.enemyOnly.
int FileCode(uint8_t file);
inline bool FileOwnOnly(uint8_t file) { return FileCode(file) == Vue.ownOnly; }
inline bool FileEnemyOnly(uint8_t file) { return FileCode(file) == Vue.enemyOnly; }

// Applies a formation's entries in order on the current view.
void Applique(std::initializer_list<rel::Entry> entries);
