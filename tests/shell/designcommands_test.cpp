// The Design menu: the looks of the 2D and 3D boards and the display and
// input options, on the real boards of a first start and on fakes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "board2d/board2dwindows.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/sharedpictures.h"
#include "gameframe.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/registries.h"
#include "platform/gdi/devicecontext.h"
#include "platform/profile/profilefile.h"
#include "shell/gamemodelworkspace.h"
#include "shell/boarddesignops.h"
#include "shell/chessapp.h"
#include "shell/lookselection.h"
#include "shell/settings.h"

namespace {

// Each look comes in three sizes with neighbouring indices, in the order big, medium, small after
// the first letter of the extension. Staunton's small set is 5 and its medium set 4; ANIMAUX has
// 27 for big and 28 for medium.
TEST(LookTable, CommandsGiveTheSetFilesAndIndex) {
    struct Case {
        int command;
        const char *board, *pieces;
        int index;
    };
    const Case cases[] = {
        {40003, "pro.bec", "pro.bpi", 0},          {40008, "Staunton.sec", "Staunton.spi", 5},
        {40037, "inca.mec", "inca.mpi", 7},        {40032, "HEROIC.sec", "HEROIC.spi", 26},
        {40027, "ANIMAUX.bec", "ANIMAUX.bpi", 27}, {40044, "modern.sec", "modern.spi", 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        pm::LookFiles2D files;
        ASSERT_TRUE(pm::lookFilesOf2D(c.command, files));
        EXPECT_EQ(files.boardFile, c.board);
        EXPECT_EQ(files.piecesFile, c.pieces);
        EXPECT_EQ(files.setIndex, c.index);
    }
    pm::LookFiles2D none;
    EXPECT_FALSE(pm::lookFilesOf2D(40045, none));
    // The command numbers of the 2D looks are not one unbroken range, so a number between two of
    // them has to be refused too.
    EXPECT_FALSE(pm::lookFilesOf2D(40010, none)) << "a 3D design";
}

// The stem must match in upper and lower case, but the extension need not: Staunton.MPI is found
// and heroic.sec is not. The first letter of the extension picks the size, so an unknown one such
// as in pro.xec gives -1, as does a missing extension.
TEST(LookTable, FilesNameTheirSetOnlyWithTheStemAsListed) {
    const std::pair<const char*, int> cases[] = {
        {"HEROIC.sec", 26}, {"Staunton.MPI", 4}, {"GUERRE.bpi", 30}, {"heroic.sec", -1},
        {"pro.xec", -1},    {"pro", -1},         {"other.mec", -1},
    };
    for (auto [file, index] : cases) EXPECT_EQ(pm::setIndexOfFile(file), index) << file;
}

// The program of a first start, its real board in slot 0 on game 1.
class DesignOnProgram : public pm::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // asked for here before the program's boards are used.
        if (HasFatalFailure()) return;
        // Tests hold Shift down by setting the flag. The lambda keeps a pointer to this fixture,
        // which is why TearDown removes it.
        pm::setKeyStateProvider([this](pm::Key k) { return k == pm::Key::Shift && shift; });
        ASSERT_NE(board(0), nullptr);
    }
    void TearDown() override {
        pm::setKeyStateProvider({});
        ProgramTest::TearDown();
    }
    // Gives null for an empty slot and for a board of another class, so callers check the result
    // before using it.
    CEchiquierWindow* board(int slot) { return dynamic_cast<CEchiquierWindow*>(g_boards2D[slot]); }
    void run(int command) { g_mainFrame->commands().dispatch(command); }
    pm::ui::CommandState state(int command) { return g_mainFrame->commands().state(command); }
    // Goes through the commands of all the 2D sets, so comparing the result with a list of one
    // proves that no other look is marked.
    std::vector<int> checkedLooks() {
        std::vector<int> checked;
        for (const pm::BoardSet2D& set : pm::boardSets2D())
            for (int c : set.commands)
                if (state(c).checked) checked.push_back(c);
        return checked;
    }
    // A second board in slot 1 on a game of its own, the first one current again.
    CEchiquierWindow* secondBoard() {
        g_mainFrame->NewBoard2D("", "", 1);
        // Attaching slot 0 again with its own game and set index changes nothing about that board
        // except that it becomes the current one.
        AttachBoard2D(0, board(0)->GetGame(), board(0)->GetBoardSetIndex());
        return board(1);
    }
    bool shift = false;
};

