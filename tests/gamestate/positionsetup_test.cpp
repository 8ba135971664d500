#include "tests/gamestate/gamefixture.h"

namespace {

class PositionSetupTest : public EngineTest {
protected:
    // Places pieces on an empty board array: "e1" and a piece code.
    void place(CPartie& g, std::initializer_list<std::pair<const char*, int>> pieces) {
        std::memset(g.board, 0, sizeof g.board);
        for (const auto& [sq, code] : pieces)
            g.board[sq[0] - 'a'][sq[1] - '1'] = code;
    }
    // Adds n pieces of one code on the first free squares of ranks 2 to 7.
    void add(CPartie& g, int code, int n) {
        for (int r = 1; r < 7 && n > 0; ++r)
            for (int f = 0; f < 8 && n > 0; ++f)
                if (g.board[f][r] == 0) {
                    g.board[f][r] = code;
                    --n;
                }
    }
};

TEST_F(PositionSetupTest, PieceCountsReportTheFirstFailureInOrder) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> men; // code, count
        int expected;
    };
    const Case cases[] = {
        {"start material", {{1, 8}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {17, 8}, {21, 1}}, 0},
        {"two queens, eight pawns", {{5, 2}, {1, 8}}, 1},
        {"two queens, seven pawns", {{5, 2}, {1, 7}}, 0},
        {"three knights and bishops, eight pawns", {{2, 3}, {3, 3}, {1, 8}}, 1},
        {"three knights and bishops, nine pawns", {{2, 3}, {3, 3}, {1, 9}}, 4},
        {"nine black pawns", {{17, 9}}, 5},
        {"black: queens for every pawn", {{21, 3}, {17, 7}}, 2},
        {"white too many, black too", {{5, 2}, {1, 8}, {21, 2}, {17, 8}}, 1},
    };
    CPartie& g = open(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(g, {{"e1", 6}, {"e8", 22}});
        for (auto [code, n] : c.men)
            add(g, code, n);
        EXPECT_EQ(g.ValidatePieceCounts(), c.expected);
    }
    // Fifteen men besides the king are the most that promotions explain,
    // so a sixteenth is always an extra piece.
    place(g, {{"e1", 6}, {"e8", 22}});
    for (auto [code, n] : {std::pair{1, 8}, {2, 2}, {3, 2}, {4, 2}, {5, 1}})
        add(g, code, n);
    EXPECT_EQ(g.ValidatePieceCounts(), 0);
    add(g, 4, 1);
    EXPECT_EQ(g.ValidatePieceCounts(), 1);
}

TEST_F(PositionSetupTest, PawnsOnBackRanksAndCastlingCornersFollowThePlacement) {
    CPartie& g = open(1);
    struct Case {
        std::initializer_list<std::pair<const char*, int>> pieces;
        int pawnsOff, wq, wk, bq, bk;
    };
    const Case cases[] = {
        {{{"e1", 6}, {"e8", 22}}, 1, 0, 0, 0, 0},
        {{{"e1", 6}, {"e8", 22}, {"a1", 17}}, 0, 0, 0, 0, 0},
        {{{"e1", 6}, {"e8", 22}, {"h8", 1}}, 0, 0, 0, 0, 0},
        {{{"e1", 6}, {"e8", 22}, {"h1", 4}}, 1, 0, 1, 0, 0},
        {{{"e1", 6}, {"e8", 22}, {"a1", 4}, {"a8", 20}, {"h8", 20}}, 1, 1, 0, 1, 1},
        {{{"d1", 6}, {"e8", 22}, {"a1", 4}, {"h1", 4}, {"h8", 4}}, 1, 0, 0, 0, 0}, // king off, white rook on
                                                                                   // h8
    };
    for (const Case& c : cases) {
        place(g, c.pieces);
        EXPECT_EQ(g.PawnsOffBackRanks(), c.pawnsOff);
        EXPECT_EQ(g.CanCastleWhiteQueenSide(), c.wq);
        EXPECT_EQ(g.CanCastleWhiteKingSide(), c.wk);
        EXPECT_EQ(g.CanCastleBlackQueenSide(), c.bq);
        EXPECT_EQ(g.CanCastleBlackKingSide(), c.bk);
    }
}

TEST_F(PositionSetupTest, BackupRestoreAndTwoKings) {
    CPartie& g = open(1);
    g.BackupBoard();
    g.ClearBoardTwoKings();
    int men = 0;
    for (auto& file : g.board)
        for (int code : file)
            men += code != 0;
    EXPECT_EQ(men, 2);
    EXPECT_EQ(g.board[4][0], 6);
    EXPECT_EQ(g.board[4][7], 22);
    g.RestoreBoard();
    EXPECT_EQ(g.IsStartPosition(), 1);
}

