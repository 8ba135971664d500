/*
 * Checks the tables of games and board windows and the life of a game object: starting anew,
 * copying, deriving castling rights and taking in a user's moves. Games are numbered from 1 and
 * windows from 0, and a window belongs to a game through the game number it carries. Tests fill
 * the global tables directly and read results from the game's fields or from the host's log. Board
 * cells are indexed by zero-based file and rank, with Black's piece codes 16 above White's.
 */
#include "tests/gamestate/gamefixture.h"

#include "motlib/etatpartie.h"

#include <cstring>

namespace {

TEST_F(GameTest, SlotTablesHaveTheirLimits) {
    EXPECT_FALSE(IsGame(0));
    EXPECT_FALSE(IsGame(-1));
    EXPECT_FALSE(IsGame(21));
    for (int n = 1; n <= 20; ++n) {
        // The lowest free number is returned, so opening each game in turn moves the answer on by
        // one until all 20 are taken and it becomes -1.
        EXPECT_EQ(FreeGameSlot(), n);
        open(n);
    }
    EXPECT_EQ(FreeGameSlot(), -1);
    EXPECT_EQ(CountGames(), 20);

    // Every slot needs its own board; the macro gives each the slot number as part of its name.
    pm::testing::FakeBoard boards[kBoardSlots] = {
#define B(i) {host.log, false, 1, "b" #i}
        B(0), B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8), B(9), B(10), B(11), B(12), B(13),
        B(14), B(15), B(16), B(17), B(18), B(19), B(20), B(21), B(22), B(23), B(24), B(25), B(26),
        B(27), B(28), B(29), B(30), B(31), B(32), B(33), B(34), B(35), B(36), B(37), B(38), B(39)};
#undef B
    for (int i = 0; i < kBoardSlots; ++i) {
        EXPECT_EQ(FreeBoard2DSlot(), i);
        g_boards2D[i] = &boards[i];
    }
    EXPECT_EQ(FreeBoard2DSlot(), -1);
    EXPECT_FALSE(IsBoard2D(40));
    EXPECT_EQ(CountGameBoards2D(1), 40);
    // All 40 windows show game 1 and the one in the lowest slot is returned; a game with no window
    // gives null.
    EXPECT_EQ(FindGameWindow(1), &boards[0]);
    EXPECT_EQ(FindGameWindow(2), nullptr);
}

// A window alone in any slot of either table is found and retitled; with
// none open, no table is read further.
TEST_F(GameTest, AWindowInAnySlotIsSeen) {
    open(1);
    EXPECT_FALSE(AnyGameViewOpen());
    for (bool threeD : {false, true})
        for (int i = 0; i < kBoardSlots; ++i) {
            // This board lives for one pass only, so its slot is emptied before the pass ends.
            // That also leaves the next slot tested alone.
            pm::testing::FakeBoard board(host.log, threeD, 1, "v" + std::to_string(i));
            (threeD ? g_boards3D : g_boards2D)[i] = &board;
            EXPECT_TRUE(AnyGameViewOpen()) << threeD << " " << i;
            // Emptied so that the title found afterwards can only come from the update.
            board.title.clear();
            g_games[1]->UpdateWindowTitles();
            EXPECT_EQ(board.title, "Game") << threeD << " " << i;
            (threeD ? g_boards3D : g_boards2D)[i] = nullptr;
        }
    EXPECT_FALSE(AnyGameViewOpen());
}

TEST_F(GameTest, ShortcutsAreGuardedInPositionSetup) {
    open(1);
    pm::testing::FakeBoard board(host.log, false, 1, "b");
    g_boards2D[0] = &board;
    g_current2D = 0;
    g_currentGame = 1;
    // Mode 2 stands for position setup here: code 1 is held back while code 12 still goes through.
    board.mode = 2;
    DispatchActionCode(1, 1);
    DispatchActionCode(12, 1);
    // Must be checked before the mode 0 part, since the log is not cleared and the same command is
    // expected there.
    EXPECT_FALSE(host.log.contains("command 40056"));
    EXPECT_TRUE(host.log.contains("command 40082"));
    board.mode = 0;
    DispatchActionCode(1, 1);
    DispatchActionCode(5, 1);
    EXPECT_TRUE(host.log.contains("command 40056"));
    // Code 5 reaches the board window itself as a command, unlike codes 1 and 12, which the host
    // logs.
    EXPECT_TRUE(host.log.contains("b command 102"));
}