TEST_F(DesignOnProgram, ALookLoadsItsFilesOnTheActiveBoardAndChecksItselfOnly) {
    struct Case {
        int command;
        const char *board, *pieces;
        int index, square;
    };
    // The sizes go small, big, medium, with squares of 30, 60 and 46 pixels, so each step has to
    // change look and size together.
    const Case cases[] = {
        {40032, "HEROIC.sec", "HEROIC.spi", 26, 30},
        {40003, "pro.bec", "pro.bpi", 0, 60},
        {40028, "ANIMAUX.mec", "ANIMAUX.mpi", 28, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command);
        CEchiquierWindow* w = board(0);
        EXPECT_EQ(w->BoardFile(), c.board);
        EXPECT_EQ(w->PiecesFile(), c.pieces);
        EXPECT_EQ(w->GetBoardSetIndex(), c.index);
        EXPECT_EQ(w->GetPiecesSetIndex(), c.index);
        EXPECT_EQ(w->SquareWidth(), c.square);
        EXPECT_EQ(checkedLooks(), std::vector<int>{c.command});
    }
    EXPECT_EQ(CountGames(), 1) << "no board or game was added";
}

TEST_F(DesignOnProgram, WithNoBoardALookOpensANewBoardInThatLookAndTheMarksStay) {
    run(40031);
    EXPECT_EQ(checkedLooks(), std::vector<int>{40031});
    // Deleting the board and clearing the current slot leaves the command without a board to act
    // on.
    DeleteBoard2D(0);
    g_current2D = -1;
    EXPECT_EQ(checkedLooks(), std::vector<int>{40031}) << "the marks last shown are kept";
    run(40040);
    CEchiquierWindow* w = nullptr;
    // The test does not rely on which slot the new board gets and takes the first one in use.
    for (int i = 0; i < kBoardSlots && !w; ++i) w = board(i);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BoardFile(), "GUERRE.mec");
    EXPECT_EQ(w->PiecesFile(), "GUERRE.mpi");
    EXPECT_EQ(w->GetBoardSetIndex(), 31);
    EXPECT_TRUE(IsGame(w->GetGame()));
    // A value of -1 means that no half-move has been played yet.
    EXPECT_EQ(g_games[w->GetGame()]->position.DemiCoupCourant, -1) << "on a new game";
    EXPECT_EQ(checkedLooks(), std::vector<int>{40040});
}

TEST_F(DesignOnProgram, ALookAndATurnComeBackWithTheBoardAfterARestart) {
    run(40032);
    run(40011);
    // Closing the frame saves the boards. The pending events are then handled and the quit flag is
    // cleared, so that InitInstance can start the program again inside the same process.
    g_mainFrame->close();
    QCoreApplication::processEvents();
    g_quit = 0;
    auto* app = static_cast<CChessApp*>(QCoreApplication::instance());
    ASSERT_TRUE(app->InitInstance());
    g_mainFrame->closePauseMs = 0;
    CEchiquierWindow* w = nullptr;
    for (int i = 0; i < kBoardSlots && !w; ++i) w = board(i);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BoardFile(), "HEROIC.sec");
    EXPECT_EQ(w->PiecesFile(), "HEROIC.spi");
    // The turn by 40011 has to be stored next to the file names, as the look alone would bring the
    // board back unturned.
    EXPECT_TRUE(w->IsFlipped());
    EXPECT_EQ(w->GetBoardSetIndex(), 26);
    g_current2D = w->GetSlot(); // as its activation makes it on a desktop
    EXPECT_EQ(checkedLooks(), std::vector<int>{40032});
}

