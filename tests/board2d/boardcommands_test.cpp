/*
 * Tests the commands of a 2D board window: its context menu, turning and cloning boards, the
 * clipboard picture, and keys typed on the board. Commands are sent to the window by number, and
 * the effects are read from the global game and board tables. The engine's state is set by hand to
 * imitate searching and pondering. Hooks and engine state are global, so tests that change them
 * put them back.
 */
#include "boardongame.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include "board2d/board2dwindows.h"
#include "board2d/boardcommandhooks.h"
#include "tests/support/fakehost.h"

namespace {

class BoardCommands : public BoardOnGame {
protected:
    // The base set-up must run first, because game 1 is used right after it.
    void SetUp() override {
        BoardOnGame::SetUp();
        g_games[1]->NewGame();
        g_currentGame = 1;
    }
    void TearDown() override {
        // Removes the boards that tests cloned into slots from 1 up; slot 0 is left to the base
        // class. Deleting a null pointer does nothing, so empty slots need no test.
        for (int slot = 1; slot < kBoardSlots; ++slot) {
            delete dynamic_cast<CEchiquierWindow*>(g_boards2D[slot]);
            g_boards2D[slot] = nullptr;
        }
        BoardOnGame::TearDown();
    }
    // The enabled and checked state of each command of the context menu.
    std::map<int, std::pair<bool, bool>> menuItems() {
        QMenu menu;
        window->BuildContextMenu(menu);
        std::map<int, std::pair<bool, bool>> items;
        // A std::function, because the lambda has to call itself for submenus. Submenu titles and
        // separators are not recorded, only the commands.
        std::function<void(QMenu&)> walk = [&](QMenu& m) {
            for (QAction* a : m.actions()) {
                if (a->menu()) walk(*a->menu());
                else if (!a->isSeparator()) items[a->data().toInt()] = {a->isEnabled(), a->isChecked()};
            }
        };
        walk(menu);
        return items;
    }
};

TEST_F(BoardCommands, MenuChecksTheLevelAndGreysInTheEditor) {
    g_games[1]->level = 5;
    auto items = menuItems();
    EXPECT_EQ(items.size(), 31u);
    // The level commands are 120 plus the level: level 5 checks item 125, and command 127 below
    // sets level 7.
    EXPECT_TRUE(items[125].second);
    EXPECT_FALSE(items[126].second);
    EXPECT_TRUE(items[101].second);
    EXPECT_TRUE(items[103].first);
    // Without 3D boards or the engine sheet in the program their items are greyed.
    for (int missing : {107, 108, 109})
        EXPECT_FALSE(items[missing].first) << missing;
    // The menu is built afresh by each menuItems call, so installing the two hooks is enough to
    // enable the three items.
    boardCommandHooks().openBoard3D = [](int) { return true; };
    boardCommandHooks().engineSettings = [] {};
    items = menuItems();
    for (int there : {107, 108, 109})
        EXPECT_TRUE(items[there].first) << there;
    // Command 115 switches to the position editor. It stays enabled there itself, as the second
    // list below checks.
    window->sendCommand(115);
    items = menuItems();
    for (int greyed : {102, 103, 105, 107, 108, 109}) EXPECT_FALSE(items[greyed].first) << greyed;
    for (int open : {100, 104, 106, 112, 115, 120}) EXPECT_TRUE(items[open].first) << open;
    window->OnMenuCommand(127, false);
    EXPECT_EQ(g_games[1]->level, 7);
    // The hooks are global and would otherwise stay installed for the following tests.
    boardCommandHooks() = {};
}

TEST_F(BoardCommands, ShiftRotateSetsEveryBoardAgainstThisOne) {
    CEchiquierWindow* other = window->CloneBoard2D(1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(g_boards2D[1], other);
    // Only this board is turned, so the command has to set both boards alike and not toggle each
    // one.
    window->FlipBoard();
    window->OnMenuCommand(100, true); // on a turned board: all unturned
    EXPECT_FALSE(window->IsFlipped());
    EXPECT_FALSE(other->IsFlipped());
    window->OnMenuCommand(100, true); // on an unturned board: all turned
    EXPECT_TRUE(window->IsFlipped());
    EXPECT_TRUE(other->IsFlipped());
}

TEST_F(BoardCommands, CloningTheGameWaitsForTheEngineButTheBoardDoesNot) {
    Controleur().state = CS_SEARCH;
    // Refused during a search: neither a new board nor a new game may appear.
    window->sendCommand(103);
    EXPECT_EQ(g_boards2D[1], nullptr);
    EXPECT_EQ(g_games[2], nullptr);
    window->sendCommand(102);
    ASSERT_NE(g_boards2D[1], nullptr);
    // The cloned board shows the same game 1, which is why it is allowed during a search.
    EXPECT_EQ(g_boards2D[1]->gameNumber(), 1);
    Controleur().state = CS_IDLE;
    window->sendCommand(103);
    ASSERT_NE(g_games[2], nullptr);
    ASSERT_NE(g_boards2D[2], nullptr);
    EXPECT_EQ(g_boards2D[2]->gameNumber(), 2);
}

TEST_F(BoardCommands, ClipboardPictureFollowsTheLayout) {
    window->ToggleCoordinates(); // bare board
    ASSERT_EQ(window->GetLayout(), 1);
    // 368 pixels are eight squares of 46.
    EXPECT_EQ(window->BoardPictureForClipboard().size(), QSize(368, 368));
    // Framed: the board with both 30-pixel borders of the picture.
    window->ToggleCoordinates();
    EXPECT_EQ(window->BoardPictureForClipboard().size(), QSize(428, 428));
    // Setup: two more square columns and the palette's borders.
    window->sendCommand(115);
    // Two columns of 46 and two borders of 30 add 152 to the width: 428 + 152 = 580. The height
    // does not change.
    EXPECT_EQ(window->BoardPictureForClipboard().size(), QSize(580, 428));
}

TEST_F(BoardCommands, SpacePlaysOnlyTheExpectedReplyOfThisGame) {
    CControleur& c = Controleur();
    g_games[1]->position.CoupAttenduHote = g_games[1]->LegalMoves()[0].move;
    c.state = CS_PONDER;
    // The engine ponders on another game, so the space must not play a move in this one.
    c.computedGame = 2;
    window->OnChar(' ');
    EXPECT_EQ(g_games[1]->treeRoot, nullptr);
    c.computedGame = -1;
    c.state = CS_IDLE;
    window->OnChar(' ');
    EXPECT_EQ(g_games[1]->treeRoot, nullptr);
    // Pondering on this game: the expected reply goes onto the board.
    const Coup m = g_games[1]->position.CoupAttenduHote;
    // The move was copied first, because playing it may change the expected reply held in the
    // position.
    c.state = CS_PONDER;
    c.computedGame = 1;
    window->OnChar(' ');
    c.state = CS_IDLE;
    c.computedGame = -1;
    // Squares are numbered from 21 with ten to a rank: 45 - 21 = 24 gives file 4 and rank 2, which
    // is e3.
    EXPECT_NE(g_games[1]->board[(m.to - 21) % 10][(m.to - 21) / 10], 0);
    EXPECT_EQ(g_games[1]->board[(m.from - 21) % 10][(m.from - 21) / 10], 0);
    std::string typed;
    boardCommandHooks().moveEntryChar = [&](int, char ch) { typed += ch; };
    window->OnChar('e');
    // The hook refers to the local string typed, so it must be removed before the test ends.
    boardCommandHooks().moveEntryChar = nullptr;
    EXPECT_EQ(typed, "e");
}

TEST_F(BoardCommands, OnlyCtrlWithALetterIsACommandOtherKeysAreTyped) {
    pm::testing::FakeHost services;
    std::string typed;
    boardCommandHooks().moveEntryChar = [&](int, char ch) { typed += ch; };
    auto press = [&](int key, Qt::KeyboardModifiers mods, const QString& text) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(window, &e);
    };
    press(Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    // The event's text is a small n; the capital expected below has to come from the Shift
    // modifier.
    press(Qt::Key_N, Qt::ShiftModifier, QStringLiteral("n"));
    press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    // Four characters from five keys: Escape is not passed on as typing.
    EXPECT_EQ(typed, "e\bN\r");
    EXPECT_FALSE(services.log.contains("command 40109")) << "Backspace is not Ctrl+H";
    // Ctrl+H carries the same text as Backspace, so only the key and the modifier tell the two
    // apart.
    press(Qt::Key_H, Qt::ControlModifier, QStringLiteral("\b"));
    EXPECT_TRUE(services.log.contains("command 40109"));
    EXPECT_EQ(typed, "e\bN\r");
    boardCommandHooks().moveEntryChar = nullptr;
}

} // namespace