TEST_F(PositionSetupTest, StartFromBoardMakesTheSetUpBoardTheStartPosition) {
    CPartie& g = open(1);
    play(g, "e2e4");
    ASSERT_NE(g.treeRoot, nullptr);
    // The setup mode sets side, ply and e.p. square itself; the start keeps them.
    place(g, {{"e1", 6}, {"h1", 4}, {"e8", 22}, {"d7", 17}});
    g.position.Trait = 1;
    g.position.DemiCoupCourant = -1;
    g.position.CaseEnPassant = 0;
    g.position.CoupAttenduHote = g.LegalMoves()[0].move;
    g.StartFromBoard();
    EXPECT_EQ(g.treeRoot, nullptr);
    EXPECT_EQ(g.position.CoupAttenduHote.from, 0) << "no reply expected in the game before is pondered on";
    EXPECT_EQ(g.capturedCount, 0);
    EXPECT_EQ(g.position.Echiquier[Case(3, 6)], 17);
    EXPECT_EQ(g.position.RoquesBlancs, 1);
    EXPECT_EQ(g.position.RoquesNoirs, 0);
    // Black's king and pawn: four king moves and two pawn moves.
    EXPECT_EQ(g.LegalMoveCount(), 6);
    // White to move instead: the rook and king moves, castling included.
    g.SetSideToMove(0);
    EXPECT_EQ(g.SideToMove(), 0);
    EXPECT_NE(g.FindLegalMove(4, 0, 6, 0), -1);
}

TEST_F(PositionSetupTest, StartFromBoardDuringTheGamesSearchWaitsForTheSearch) {
    CPartie& g = engineGame(1, 3);
    g.playerType[0] = PT_COMPUTER;
    bool changedInside = true;
    pump.at(pump.polls + 2, [&] {
        g.ClearBoardTwoKings();
        g.board[0][1] = 1;
        g.StartFromBoard();
        changedInside = g.position.Echiquier[Case(0, 1)] == 1 && g.position.Echiquier[Case(4, 1)] == 0;
    });
    g.QueueForEngine();
    EXPECT_FALSE(changedInside);
    // The request ran once the search returned: the set-up board is the
    // game, and the move searched on the old board was not played.
    EXPECT_EQ(g.position.Echiquier[Case(0, 1)], 1);
    EXPECT_EQ(g.position.Echiquier[Case(4, 1)], 0);
    EXPECT_EQ(g.position.DemiCoupCourant, -1);
    EXPECT_EQ(g.treeRoot, nullptr);
    EXPECT_EQ(g.LegalMoveCount(), 7); // a2-a3, a2-a4 and five king moves
}

TEST_F(PositionSetupTest, TheSideToMoveAskedDuringAnalysisIsSetByItsHandler) {
    CPartie& g = open(1);
    CControleur& c = Controleur();
    c.state = CS_ANALYSE;
    c.computedGame = 1;
    g.SetSideToMove(1);
    EXPECT_EQ(g.SideToMove(), 0);
    EXPECT_EQ(g_pendingRequests[CS_ANALYSE - 1].code, REQ_SET_SIDE_TO_MOVE);
    c.HandleAnalysisRequest();
    EXPECT_EQ(g.SideToMove(), 1);
    EXPECT_EQ(Trait, 1) << "the game's position is in the engine";
    EXPECT_EQ(g.LegalMoveCount(), 20);
    EXPECT_EQ(g.LegalMoves()[0].move.from / 10, 8) << "Black's moves";
    EXPECT_EQ(c.computedGame, 1);
    c.state = CS_IDLE;
    c.computedGame = -1;
}

TEST_F(PositionSetupTest, EnPassantSquareOnlyWhenTheCaptureIsLegal) {
    CPartie& g = open(1);
    int file = -7, rank = -7;
    EXPECT_EQ(g.GetEnPassantSquare(file, rank), 0);
    // A double step beside an enemy pawn: e.p. on d6.
    for (const char* m : {"e2e4", "a7a6", "e4e5", "d7d5"})
        play(g, m);
    EXPECT_EQ(g.GetEnPassantSquare(file, rank), 1);
    EXPECT_EQ(file, 3);
    EXPECT_EQ(rank, 5);
    // A double step with no pawn to take it: no square, outputs untouched.
    CPartie& h = open(2);
    play(h, "e2e4");
    h.position.CaseEnPassant = Case(4, 2);
    file = rank = -7;
    EXPECT_EQ(h.GetEnPassantSquare(file, rank), 0);
    EXPECT_EQ(file, -7);
    EXPECT_EQ(rank, -7);
}

} // namespace