TEST_F(GameTest, NewGameNamesPlayersByType) {
    CPartie& g = open(1);
    g.playerType[0] = PT_COMPUTER;
    g.playerType[1] = PT_NETWORK;
    // Leftover values, so the checks show that NewGame overwrites a name and also empties a rating
    // when the player type has none.
    std::strcpy(g.header.Black, "somebody");
    std::strcpy(g.header.BlackElo, "1900");
    g.NewGame();
    EXPECT_STREQ(g.header.White, "Pellomar II");
    EXPECT_STREQ(g.header.WhiteElo, "2680");
    EXPECT_STREQ(g.header.Black, "Net");
    EXPECT_STREQ(g.header.BlackElo, "");
    EXPECT_EQ(std::string(g.header.Date), TodayPgnDate());
    EXPECT_EQ(g.openingName, "NONE.");
    EXPECT_EQ(g.LegalMoveCount(), 20);
    EXPECT_EQ(g.IsStartPosition(), 1);
}

// A new game after a mate: no result, tag, name or last-move mark of the
// game that was played or loaded before.
TEST_F(GameTest, NewGameKeepsNothingOfTheGameBefore) {
    CPartie& g = open(1);
    for (const char* m : {"f2f3", "e7e5", "g2g4", "d8h4"}) play(g, m);
    // These checks make sure that there is a mate, a result and a last move to lose; without them
    // the test could pass on a game that never had any.
    ASSERT_EQ(g.status, ETAT_MAT);
    EXPECT_EQ(g.header.result, PGN_BLACK_WINS);
    ASSERT_NE(g.lastMove.from, 0);
    SetPgnField(g.header.White, "Kasparov");
    SetPgnField(g.header.Event, "Linares");
    SetPgnField(g.header.ECO, "A00");
    g.fileTags = {{"Opening", "Barnes"}};
    g.NewGame();
    EXPECT_EQ(g.header.result, PGN_UNKNOWN);
    EXPECT_STREQ(g.header.White, "Human");
    EXPECT_STREQ(g.header.Event, "?");
    EXPECT_STREQ(g.header.ECO, "");
    EXPECT_TRUE(g.fileTags.empty());
    EXPECT_EQ(g.lastMove.from, 0) << "no mark on the fresh board";
    EXPECT_EQ(g.lastMovePtr, nullptr);
}

TEST_F(GameTest, CopyIsDeepAndDropsThePeer) {
    CPartie& a = open(1);
    a.playerType[1] = PT_NETWORK;
    play(a, "e2e4");
    play(a, "e7e5");
    a.SetComment(a.currentNode, "sharp");
    a.currentNode->AnalysisToWrite().bestLine = "c5 Nf3";
    CPartie& b = open(2);
    b.CopyFrom(a);
    // The copy turns the network player into a person, and the header name follows the new type.
    EXPECT_EQ(b.playerType[1], PT_HUMAN);
    EXPECT_STREQ(b.header.Black, "Human");
    ASSERT_NE(b.treeRoot, nullptr);
    EXPECT_NE(b.treeRoot, a.treeRoot);
    EXPECT_EQ(b.currentNode->text, "e5");
    // Parent links must lead into the copied tree; one still pointing at the source would break
    // once that game is deleted.
    EXPECT_EQ(b.currentNode->parent, b.treeRoot);
    // Changing the copy leaves the source as it was.
    b.currentNode->comment = "changed";
    EXPECT_EQ(b.currentNode->Analysis().bestLine, "c5 Nf3");
    // A node that never had analysis written reads as an empty line, so e4 must not pick up what
    // was stored for e5.
    EXPECT_EQ(b.treeRoot->Analysis().bestLine, "");
    b.currentNode->AnalysisToWrite().bestLine = "d6";
    b.TakeBack(0);
    EXPECT_EQ(a.currentNode->comment, "sharp");
    EXPECT_EQ(a.currentNode->Analysis().bestLine, "c5 Nf3");
    EXPECT_EQ(a.position.DemiCoupCourant, 1);
    EXPECT_EQ(b.position.DemiCoupCourant, 0);
    // With the source gone, the copy's nodes must still be readable, which fails if any memory
    // were shared.
    delete g_games[1];
    g_games[1] = nullptr;
    EXPECT_EQ(b.treeRoot->text, "e4");
}

