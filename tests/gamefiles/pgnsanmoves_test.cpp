/*
 * Checks the resolving of plain algebraic move text against the engine's own attack test, move
 * generator and token matcher. One driver loads each position of a table and runs a test body on
 * it, then again after each legal move, so the bodies work on the engine's global board and move
 * lists. Two tests cover the steps, attacked squares and moves onto a square; a third takes whole
 * tokens through reading, generating and picking, and the last pins the accepted spellings.
 * Minimum counts keep a comparison from passing because it hardly ran.
 */
#include "gamefiles/pgnsanmoves.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gamefiles/fengame.h"
#include "gamefiles/pgnmovematcher.h"
#include "gamestate/movetext.h"
#include "motlib/generecoups.h"
#include "motlib/etatpartie.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/movepositions.h"

namespace {

using PgnSanMoves = FilesTest;

// The records as bytes, padding included, in one order.
std::vector<uint64_t> bytesOf(const Coup* moves, int n) {
    // Elements start at zero and take one record each, so Coup must fit in eight bytes. Sorting
    // drops the generation order but keeps duplicates, so a move listed twice still shows.
    std::vector<uint64_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) std::memcpy(&v[static_cast<size_t>(i)], &moves[i], sizeof(Coup));
    std::sort(v.begin(), v.end());
    return v;
}

// Copies the moves out of the shared list, where those of ply run from BornesCoups[ply] up to, but
// not including, BornesCoups[ply + 1]. A later generation cannot change the copy.
std::vector<Coup> legalMoves(int ply) {
    CalculeEchecs(Trait);
    GenereCoups(ply);
    return {&ListeCoups[BornesCoups[ply]], &ListeCoups[BornesCoups[ply + 1]]};
}

// Each position of the table and each position one move after it.
void forEachPosition(CPartie& game, const std::function<void()>& test) {
    for (const char* fen : kMovePositions) {
        SCOPED_TRACE(fen);
        ASSERT_TRUE(ParseFen(fen, 1, 0, false).ok());
        ChargePosition(&game.position);
        test();
        // Ply 2 keeps this generation apart from ply 1, which the test bodies fill.
        for (const Coup& m : legalMoves(2)) {
            Coup c = m;
            ASSERT_TRUE(JoueCoup(&c));
            test();
            DejoueCoup(&c);
        }
    }
}

// With the king on its square and lifted off it, as a king's step is tested.
TEST_F(PgnSanMoves, AttackedSquaresAreTheEngines) {
    int attacked = 0;
    forEachPosition(game(), [&] {
        for (int side : {0, 1})
            for (bool lifted : {false, true}) {
                // The king stands first in his side's list. Lifting him changes only the board
                // array and opens the line behind him: a rook on e8 facing a king on e4 then
                // reaches e3 as well.
                const int king = ListePieces[side][0];
                const uint8_t man = Echiquier[king];
                if (lifted) Echiquier[king] = VIDE;
                for (int sq = 21; sq <= 98; ++sq) {
                    if (!SurEchiquier(sq)) continue;
                    const bool engine = CaseAttaquee(sq, side);
                    EXPECT_EQ(SquareAttacked(sq, side), engine) << "square " << sq << " side " << side;
                    attacked += engine;
                }
                // The checks above are EXPECT, so a mismatch cannot leave the loop with the king
                // still missing.
                Echiquier[king] = man;
            }
    });
    EXPECT_GT(attacked, 10000);
}

TEST_F(PgnSanMoves, MovesOntoASquareAreTheGenerators) {
    int squares = 0;
    forEachPosition(game(), [&] {
        for (int to = 21; to <= 98; ++to) {
            if (!SurEchiquier(to)) continue;
            for (int kind = PION; kind <= ROI; ++kind) {
                CalculeEchecs(Trait);
                Coup ours[32];
                const int n = LegalMovesOnto(to, kind, ours);
                // The en passant square is declined for every kind of man, with -1 rather than 0,
                // so that a caller can tell it from a square no man can reach.
                if (to == CaseEnPassant) {
                    EXPECT_EQ(n, -1);
                    continue;
                }
                GenereCoupsVers(1, to, kind);
                std::vector<Coup> engine;
                for (int i = BornesCoups[1]; i < BornesCoups[2]; ++i)
                    if (!(ListeCoups[i].flags & COUP_ROQUE)) engine.push_back(ListeCoups[i]);
                ASSERT_GE(n, 0);
                EXPECT_EQ(bytesOf(ours, n), bytesOf(engine.data(), static_cast<int>(engine.size())))
                    << "square " << to << " kind " << kind;
                squares += n > 0;
            }
        }
    });
    EXPECT_GT(squares, 5000);
}

