#include "tests/gamestate/gamefixture.h"

#include <algorithm>

namespace {

class MoveEntryTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game = &open(1);
        g_currentGame = 1;
        g_boards2D[0] = &board2d;
        g_current2D = 0;
        // The window plays a move as its own drop does.
        board2d.onPlayMove = [this](int ff, int fr, int tf, int tr) {
            game->board[tf][tr] = game->board[ff][fr];
            game->board[ff][fr] = 0;
            game->OnUserMove(ff, fr, tf, tr, 0, 0);
        };
    }
    void TearDown() override {
        g_notation = 0;
        GameTest::TearDown();
    }
    void type(const std::string& keys) {
        for (char c : keys) {
            const char text[2] = {c, 0};
            game->OnMoveEntryChar(text);
        }
    }
    std::vector<std::string> movesPlayed() const {
        std::vector<std::string> out;
        for (const MoveNode* n = game->treeRoot; n; n = n->continuation)
            out.push_back(n->text);
        return out;
    }
    size_t plays() const {
        const auto& l = host.log.lines();
        return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](const std::string& s) {
            return s.rfind("2d play", 0) == 0 || s.rfind("3d play", 0) == 0;
        }));
    }

    CPartie* game = nullptr;
    pm::testing::FakeBoard board2d{host.log, false, 1, "2d"};
    pm::testing::FakeBoard board3d{host.log, true, 1, "3d"};
};

TEST_F(MoveEntryTest, TypedMovesInEachNotationArePlayed) {
    struct Case {
        int notation;
        const char* keys;
        std::vector<std::string> moves;
    };
    const Case cases[] = {
        {0, "e2e4e7e5g1f3", {"e4", "e5", "Nf3"}},
        {0, "e2-e4", {"e4"}}, // the typed dash is ignored, the automatic one stays
        {1, "e4e5Nf3", {"e4", "e5", "Nf3"}},
        {2, "Pe2e4Pe7e5Ng1f3", {"e4", "e5", "Nf3"}},
        {3, "52545755", {"e4", "e5"}},
        {0, "e2e\be4", {"e4"}},    // backspace takes the last character
        {0, "e2\b\be2e4", {"e4"}}, // ... and the dash with the one before it
        {0, "i2e2e4", {"e4"}},     // a first character off the board empties the entry
        {0, "e9e2e4", {"e4"}},     // a wrong rank is cut
        {0, "e3e4e2e4", {"e4"}},   // an empty from square plays nothing
        {3, "5294 5254", {"e4"}},  // a digit off the board stays until the blank
        {1, "Ke2 e4", {"e4"}},     // an illegal text matches nothing; a blank clears it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        game->RestartGame();
        game->typedMove.clear();
        g_notation = c.notation;
        type(c.keys);
        EXPECT_EQ(movesPlayed(), c.moves);
        EXPECT_EQ(game->typedMove, "");
    }
}

