// The program as a first start leaves it: the real hosts and links, the game
// model and its first board, offscreen, driven as a user drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <functional>

#include "board2d/cechiquierwindow.h"
#include "board2d/cpromotiondialog.h"
#include "board2d/toolwindowshell.h"
#include "gamefiles/fengame.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/gamemodelworkspace.h"
#include "shell/chessapp.h"
#include "shell/gamefiledialogs.h"
#include "shell/mainframe.h"
#include "shell/menulayout.h"
#include "shelltestenv.h"

namespace {

// Each test starts with the whole program running and the window in slot 0 of g_boards2D showing
// game 1. SetUp asserts this, so the tests use board and game() without null checks.
class ProgramStart : public pm::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fatal failure in the base SetUp ends only that function. Without this return the next
        // lines would read the registries after a failed start.
        if (HasFatalFailure()) return;
        board = dynamic_cast<CEchiquierWindow*>(g_boards2D[0]);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->GetGame(), 1);
        ASSERT_TRUE(IsGame(1));
    }
    void TearDown() override {
        // The program closes as at a quit, so the next test starts afresh,
        // and the tests after it read the texts of no table.
        if (g_mainFrame) g_mainFrame->close();
        // Events posted by the close run here, while the texts and board hooks are still in place.
        // They are cleared after it.
        QCoreApplication::processEvents();
        g_quit = 0;
        pm::host().texts = nullptr;
        pm::boardWindowOps(false) = {};
        pm::boardWindowOps(true) = {};
        ConfigDirTest::TearDown();
    }
    CPartie& game() { return *g_games[1]; }
    // sendEvent returns once the board has handled the key, and it needs no keyboard focus, so a
    // test can look at typedMove on its next line.
    void key(int k, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        QCoreApplication::sendEvent(board, &e);
    }
    CEchiquierWindow* board = nullptr;
};

TEST_F(ProgramStart, EveryEnabledMenuItemAndButtonHasAHandler) {
    const pm::ui::CommandMap& map = g_mainFrame->commands();
    const std::set<int> ids = pm::menuLayout().commandIds();
    // An empty or badly cut layout would let the loop below pass without checking a thing, so the
    // number of ids has a floor.
    ASSERT_GT(ids.size(), 150u);
    for (int id : ids)
        if (map.state(id).enabled) {
            EXPECT_TRUE(map.hasHandler(id)) << id;
        }
    // The items as the menus and toolbars show them once their states are applied.
    int shown = 0;
    // Submenus are walked before their own entry is checked. The function is a std::function
    // because a lambda held by auto could not call itself by name.
    std::function<void(QMenu&)> walk = [&](QMenu& menu) {
        // A menu brings its items up to date on this signal. Emitting it does that without a
        // popup, and it must come before isEnabled is read.
        Q_EMIT menu.aboutToShow();
        for (QAction* a : menu.actions()) {
            if (a->menu()) walk(*a->menu());
            // An id of 0 means an action with no command, which is passed over and not counted.
            if (const int id = pm::ui::commandOf(*a); id && a->isEnabled()) {
                ++shown;
                EXPECT_TRUE(map.hasHandler(id)) << id << " " << a->text().toStdString();
            }
        }
    };
    for (QAction* top : g_mainFrame->menuBar()->actions())
        if (top->menu()) walk(*top->menu());
    EXPECT_GT(shown, 60);
    // The toolbars are not opened as menus are, so their states are applied by this call before
    // the buttons are read.
    g_mainFrame->updateToolbars();
    for (QToolBar* bar : {g_mainFrame->gameBar(), g_mainFrame->sizeBar()})
        for (QAction* a : bar->actions())
            if (const int id = pm::ui::commandOf(*a); id && a->isEnabled()) {
                EXPECT_TRUE(map.hasHandler(id)) << id;
            }
}

