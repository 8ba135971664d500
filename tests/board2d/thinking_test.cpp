/*
 * Exercises the engine's thinking window: first the text functions on their own, then the dialog
 * opened through its tool window entry. The tests write straight into the game, the controller and
 * the shell's callbacks, then read back texts, fields and settings. The fixture's shell answers
 * "row N" for rows it has no words for, so such an expectation names the row that was asked for.
 * Game fields are filled before open(), since the window is read right after it opens.
 */
#include "toolfixture.h"

#include <QListWidget>

#include "board2d/cechiquierwindow.h"
#include "board2d/creflexiondialog.h"
#include "board2d/thinkingtexts.h"

namespace {

class Thinking : public ToolWindowTest {
protected:
    // Hides the fixture's open(key), which returns nothing; the window is fetched from the global
    // once its entry has opened it.
    CReflexionDialog* open() {
        for (const ToolWindowEntry& e : toolWindowEntries())
            if (e.placementKey == "Thinking") e.open();
        return static_cast<CReflexionDialog*>(g_thinkingWindow);
    }
};

TEST_F(Thinking, ScoresAndTimesLeft) {
    // Near 10000 a score is a mate distance in half-moves: 9995 leaves 5, which is mate in 3, and
    // -9996 leaves 4, mated in 2. Other scores are hundredths, so -125 reads -1.25.
    const struct {
        int score;
        const char* text;
    } scores[] = {{9999, "    M1"}, {-9999, "   M-1"}, {9995, "    M3"}, {-9996, "   M-2"},
                  {9000, "  90.00"}, {-125, "  -1.25"}, {0, "   0.00"}};
    for (const auto& c : scores) EXPECT_EQ(ScoreText(c.score), c.text) << c.score;
    // Times are tenths of a second: 40000 + 12000 - 2000 = 50000, or 5000 s, which is 01:23:20.
    // 3600000 would be 100 hours and is held at 99:59:59, an overrun gives zero, and 95 is cut to
    // 9 s.
    const struct {
        int limit, extension, elapsed;
        const char* text;
    } times[] = {{50000, 0, 0, "01:23:20"}, {40000, 12000, 2000, "01:23:20"}, {3600000, 0, 0, "99:59:59"},
                 {10, 0, 50, "00:00:00"},   {95, 0, 0, "00:00:09"}};
    for (const auto& c : times) EXPECT_EQ(SearchTimeLeftText(c.limit, c.extension, c.elapsed), c.text) << c.limit;
    EXPECT_EQ(NodeCountText(0, 12345), "12345");
    // The first argument counts whole billions: 2 and 5 make 2000000005, padded to 15 characters.
    EXPECT_EQ(NodeCountText(2, 5), "     2000000005");
}

TEST_F(Thinking, TitleFollowsTheEnginesGameAndItsState) {
    g_games[2] = new CPartie(2);
    CControleur& c = Controleur();
    EXPECT_EQ(ThinkingTitle(1), "Game n° 1 : row 232");
    c.computedGame = 1;
    c.state = CS_PONDER;
    EXPECT_EQ(ThinkingTitle(1), "Game n° 1 : row 224");
    c.state = CS_MATE;
    EXPECT_EQ(ThinkingTitle(1), "Game n° 1 : row 121");
    // The mate belongs to game 1, so game 2 keeps the text of a game the engine does not hold.
    // There is no game 7, so that title carries no number.
    EXPECT_EQ(ThinkingTitle(2), "Game n° 2 : row 232");
    EXPECT_EQ(ThinkingTitle(7), "row 107");
    // Following the engine moves to its game; otherwise the current one.
    c.computedGame = 2;
    EXPECT_EQ(FollowedGame(1, true), 2);
    EXPECT_EQ(FollowedGame(1, false), 1);
    // -1 names no game, and the result is the fixture's current game 1 even though following is on
    // and the engine holds game 2.
    EXPECT_EQ(FollowedGame(-1, true), 1);
    c.state = CS_IDLE;
    c.computedGame = -1;
}

TEST_F(Thinking, HumanTagOfAnotherLanguageIsRewritten) {
    toolWindowShell().textIn = [](int row, int language) {
        return row == 11 ? std::string(language == 5 ? "Mensch" : language == 0 ? "Humain" : "Human") : "";
    };
    toolWindowShell().text = [](int row) { return row == 11 ? std::string("Człowiek") : "row " + std::to_string(row); };
    game().playerType[0] = game().playerType[1] = PT_HUMAN;
    SetPgnField(game().header.White, "Humain");
    SetPgnField(game().header.Black, "Mensch");
    // Both tags are some other language's word for a human, so the current language's word
    // replaces them, in the stored Black tag as well as in the result.
    EXPECT_EQ(ThinkingPlayer(game(), 0), "Człowiek");
    EXPECT_EQ(ThinkingPlayer(game(), 1), "Człowiek");
    EXPECT_STREQ(game().header.Black, "Człowiek");
    SetPgnField(game().header.Black, "Anna");
    EXPECT_EQ(ThinkingPlayer(game(), 1), "Anna");
    game().playerType[1] = PT_COMPUTER;
    EXPECT_EQ(ThinkingPlayer(game(), 1), "row 105");
}

TEST_F(Thinking, WindowShowsTheGameAndSwapsSidesWithTheBoard) {
    game().playerType[0] = game().playerType[1] = PT_HUMAN;
    SetPgnField(game().header.White, "Ala");
    SetPgnField(game().header.Black, "Ola");
    game().openingName = "B20 Sicilian";
    for (int i = 0; i < 4; ++i) {
        // The history is a ring filled downwards. Adding kHistoryLines before the step keeps the
        // index from going negative, so 0 is followed by kHistoryLines - 1.
        game().historyNewest = (game().historyNewest + kHistoryLines - 1) % kHistoryLines;
        game().thinkingHistory[game().historyNewest] = "line " + std::to_string(i);
        ++game().historyCount;
    }
    game().lastScore = 9999;
    game().lastDepth = 7;
    game().lastThinkingLine = "e4 e5";
    game().thinkingRefresh = 1;
    CReflexionDialog* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Game n° 1 : row 232"));
    EXPECT_EQ(w->FieldText(1015), "Ola");
    EXPECT_EQ(w->FieldText(1016), "Ala");
    EXPECT_EQ(w->FieldText(1037), "B20 Sicilian");
    // Showing the opening leaves the game's tags alone.
    EXPECT_STREQ(game().header.ECO, "");
    EXPECT_EQ(w->FieldText(1032), "    M1");
    EXPECT_EQ(w->FieldText(1034), "e4 e5");
    ASSERT_EQ(w->History()->count(), 3);
    EXPECT_EQ(w->History()->item(0)->text(), QStringLiteral("line 3"));
    EXPECT_EQ(game().thinkingRefresh, 0);
    // The engine lets the game go after its state went back to idle: the
    // title says so at the next refresh.
    Controleur().computedGame = 1;
    w->RefreshThinkingWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Game n° 1 : "));
    Controleur().computedGame = -1;
    w->RefreshThinkingWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Game n° 1 : row 232"));
    // A flipped board puts White on top.
    useFlippedBoard(true);
    game().openingName = "NONE";
    w->RefreshThinkingWindow();
    EXPECT_EQ(w->FieldText(1015), "Ala");
    EXPECT_EQ(w->FieldText(1037), "");
    useFlippedBoard(false);
    // Commands: follow mode and the clock's pause.
    w->OnCommand(100);
    EXPECT_EQ(settings[static_cast<int>(ToolSetting::ThinkingAccorded)], 1);
    w->OnCommand(103);
    EXPECT_TRUE(game().clock.paused);
    w->OnCommand(103);
    EXPECT_FALSE(game().clock.paused);
}

TEST_F(Thinking, PreviousReplaysTheMovesOfTheChosenEntry) {
    std::string replayed;
    toolWindowShell().replayLine = [&](int, const std::string& line) { replayed = line; };
    game().historyNewest = kHistoryLines - 1;
    game().thinkingHistory[kHistoryLines - 1] = " 5     0.31    00:00:02    e4 e5 Nf3";
    // Only one line is written, but the count is 2: in the window test above four counted lines
    // make three rows, so a count of 2 leaves one row to choose.
    game().historyCount = 2;
    game().thinkingRefresh = 1;
    CReflexionDialog* w = open();
    w->OnCommand(CReflexionDialog::kPreviousButton);
    EXPECT_EQ(replayed, ""); // nothing chosen
    w->History()->setCurrentRow(0);
    w->OnCommand(CReflexionDialog::kPreviousButton);
    // Only the moves reach the callback; the three columns in front of them are cut off.
    EXPECT_EQ(replayed, "e4 e5 Nf3");
}

} // namespace