// With Shift the current board is toggled and the others take over its new direction; they are not
// toggled themselves. Here the first board goes from unturned to turned, and the second one,
// turned before, stays as it is.
TEST_F(DesignOnProgram, RotateWithShiftTurnsEveryBoardAwayFromTheCurrentOne) {
    CEchiquierWindow* other = secondBoard();
    ASSERT_NE(other, nullptr);
    other->FlipBoard();
    ASSERT_FALSE(board(0)->IsFlipped());
    shift = true;
    run(40011);
    EXPECT_TRUE(board(0)->IsFlipped());
    EXPECT_TRUE(other->IsFlipped()) << "it was turned already and stays so";
    EXPECT_TRUE(state(40011).checked);
    shift = false;
    run(40011);
    EXPECT_FALSE(board(0)->IsFlipped());
    EXPECT_TRUE(other->IsFlipped()) << "without Shift only the current board turns";
}

// Unlike the rotation, Shift here toggles each board by itself, so layouts 0 and 1 become 1 and 0.
// The menu mark follows the current board. Layout 2 belongs to the position setup and is left out.
TEST_F(DesignOnProgram, CoordinatesWithShiftToggleEachBoardFromItsOwnLayout) {
    CEchiquierWindow* other = secondBoard();
    ASSERT_NE(other, nullptr);
    other->ToggleCoordinates();
    ASSERT_EQ(board(0)->GetLayout(), 0);
    ASSERT_EQ(other->GetLayout(), 1);
    shift = true;
    run(40012);
    EXPECT_EQ(board(0)->GetLayout(), 1);
    EXPECT_EQ(other->GetLayout(), 0);
    EXPECT_FALSE(state(40012).checked) << "the current board is bare";
    // A board being set up keeps its layout.
    other->OnPositionSetup();
    ASSERT_EQ(other->GetLayout(), 2);
    // The first board goes back from 1 to 0, while the second one keeps its setup layout.
    run(40012);
    EXPECT_EQ(board(0)->GetLayout(), 0);
    EXPECT_EQ(other->GetLayout(), 2);
    shift = false;
    run(40012);
    EXPECT_EQ(board(0)->GetLayout(), 1);
}

TEST_F(DesignOnProgram, SizesActOnTheCurrentBoardOrWithShiftOnAll) {
    CEchiquierWindow* other = secondBoard();
    ASSERT_NE(other, nullptr);
    run(40132); // the big toolbar
    // The size commands keep the look and change the size: 40147 gives squares of 60 pixels and
    // 40149 squares of 30.
    run(40147);
    EXPECT_EQ(board(0)->SquareWidth(), 60);
    EXPECT_EQ(board(0)->BoardFile(), "pro.bec");
    EXPECT_NE(other->SquareWidth(), 60);
    EXPECT_TRUE(state(40147).checked);
    EXPECT_FALSE(state(40148).checked);
    shift = true;
    run(40149);
    EXPECT_EQ(board(0)->SquareWidth(), 30);
    EXPECT_EQ(other->SquareWidth(), 30);
    // The look is still pro, whose big set is 0, so its small set is 2.
    EXPECT_EQ(board(0)->GetBoardSetIndex(), 2);
    // The size buttons show the current board's size.
    for (QAction* a : g_mainFrame->sizeBar()->actions())
        EXPECT_EQ(a->isChecked(), pm::ui::commandOf(*a) == 40149) << pm::ui::commandOf(*a);
    // The size bar has to follow the big toolbar option chosen at the start of the test.
    EXPECT_EQ(g_mainFrame->sizeBar()->iconSize(), QSize(32, 32));
    // Without a current 2D board there is nothing to resize or to give coordinates, so these items
    // are greyed.
    g_current2D = -1;
    EXPECT_FALSE(state(40147).enabled);
    EXPECT_FALSE(state(40012).enabled);
}