TEST_F(ProgramStart, APawnOnTheLastRankBecomesThePieceChosenAndThePgnSaysSo) {
    // White has a pawn on a7 and a king on e1, Black a king on e8. A rook on a8 attacks along the
    // empty eighth rank, which is where the plus sign in a8=R+ comes from.
    ASSERT_TRUE(ParseFen("4k3/P7/8/8/8/8/8/4K3 w - -", 1, 0).ok());
    // Black is a person here, so no engine reply follows and currentNode still holds the promotion
    // when it is checked.
    game().playerType[1] = PT_HUMAN;
    game().RefreshGameWindows();
    int asked = 0;
    // PlayMove does not return while the modal chooser is open. The timer is therefore set first
    // and fires inside the dialog's own event loop, where the chooser is the active modal widget.
    QTimer::singleShot(0, board, [&] {
        auto* chooser = dynamic_cast<CPromotionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        ++asked;
        // The middle of the third cell. With a cell of 40 the point is 100 across and 20 down from
        // the origin of the choices.
        const QPoint rook =
            chooser->ChoicesOrigin() + QPoint(2 * chooser->Cell() + chooser->Cell() / 2, chooser->Cell() / 2);
        chooser->OnLButtonDown(rook);
        chooser->OnLButtonUp(rook);
    });
    // Files and ranks count from 0, so this is a7 to a8.
    board->PlayMove(0, 6, 0, 7);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(game().board[0][7], 4) << "a white rook on a8";
    ASSERT_NE(game().currentNode, nullptr);
    EXPECT_EQ(game().currentNode->text, "a8=R+");
    std::string pgn;
    WritePgnGame(game(), game().header, pgn, PGN_ALL_TAGS, true, true, true);
    EXPECT_NE(pgn.find("a8=R+"), std::string::npos) << pgn;
}

TEST_F(ProgramStart, BackspaceCorrectsATypedMove) {
    game().playerType[1] = PT_HUMAN;
    key(Qt::Key_E, QStringLiteral("e"));
    key(Qt::Key_2, QStringLiteral("2"));
    // The board adds the dash itself once the start square is complete.
    EXPECT_EQ(game().typedMove, "e2-");
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    // One Backspace takes away the digit and the dash that came with it, so "e2-" goes back to
    // "e".
    EXPECT_EQ(game().typedMove, "e");
    key(Qt::Key_2, QStringLiteral("2"));
    key(Qt::Key_E, QStringLiteral("e"));
    key(Qt::Key_4, QStringLiteral("4"));
    // The index of the last half-move played, counted from 0: 0 means one move has been made.
    EXPECT_EQ(game().position.DemiCoupCourant, 0) << "e2-e4 played";
    EXPECT_EQ(game().board[4][3], 1);
}

TEST_F(ProgramStart, CopyChessboardPutsTheBoardAsShownOnTheClipboard) {
    // An image left from earlier could otherwise pass for the copied one.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(g_mainFrame->commands().state(ID_COPY_BOARD_2D).enabled);
    g_mainFrame->commands().dispatch(ID_COPY_BOARD_2D);
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), board->size());
    // The squares and men as the window shows them (it adds the names and marks).
    int x = 0, y = 0;
    board->GetBoardOrigin(x, y);
    const QRect squares(x, y, 8 * board->SquareWidth(), 8 * board->SquareWidth());
    // QImage compares formats as well as pixels, so both sides are brought to RGB32 first.
    EXPECT_EQ(copied.copy(squares).convertToFormat(QImage::Format_RGB32),
              board->Surface().copy(squares).convertToFormat(QImage::Format_RGB32));
}

TEST_F(ProgramStart, SetupHeaderOfThePgnMoveListEditsTheGamesTags) {
    // A reference to the program's own hook: assigning to it replaces the dialog that
    // editPgnHeader opens.
    auto& dialog = pm::gameFileDialogs().pgnHeader;
    int mode = 0;
    dialog = [&](PgnHeader& h, PgnTagOptions&, int m) {
        mode = m;
        SetPgnField(h.Event, "Club");
        return true;
    };
    ASSERT_TRUE(toolWindowShell().editPgnHeader);
    EXPECT_TRUE(toolWindowShell().editPgnHeader(1));
    EXPECT_EQ(mode, 2);
    EXPECT_STREQ(game().header.Event, "Club");
    // This dialog changes the header it is given and then reports Cancel, so the check below fails
    // if those edits reach the game.
    dialog = [](PgnHeader& h, PgnTagOptions&, int) {
        SetPgnField(h.Event, "Cancelled");
        return false;
    };
    EXPECT_FALSE(toolWindowShell().editPgnHeader(1));
    EXPECT_STREQ(game().header.Event, "Club") << "Cancel keeps the tags";
}

} // namespace
