// The simple-mate tables at work: the engine mates a lone king with king and
// queen or king and rook from random positions, the lone king defending with the
// engine too.
#include "motlib/etatpartie.h"
#include "motlib/hashtable.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "tests/motlib/aidechoix.h"

#include <random>

namespace {

using namespace motlibtest;

std::string Fen(int wk, int piece, char pieceLetter, int bk) {
    std::string rows[8];
    for (auto& r : rows) r = "........";
    auto put = [&rows](int sq, char c) { rows[7 - (sq / 10 - 2)][sq % 10 - 1] = c; };
    put(wk, 'K'), put(piece, pieceLetter), put(bk, 'k');
    std::string fen;
    for (int r = 0; r < 8; ++r) {
        int empty = 0;
        for (char c : rows[r]) {
            if (c == '.') {
                ++empty;
                continue;
            }
            if (empty) fen += std::to_string(empty), empty = 0;
            fen += c;
        }
        if (empty) fen += std::to_string(empty);
        if (r < 7) fen += '/';
    }
    return fen + " w - - 0 1";
}

int RandomSquare(std::mt19937& rng) { return Case(static_cast<int>(rng() % 8), static_cast<int>(rng() % 8)); }

// A random legal position: the lone king not in check, not next to the white king.
std::string RandomPosition(std::mt19937& rng, char pieceLetter) {
    for (;;) {
        const int wk = RandomSquare(rng), p = RandomSquare(rng), bk = RandomSquare(rng);
        if (wk == p || wk == bk || p == bk) continue;
        if (std::abs(wk % 10 - bk % 10) <= 1 && std::abs(wk / 10 - bk / 10) <= 1) continue;
        const std::string fen = Fen(wk, p, pieceLetter, bk);
        std::string error;
        if (pmbench::ChargeFen(fen, &error)) return fen; // refuses the lone king in check
    }
}

// Plays the game with both sides on the engine; the number of white moves to mate, or 0.
int MovesToMate(const std::string& fen, int32_t whiteNodes, int32_t blackNodes, int maxMoves) {
    Moteur(fen);
    ProfondeurMax = 99;
    for (int move = 1; move <= maxMoves; ++move) {
        for (int side = 0; side < 2; ++side) {
            limiteNoeuds = side == 0 ? whiteNodes : blackNodes;
            const int16_t before = DemiCoupCourant;
            ChoisitCoup(0);
            if (DemiCoupCourant == before) return 0;
            if (CoupsLegaux().empty()) return side == 0 && EnEchec(1) ? move : 0;
        }
    }
    return 0;
}

TEST(SimpleMates, EngineMatesWithin30Moves) {
    std::mt19937 rng(2024);
    for (char piece : {'Q', 'R'})
        for (int game = 0; game < 6; ++game) {
            const std::string fen = RandomPosition(rng, piece);
            const int moves = MovesToMate(fen, 4000, 2000, 30);
            EXPECT_GT(moves, 0) << fen;
        }
    limiteNoeuds = 0;
    InitEngineHooks();
}

} // namespace
