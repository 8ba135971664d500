/*
 * Checks reading a FEN line into a position and writing it out again, without a game behind it.
 * Most cases go through roundTrip, so one table covers both directions: what the reader drops is
 * missing from the text written. Castling rights and en passant squares that do not fit the board
 * are left out quietly, while a placement that does not fill eight ranks of eight squares is an
 * error.
 */
#include "gamefiles/fenposition.h"

#include <gtest/gtest.h>

#include "motlib/moteur.h"

namespace {

// Reads a line and writes it again with the side and rights it gave.
std::string roundTrip(const std::string& text) {
    // A failed read comes back as text with a prefix, so the table can hold good and bad lines
    // alike. An unreadable side is -1 and is written as White.
    auto p = ReadFenText(text);
    if (!p) return "error: " + p.error();
    return FormatFen(p->board, p->side < 0 ? 0 : p->side, p->castlingWhite, p->castlingBlack,
                     p->enPassantSquare(p->side < 0 ? 0 : p->side));
}

// Each right is judged by itself. With the white king on d1, KQkq becomes kq; with Black's
// queenside rook on b8, only q goes; a black rook on h1 does not support K. An en passant square
// needs the pawn that has just passed it: d6 stays with White to move and a black pawn on d5.
TEST(Fen, ReadAndWriteTable) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"},
        {"8/8/8/8/8/8/8/4K2k b - -", "8/8/8/8/8/8/8/4K2k b - -"},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3"},
        // An e.p. square no double step explains, or one of the wrong side, is dropped.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -"},
        {"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR b KQkq e6", "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR b KQkq -"},
        {"  r3k2r/8/8/8/8/8/8/R3K2R w Kq - 12 40\r\n", "r3k2r/8/8/8/8/8/8/R3K2R w Kq -"},
        {"r3k3/8/8/8/8/8/8/4K2R W Kq -", "r3k3/8/8/8/8/8/8/4K2R w Kq -"},
        // A right whose king or rook is not at home is dropped, the others kept.
        {"4k3/8/8/8/8/8/8/4K3 W Qk -", "4k3/8/8/8/8/8/8/4K3 w - -"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQq -", "r3k2r/8/8/8/8/8/8/R3K2R w KQq -"},
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq -", "r3k2r/8/8/8/8/8/8/R2K3R w kq -"},
        {"1r2k2r/8/8/8/8/8/8/R3K2R w KQkq -", "1r2k2r/8/8/8/8/8/8/R3K2R w KQk -"},
        {"r3k2r/8/8/8/8/8/8/R3K2r w Q -", "r3k2r/8/8/8/8/8/8/R3K2r w Q -"},
        {"r3k2r/8/8/8/8/8/8/R3K2r w KQ -", "r3k2r/8/8/8/8/8/8/R3K2r w Q -"},
        {"1rr3k1/p3ppbp/3pbnp1/7P/qP1BP1P1/5P2/1PPQ4/1NKR1B1R b Kq - 0 1", "1rr3k1/p3ppbp/3pbnp1/7P/qP1BP1P1/5P2/1PPQ4/1NKR1B1R b - -"},
        {"4k3/8/8/8/8/8/8/4K3 w - - bm Ke2; id \"x\";", "4k3/8/8/8/8/8/8/4K3 w - -"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "4k3/8/8/3pP3/8/8/8/4K3 w - d6"},
        {"4k3/8x/8/8/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/8/4K3 w - -"}, // unknown characters are passed over
        {"4k3/72/8/8/8/8/8/4K3 w - -", "error"},
        {"4k3/9/8/8/8/8/8/4K3 w - -", "error: FEN: fewer than eight squares on rank 7"}, // "9" is passed over
        {"4k3/4K3/8/8/8/8/8 w - -", "error: FEN: the placement ends before the last square of rank 1"},
        {"4k3/8/8/8/8/8/8/4K3/8 b - -", "error: FEN: more than eight ranks"},
        {"8/8/8/8/8/8/8/8/8 w - -", "error: FEN: more than eight ranks"},
        {"4k3/8/8/8/3/8/8/4K3 w - -", "error: FEN: fewer than eight squares on rank 4"},
        {"4k3/8/8/8/8/8/8/4K3 w", "4k3/8/8/8/8/8/8/4K3 w - -"},
        {"4k3/ppppppppp/8/8/8/8/8/4K3 w", "error: FEN: more than eight squares on rank 7"},
        {"4k3/8/8", "error"},
        {"", "error"},
    };
    for (const Case& c : cases) {
        std::string got = roundTrip(c.in);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A row with plain "error" accepts whatever reason is given, while a longer one
        // fixes the wording.
        if (std::string(c.out).rfind("error", 0) == 0) EXPECT_EQ(got.rfind(c.out, 0), 0u) << c.in << " -> " << got;
        else EXPECT_EQ(got, c.out) << c.in;
    }
}

TEST(Fen, FieldsThatDoNotFit) {
    auto p = ReadFenText("4k3/8/8/8/8/8/8/4K3 x KQ");
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->side, -1);
    EXPECT_EQ(p->castlingWhite, 0); // "x" ends the castling field too
    // With the second argument true, a line holding only the placement is enough. The text begins
    // with rank 8, but index 0 is rank 1, so the last king read lands on [4][0].
    auto q = ReadFenText("4k3/8/8/8/8/8/8/4K3", true);
    ASSERT_TRUE(q.ok());
    EXPECT_EQ(q->board[4][0], ROI);
    EXPECT_EQ(q->board[4][7], ROI | NOIR);
    auto longLine = ReadFenText(std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1") +
                                std::string(500, ' ') + "\r\n");
    EXPECT_TRUE(longLine.ok());
}

} // namespace