// Every plain token the resolver takes names the move the matcher reads in
// it, in the same form; what it leaves goes to the matcher as before.
TEST_F(PgnSanMoves, TokensNameTheMatchersMove) {
    int taken = 0, left = 0, refused = 0;
    forEachPosition(game(), [&] {
        const std::vector<Coup> legal = legalMoves(1);
        // candidates[i] and legal[i] hold the same move, so the index the matcher returns also
        // serves for legal.
        std::vector<MoveCandidate> candidates(legal.size());
        std::vector<std::string> tokens;
        for (size_t i = 0; i < legal.size(); ++i) {
            candidates[i].coup = legal[i];
            std::string text;
            MoveToText(legal[i], legal.data(), static_cast<int>(legal.size()), text);
            // The text, without its mark, with a needless or a missing file,
            // with other suffixes, and with the wrong man.
            std::string bare = text.substr(0, text.find_first_of("+#"));
            tokens.insert(tokens.end(), {text, bare, bare + "+", bare + "#", bare + "!", "P" + bare});
            // The range takes in B, K, N, Q and R but also the O of castling, so "O-O" yields
            // oddities such as "OO". Pawn moves start with a small letter and stay out.
            if (bare.size() >= 3 && bare[0] >= 'B' && bare[0] <= 'R') {
                // from % 10 runs from 1 on the a-file to 8 on the h-file. A knight's "Nf3" from g1
                // yields "Ngf3", and "Nbd7" loses its file to become "Nd7".
                const char file = static_cast<char>('a' + legal[i].from % 10 - 1);
                tokens.push_back(bare.substr(0, 1) + file + bare.substr(1));
                tokens.push_back(bare.substr(0, 1) + bare.substr(2));
                for (const char* man : {"N", "B", "R", "Q", "K"}) tokens.push_back(man + bare.substr(1));
            }
            if (bare.size() >= 4 && bare[1] == 'x') tokens.push_back(bare.substr(2)); // "xd5" without the file
            if (bare.find('=') != std::string::npos) {
                std::string noEquals = bare;
                noEquals.erase(noEquals.find('='), 1);
                tokens.insert(tokens.end(), {noEquals, bare.substr(0, bare.find('='))});
            }
        }
        for (const char* odd : {"Nd7", "Nd2", "Nd5", "Nd1", "exd6", "exd6 ep.", "Kd2", "Kg1", "Kc1", "O-O", "e8=K"})
            tokens.push_back(odd);
        for (const std::string& t : tokens) {
            SCOPED_TRACE(t);
            const MoveTokenMatch engine = PgnMoveMatcher(candidates, Echiquier, legal.data()).match(t);
            PlainSan san;
            // A token that is not in the plain form counts as left, one that reads but gets no
            // move as refused. Neither is compared with the matcher: the check runs one way only.
            if (!ReadPlainSan(t, san)) {
                ++left;
                continue;
            }
            CalculeEchecs(Trait);
            Coup onto[32];
            const int n = LegalMovesOnto(san.to, san.kind, onto);
            // A negative n is the declined square, not a count, and must not reach PickPlainSan.
            const int i = n < 0 ? -1 : PickPlainSan(san, onto, n);
            if (i < 0) {
                ++refused;
                continue;
            }
            ++taken;
            ASSERT_GE(engine.index, 0) << "the matcher reads no move";
            const Coup& expected = legal[static_cast<size_t>(engine.index)];
            EXPECT_EQ(bytesOf(&onto[i], 1), bytesOf(&expected, 1));
            EXPECT_EQ(engine.symbol, -1);
            // The matcher takes a bare square such as "e4" for a coordinate too, but only while
            // that square is empty.
            EXPECT_EQ(engine.coordinate, san.pawnStep && Echiquier[san.to] == VIDE);
        }
    });
    EXPECT_GT(taken, 5000);
    EXPECT_GT(left, 1000);
    EXPECT_GT(refused, 1000);
}

TEST_F(PgnSanMoves, ReadsOnlyThePlainForm) {
    // Rows with plain false leave the rest at the defaults, which the loop never compares. Files
    // and ranks count from zero: e4 is Case(4, 3), and "hxg1" has fromFile 7, where -1 means no
    // file was given.
    struct Row {
        const char* token;
        bool plain;
        int kind = 0, to = 0, fromFile = -1, promotion = 0;
        bool pawnStep = false;
    } cases[] = {
        {"e4", true, PION, Case(4, 3), -1, 0, true},
        {"a1", true, PION, Case(0, 0), -1, 0, true},
        {"h8", true, PION, Case(7, 7), -1, 0, true},
        {"Nf3", true, CAVALIER, Case(5, 2), -1, 0},
        {"Kh8", true, ROI, Case(7, 7), -1, 0},
        {"Qa1", true, DAME, Case(0, 0), -1, 0},
        {"e4+", true, PION, Case(4, 3), -1, 0},
        {"e9", false},
        {"i4", false},
        {"e0", false},
        {"N3f", false},
        {"Nf9", false},
        {"Zf3", false},
        {"Nxe5", true, CAVALIER, Case(4, 4), -1, 0},
        {"hxg1", true, PION, Case(6, 0), 7, 0},
        {"xxd5", false},
        {"ixd5", false},
        {"Nxe9", false},
        {"Nf3+", true, CAVALIER, Case(5, 2), -1, 0},
        {"exd5", true, PION, Case(3, 4), 4, 0},
        {"ed5", true, PION, Case(3, 4), 4, 0},
        {"Nbxd7#", true, CAVALIER, Case(3, 6), 1, 0},
        {"xd5", true, PION, Case(3, 4), -1, 0},
        {"bxa8=N+", true, PION, Case(0, 7), 1, CAVALIER},
        {"Ng1f3", false}, // a coordinate form
        {"N1f3", false},
        {"e8Q", false},
        {"e8=q", false},
        {"Re1=Q", false},
        {"Nf3!", false},
        {"Pe4", false},
        {"O-O", false},
        {"e2-e4", false},
        {"exd6ep.", false},
        {"Nf", false},
        {"", false},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.token);
        PlainSan san;
        ASSERT_EQ(ReadPlainSan(c.token, san), c.plain);
        if (!c.plain) continue;
        EXPECT_EQ(san.kind, c.kind);
        EXPECT_EQ(san.to, c.to);
        EXPECT_EQ(san.fromFile, c.fromFile);
        EXPECT_EQ(san.promotion, c.promotion);
        EXPECT_EQ(san.pawnStep, c.pawnStep);
    }
}

} // namespace