TEST_F(DesignOnProgram, AnimationDropsAPieceHeldOnAnyBoard) {
    CEchiquierWindow* w = board(0);
    int x = 0, y = 0;
    w->GetBoardOrigin(x, y);
    const int s = w->SquareWidth();
    // Aims at the middle of a square. File e is column 4 and the second rank is row 6 from the
    // top, so with squares of 60 pixels the click is 270 to the right of the board's origin and
    // 390 below it.
    w->OnLButtonDown(QPoint(x + 4 * s + s / 2, y + 6 * s + s / 2)); // e2
    ASSERT_TRUE(w->IsPicked());
    run(40195);
    EXPECT_FALSE(w->IsPicked());
    EXPECT_EQ(pm::settings().animation, 0);
    // The held piece goes back without counting as a move, so the game is still at its start.
    EXPECT_EQ(g_games[1]->position.DemiCoupCourant, -1) << "no move was played";
}

TEST_F(DesignOnProgram, TheOptionsAreCheckedAsSetAndSurviveARestart) {
    // The stored value and the mark are listed apart because they need not agree: 40094 stores 0
    // and is then checked, while 40223 stores 1 and is then unchecked.
    struct Case {
        int command;
        const char* key;
        const char* value; // in the settings file after the choice
        bool checked;      // the item's mark after it
    };
    // A first start: sound effects from waves, video, autorun, the last-move
    // marks, beginner's marks, pieces taken by the base and animation on.
    const Case cases[] = {
        {40094, "Sound", "0", true},         {40276, "Video", "0", false},
        {40281, "Autorun", "0", false},      {40097, "Synchro", "1", true},
        {40099, "Indicator move", "0", false}, {40100, "Novice move", "0", false},
        {40191, "move", "0", false},         {40195, "Animation", "0", false},
        {40223, "Hand cursor", "1", false},  {40284, "Notation", "3", true},
        {40132, "Big toolbar", "1", true},   {40291, "Software rendering", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(state(c.command).enabled);
        // The mark must be the opposite beforehand; otherwise a command that does nothing could
        // pass.
        EXPECT_NE(state(c.command).checked, c.checked);
        run(c.command);
        EXPECT_EQ(state(c.command).checked, c.checked);
    }
    // Item 40284 stands for notation 3, the number that is also written to the file.
    EXPECT_EQ(g_notation, 3);
    EXPECT_TRUE(state(40222).checked) << "Hand and Mouse switch the one setting";
    EXPECT_FALSE(state(40096).checked);
    EXPECT_FALSE(state(40292).checked);
    // The file is read after the frame has closed, when the choices have been written out.
    g_mainFrame->close();
    for (const Case& c : cases)
        EXPECT_EQ(pm::profile::getString(path("pm200def.env"), "Design", c.key, "<none>"), c.value) << c.key;
    // Puts the defaults back into memory first, so that the toolbar and cursor values checked
    // below can come from the file alone.
    pm::settings() = pm::Settings();
    LoadSettings("");
    EXPECT_EQ(pm::settings().bigToolbar, 1);
    EXPECT_EQ(pm::settings().handCursor, 1);
    EXPECT_EQ(g_indicatorMove, 0);
}

TEST_F(DesignOnProgram, DoubleBufferGoesAndComesBackAsLargeAsTheScreen) {
    ASSERT_NE(OffscreenBitmap, nullptr);
    EXPECT_TRUE(state(40150).checked);
    // The command is a switch: the first call frees the shared bitmap, and the second one makes it
    // anew.
    run(40150);
    EXPECT_EQ(OffscreenBitmap, nullptr);
    EXPECT_FALSE(state(40150).checked);
    board(0)->redrawAll(); // drawn straight onto the window
    run(40150);
    ASSERT_NE(OffscreenBitmap, nullptr);
    EXPECT_EQ(OffscreenBitmap->size(), QGuiApplication::primaryScreen()->geometry().size());
}

// The frame over fake boards, for the 3D looks and device switches that
// offscreen windows cannot show.
class DesignOnFakes : public pm::testing::GameFrame {
protected:
    void SetUp() override {
        GameFrame::SetUp();
        // Shift and Ctrl each follow a flag of the test, so a case can hold either key without
        // real input.
        pm::setKeyStateProvider([this](pm::Key k) { return (k == pm::Key::Shift && shift) || (k == pm::Key::Control && ctrl); });
    }
    void TearDown() override {
        // The design hooks, the screen override, the settings and the monitor flag are shared by
        // the whole program and would otherwise leak into the next test.
        pm::board2DDesignOps() = {};
        pm::board3DDesignOps() = {};
        pm::gdi::clearScreenOverride();
        pm::settings() = pm::Settings();
        g_monitor = 0;
        GameFrame::TearDown();
    }
    // Fake 3D boards in the given slots on game 1.
    void boards3D(std::initializer_list<int> at) {
        for (int slot : at) {
            // The fixture's list owns the fake boards, and the slot table gets plain pointers to
            // them.
            boards.push_back(std::make_unique<pm::testing::FakeBoard>(host.log, true, 1, "3d" + std::to_string(slot)));
            g_boards3D[slot] = boards.back().get();
        }
    }
    bool ctrl = false;
};

// The designs need at least 8 bits of colour and the 3D option. Ctrl replaces both conditions, so
// even 4 bits with 3D off is enabled, but nothing helps while the monitor flag is set.
TEST_F(DesignOnFakes, ThreeDLooksNeedColoursAndThreeDOrCtrlAndNoMonitor) {
    struct Case {
        int depth;
        bool enable3D, ctrl, monitor, enabled;
    };
    const Case cases[] = {
        {32, true, false, false, true},  {32, false, false, false, false}, {32, false, true, false, true},
        {8, true, false, false, true},   {4, true, false, false, false},   {4, false, true, false, true},
        {32, true, false, true, false},  {32, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.enable3D << c.ctrl << c.monitor);
        pm::gdi::setScreenOverride(c.depth, 1280);
        pm::settings().enable3D = c.enable3D;
        ctrl = c.ctrl;
        g_monitor = c.monitor;
        // Both variants of each design, plain and mapped, must follow the same rule.
        for (const pm::Design3D& d : pm::designs3D()) {
            EXPECT_EQ(frame->commands().state(d.plainCommand).enabled, c.enabled) << d.plainCommand;
            EXPECT_EQ(frame->commands().state(d.mappedCommand).enabled, c.enabled) << d.mappedCommand;
        }
    }
}

// Here Ctrl replaces the 3D option but not the colour depth: 4 bits stay greyed even with Ctrl
// held, in contrast to the designs above.
TEST_F(DesignOnFakes, TheThreeDToolWindowsNeedEightBitsAndThreeDOrCtrl) {
    using T = pm::ToolWindow;
    // An empty function is enough, as the items ask whether the window can be opened and nothing
    // is opened here.
    for (T kind : {T::Captured3D, T::Clock3D, T::Captured2D}) pm::toolWindowHooks(kind).open = [] {};
    struct Case {
        int depth;
        bool enable3D, ctrl, enabled;
    };
    const Case cases[] = {{32, true, false, true}, {32, false, false, false}, {32, false, true, true},
                          {8, true, false, true},  {4, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.enable3D << c.ctrl);
        pm::gdi::setScreenOverride(c.depth, 1280);
        pm::settings().enable3D = c.enable3D;
        ctrl = c.ctrl;
        EXPECT_EQ(frame->commands().state(40259).enabled, c.enabled);
        EXPECT_EQ(frame->commands().state(40262).enabled, c.enabled);
        EXPECT_TRUE(frame->commands().state(40064).enabled) << "the 2D window needs a game only";
    }
    // Clearing the registries takes the game away, which greys even the 2D window's item.
    ResetRegistries();
    EXPECT_FALSE(frame->commands().state(40064).enabled);
    for (T kind : {T::Captured3D, T::Clock3D, T::Captured2D}) pm::toolWindowHooks(kind) = {};
    EXPECT_FALSE(frame->commands().state(40262).enabled) << "without its window's code";
}

TEST_F(DesignOnFakes, AThreeDDesignDressesTheActiveBoardOrOpensOne) {
    // With no 3D board current, the design must open a window in slot 0, passing its name, its
    // mesh file and type 2 for mapped.
    frame->commands().dispatch(40245); // Inca, mapped
    EXPECT_TRUE(workspace.called("window 3D 0 [INCA|INCA.X] 2")) << workspace.calls.front();
    std::vector<std::string> applied;
    pm::board3DDesignOps().applyDesign = [&](int slot, const std::string& name, const std::string& mesh, int type) {
        applied.push_back(std::to_string(slot) + " " + name + " " + mesh + " " + std::to_string(type));
    };
    boards3D({3});
    g_current3D = 3;
    // Drops the window call of the first part, so that the check at the end covers the two
    // dispatches below and nothing earlier.
    workspace.calls.clear();
    frame->commands().dispatch(40240); // Ra, without mapping
    frame->commands().dispatch(40244); // Staunton I, mapped
    // The last number is the type, 1 for plain and 2 for mapped. Both designs go to slot 3, the
    // current board.
    EXPECT_EQ(applied, (std::vector<std::string>{"3 RA RA.X 1", "3 STAUN1 STAUNTO1.X 2"}));
    EXPECT_TRUE(workspace.calls.empty()) << "no new board";
}

TEST_F(DesignOnFakes, ARenderingSwitchOneWindowCannotTakePutsAllBack) {
    boards3D({0, 1, 2});
    std::vector<int> resets;
    int failing = 1;
    // Refuses the slot named in failing, which is captured by reference so that the test can
    // change it between the two runs.
    pm::board3DDesignOps().resetDevice = [&](int slot) {
        resets.push_back(slot);
        return slot != failing;
    };
    pm::settings().softwareRendering = 1;
    frame->commands().dispatch(40291);
    // Slot 0 takes the new mode and slot 1 refuses, so the switch stops before slot 2. The old
    // setting returns and all three windows are reset to it, which gives 0, 1 and then 0, 1, 2.
    EXPECT_EQ(resets, (std::vector<int>{0, 1, 0, 1, 2}));
    EXPECT_EQ(pm::settings().softwareRendering, 1);
    EXPECT_TRUE(frame->commands().state(40292).checked);
    failing = -1;
    resets.clear();
    frame->commands().dispatch(40291);
    // With no refusal one pass over the windows is enough, and the new setting stays.
    EXPECT_EQ(resets, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pm::settings().softwareRendering, 0);
    EXPECT_TRUE(frame->commands().state(40291).checked);
}

TEST_F(DesignOnFakes, WithOnlyThreeDBoardsRotateActsAndTheTwoDItemsAreGreyed) {
    std::vector<int> turned;
    pm::board3DDesignOps().rotate = [&](int slot) { turned.push_back(slot); };
    boards3D({0, 4});
    g_current2D = -1;
    g_current3D = 4;
    // These items act on 2D boards alone, so the current 3D board does not enable them.
    for (int id : {40147, 40148, 40149, 40012}) EXPECT_FALSE(frame->commands().state(id).enabled) << id;
    EXPECT_TRUE(frame->commands().state(40011).enabled);
    frame->commands().dispatch(40011);
    shift = true;
    frame->commands().dispatch(40011);
    // The first dispatch turns the current board in slot 4. The second, with Shift held, goes
    // through both boards in slot order and adds 0 and 4.
    EXPECT_EQ(turned, (std::vector<int>{4, 0, 4}));
}

TEST_F(DesignOnFakes, NotationNeedsAGameAndRefreshesTheMoveListOnly) {
    // The move list has to report that it exists, so that its refresh can show up in the log.
    pm::toolWindowHooks(pm::ToolWindow::MoveList).exists = [] { return true; };
    frame->commands().dispatch(40101);
    EXPECT_EQ(g_notation, 1);
    EXPECT_TRUE(frame->commands().state(40101).checked);
    EXPECT_FALSE(frame->commands().state(40102).checked);
    EXPECT_TRUE(host.log.contains("move list 1"));
    // The notation changes how moves are written and not which are legal, so the legal moves must
    // not be worked out again.
    EXPECT_FALSE(host.log.contains("legal moves 1"));
    pm::toolWindowHooks(pm::ToolWindow::MoveList) = {};
    // Without a game there are no moves to write, so the notation items are greyed.
    ResetRegistries();
    EXPECT_FALSE(frame->commands().state(40101).enabled);
}

} // namespace