TEST_F(MoveEntryTest, CastlingIsTypedInEveryNotation) {
    struct Case {
        int notation;
        bool bothRooks;
        const char* keys;
        std::vector<std::string> moves;
        const char* left; // what stays typed
    };
    const Case cases[] = {
        {1, true, "O-O", {}, "O-O"},           // the long castling may follow: it waits
        {1, true, "O-O\r", {"O-O"}, ""},       // ... until Enter
        {1, true, "O-O-O", {"O-O-O"}, ""},     // the long form is not taken for the short one
        {1, true, "0-0-0", {"O-O-O"}, ""},     // zeros for the letters
        {1, false, "O-O", {"O-O"}, ""},        // nothing longer to wait for
        {1, true, "Ra\r", {}, "Ra"},           // Enter plays only a whole move
        {1, true, "Ra1", {}, "Ra"},            // a character no move goes on with is not taken
        {0, true, "e1g1", {"O-O"}, ""},
        {0, true, "e1-c1", {"O-O-O"}, ""},
        {2, true, "Ke1g1", {"O-O"}, ""},
        {3, true, "5131", {"O-O-O"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        delete g_games[1];
        game = &open(1);
        if (c.bothRooks)
            setUpPosition(*game, {{"e1", 6}, {"a1", 4}, {"h1", 4}, {"e8", 22}});
        else
            setUpPosition(*game, {{"e1", 6}, {"h1", 4}, {"e8", 22}});
        g_notation = c.notation;
        type(c.keys);
        EXPECT_EQ(movesPlayed(), c.moves);
        EXPECT_EQ(game->typedMove, c.left);
        if (!c.moves.empty()) {
            const bool longSide = c.moves[0] == "O-O-O";
            EXPECT_EQ(game->board[longSide ? 3 : 5][0], 4) << "the rook beside the king";
            EXPECT_EQ(game->board[longSide ? 2 : 6][0], 6);
        }
    }
}

TEST_F(MoveEntryTest, TheTypedTextShowsInTheTitles) {
    type("e2");
    EXPECT_EQ(game->typedMove, "e2-");
    EXPECT_EQ(board2d.title, "Game  < e2- >");
    EXPECT_TRUE(host.log.contains("2d title"));
    type("\b");
    EXPECT_EQ(game->typedMove, "e");
    EXPECT_EQ(board2d.title, "Game  < e >");
    type(" ");
    EXPECT_EQ(game->typedMove, "");
    // Notation 3 keeps a text it cannot play as typed.
    g_notation = 3;
    type("5294");
    EXPECT_EQ(game->typedMove, "5294");
    EXPECT_EQ(plays(), 0u);
}

TEST_F(MoveEntryTest, TheTitlesArePlainAgainOnceTheTypedMoveIsPlayedOrDropped) {
    struct Case {
        int notation;
        const char* keys;
    };
    // Played; refused by the window; emptied by a blank.
    const Case cases[] = {{0, "h2h3"}, {1, "h3"}, {0, "e2e5"}, {3, "5254"}, {0, "e2 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        game->RestartGame();
        g_notation = c.notation;
        type(c.keys);
        EXPECT_EQ(game->typedMove, "");
        EXPECT_EQ(board2d.title, "Game");
    }
    // A move made with the mouse ends the one being typed.
    g_notation = 0;
    game->RestartGame();
    type("g1");
    ASSERT_EQ(board2d.title, "Game  < g1- >");
    board2d.onPlayMove(4, 1, 4, 3);
    EXPECT_EQ(game->typedMove, "");
    EXPECT_EQ(board2d.title, "Game");
}

TEST_F(MoveEntryTest, EnglishPieceLettersInAnotherLanguageSayWhichLettersToUse) {
    struct Table : pm::ITextTable {
        std::string text(const std::string& english) override {
            if (english == "Queen") return "Hetman";
            return english == " pnbrqk          PNBRQK" ? " pnbrqk          PSGWHK" : english;
        }
    } polish;
    const auto boxes = [this] {
        const auto& l = host.log.lines();
        return std::count_if(l.begin(), l.end(),
                             [](const std::string& s) { return s.find("no piece letter") != std::string::npos; });
    };
    pm::host().texts = &polish;
    g_notation = 1;
    type("N");
    EXPECT_EQ(game->typedMove, "");
    EXPECT_TRUE(host.log.contains("message Pellomar II: \"N\" is no piece letter here. The pieces are written "
                                  "K (King), H (Hetman), W (Rook), G (Bishop), S (Knight)."));
    type("d5Sd5Sd5");
    EXPECT_EQ(movesPlayed(), std::vector<std::string>{}) << "nothing playable was typed";
    EXPECT_LE(game->typedMove.size(), 1u) << "the text does not grow with what no move can be";
    type(" Sf3");
    EXPECT_EQ(movesPlayed(), std::vector<std::string>{"Nf3"});
    EXPECT_EQ(board2d.title, "Game");
    // A letter both languages write, and English letters in English, say nothing.
    type("K");
    pm::host().texts = nullptr;
    type(" Nc6");
    EXPECT_EQ(movesPlayed(), (std::vector<std::string>{"Nf3", "Nc6"}));
    EXPECT_EQ(boxes(), 1);
}

TEST_F(MoveEntryTest, AnIllegalTypedMoveReachesTheWindowAndIsRefused) {
    type("e2e5");
    EXPECT_TRUE(host.log.contains("2d erase 4 1"));
    EXPECT_TRUE(host.log.contains("2d animate 4 1 4 4"));
    EXPECT_TRUE(host.log.contains("2d play 4 1 4 4"));
    EXPECT_TRUE(host.log.contains("2d undo"));
    EXPECT_EQ(game->treeRoot, nullptr);
}

TEST_F(MoveEntryTest, WithoutA2DWindowThe3DWindowSlidesAndCommits) {
    g_boards2D[0] = nullptr;
    g_current2D = -1;
    g_boards3D[0] = &board3d;
    g_current3D = 0;
    g_notation = 3;
    type("7163");
    EXPECT_TRUE(host.log.contains("3d slide knight 6 0 5 2"));
    EXPECT_TRUE(host.log.contains("3d play 6 0 5 2"));
    // Only the play commits, so the window moves its piece once.
    EXPECT_EQ(board3d.committedSlides, 0);
    // Moves by text go there too.
    g_notation = 1;
    host.log.clear();
    type("e4");
    EXPECT_TRUE(host.log.contains("3d play 4 1 4 3"));
    EXPECT_EQ(game->typedMove, "");
}

TEST_F(MoveEntryTest, PlayMoveByTextMatchesLocalisedTextsOnly) {
    struct Table : pm::ITextTable {
        std::string text(const std::string& english) override {
            return english == " pnbrqk          PNBRQK" ? " pnbrqk          PSGWHK" : english;
        }
    } polish;
    pm::host().texts = &polish;
    EXPECT_EQ(PlayMoveByText(1, "Nf3"), 0);
    EXPECT_EQ(PlayMoveByText(1, "Sf3"), 1);
    EXPECT_EQ(movesPlayed(), std::vector<std::string>{"Nf3"});
    pm::host().texts = nullptr;
    // A window of another game is never played on.
    board2d.setGame(2);
    EXPECT_EQ(PlayMoveByText(1, "e5"), 0);
    EXPECT_EQ(plays(), 1u);
}

TEST_F(MoveEntryTest, ACheckingMoveCanBeTypedWithoutItsSign) {
    setUpPosition(*game, {{"e1", 6}, {"a1", 4}, {"h8", 22}});
    g_notation = 1;
    type("Ra8");
    EXPECT_EQ(movesPlayed(), std::vector<std::string>{"Ra8+"});
}

} // namespace