TEST_F(GameTest, CastlingRightsFollowThePlacement) {
    struct {
        const char* name;
        int king, rookA, rookH; // files on the first rank, -1 none
        // A sum of 1 for the king side and 2 for the queen side, so both rooks at home give 3; a
        // king on f1 gives 0 even with both rooks in place.
        int rights;
    } cases[] = {{"both", 4, 0, 7, 3}, {"king side", 4, -1, 7, 1}, {"queen side", 4, 0, -1, 2},
                 {"king moved", 5, 0, 7, 0}};
    CPartie& g = open(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g.board, 0, sizeof g.board);
        g.board[c.king][0] = 6;
        if (c.rookA >= 0) g.board[c.rookA][0] = 4;
        if (c.rookH >= 0) g.board[c.rookH][0] = 4;
        // Black keeps the king on e8 and a rook on h8 in each case, so its rights stay at 1
        // whatever White's placement.
        g.board[4][7] = 22;
        g.board[7][7] = 20;
        g.BoardToPosition();
        EXPECT_EQ(g.position.RoquesBlancs, c.rights);
        EXPECT_EQ(g.position.RoquesNoirs, 1);
    }
}

TEST_F(GameTest, UserMovesEnterTreeBoardAndCapturedPieces) {
    CPartie& g = open(1);
    for (const char* m : {"e2e4", "d7d5", "e4d5", "c7c5", "d5c6"}) play(g, m);
    EXPECT_EQ(g.position.DemiCoupCourant, 4);
    EXPECT_EQ(g.currentNode->text, "dxc6 ep.");
    ASSERT_EQ(g.capturedCount, 2);
    EXPECT_EQ(g.captured[0], 17);
    EXPECT_EQ(g.captured[1], 17);
    // The capturing pawn lands on c6, cell [2][5], while the pawn it takes stood on c5, cell
    // [2][4], so a square other than the target has to be cleared.
    EXPECT_EQ(g.board[2][4], 0) << "the pawn taken en passant is gone";
    EXPECT_TRUE(host.log.contains("sound 1"));
    // Taking back the en-passant capture puts the pawn back beside the target.
    g.TakeBack(0);
    EXPECT_EQ(g.board[2][4], 17);
    // White's pawn is back on d5, and the piece still counted as captured is the one taken there
    // by exd5.
    EXPECT_EQ(g.board[3][4], 1);
    EXPECT_EQ(g.capturedCount, 1);
    EXPECT_EQ(g.currentNode->text, "c5");
}

TEST_F(GameTest, IllegalDropIsPutBackByItsWindow) {
    CPartie& g = open(1);
    pm::testing::FakeBoard board(host.log, true, 1, "w3d");
    g_boards3D[0] = &board;
    // Moves the pawn from e2 to e5 on the game's board first, so that OnUserMove meets a piece
    // already dropped. The move is illegal, so the window is told to undo it, no node is made and
    // the ply stays at -1, the value before any move.
    g.board[4][4] = g.board[4][1];
    g.board[4][1] = 0;
    g.OnUserMove(4, 1, 4, 4, 0, 1);
    EXPECT_TRUE(host.log.contains("w3d undo"));
    EXPECT_EQ(g.treeRoot, nullptr);
    EXPECT_EQ(g.position.DemiCoupCourant, -1);
}

} // namespace
