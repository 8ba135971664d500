/*
 * Drives a real main frame offscreen against fakes: a workspace that records its calls, an engine
 * link that records requests, scripted message boxes and a desktop hook that opens nothing. The
 * fixture installs them in SetUp and takes the hooks out again in TearDown. A test builds the
 * frame with make(), usually runs the start sequence with OnCreate(), acts through a handler or
 * the command table, then reads the recorded calls, the messages or the settings file in the
 * test's folder. What the start reads, such as a key in pm200def.env or a held Shift, has to be
 * set before OnCreate().
 */
#include "shell/mainframe.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <filesystem>

#include "fakeworkspace.h"
#include "platform/core/keystate.h"
#include "platform/core/paths.h"
#include "platform/fs/datafilesearch.h"
#include "platform/profile/profilefile.h"
#include "platform/ui/desktop.h"
#include "platform/ui/eventpump.h"
#include "platform/ui/messagebox.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/tickclock.h"
#include "platform/video/videoplayer.h"
#include "shell/cmoviewindow.h"
#include "shell/enginelink.h"
#include "shell/menulayout.h"
#include "shell/profileops.h"
#include "shell/splashwindow.h"
#include "shell/texts.h"
#include "shelltestenv.h"
#include "tests/support/fakehost.h"

namespace {

// Keeps the posted requests in order as pairs of code and parameter, so comparing the whole list
// also shows that nothing else was sent.
class RecordingEngine : public pm::EngineLink {
public:
    // 0 is the idle engine. A test sets 1 or 3 before an action to send the frame down its busy
    // path, and goes back to 0 to let it finish.
    int state = 0;
    std::vector<std::pair<int, int>> requests;
    int aborts = 0, clears = 0;
    int controllerState() const override { return state; }
    void postEngineRequest(int code, int parameter) override { requests.emplace_back(code, parameter); }
    void setAbort() override { ++aborts; }
    void clearQueue() override { ++clears; }
};

// GoogleTest builds a new fixture object for each test, so the fakes, key flags and lists start
// fresh. What lives outside the object, the hooks and the g_ variables, has to be set back by
// hand.
class Frame : public pm::testing::ConfigDirTest {
protected:
    void SetUp() override {
        ConfigDirTest::SetUp();
        auto menus = pm::loadMenuLayout(std::string(PM_SHARE_DIR) + "/menus.tsv");
        ASSERT_TRUE(menus.ok()) << menus.error();
        // The copy must come before install is changed on the next line; taken later, TearDown
        // would hand the test's own folder on to the following tests.
        roots = pm::dataRoots();
        pm::dataRoots().install = PM_SHARE_DIR;
        pm::setEngineLink(&engine);
        // The flags are read at each query, so a test may change them after the frame exists. Any
        // key other than Shift gets the answer of ctrl.
        pm::setKeyStateProvider([this](pm::Key k) { return k == pm::Key::Shift ? shift : ctrl; });
        // An entry is the kind, a blank and the path, such as "page" followed by the help file.
        // Returning true tells the frame that the desktop opened it.
        pm::ui::setDesktopHook([this](const std::string& kind, const std::string& path) {
            desktop.push_back(kind + " " + path);
            return true;
        });
        g_quit = 0;
        CSplashWindow::EnableSplash(false);
    }
    void TearDown() override {
        // The frame goes first, while the engine link, the key provider and the hooks it may still
        // reach are in place. If it has already been destroyed the pointer is null, and deleting
        // null does nothing.
        delete frame.data();
        pm::setEngineLink(nullptr);
        pm::setKeyStateProvider({});
        pm::ui::setDesktopHook({});
        // These hooks hold lambdas that refer to locals of a test. Emptying them here also covers
        // a test that left early at a failed ASSERT, before its own clean-up.
        for (const pm::ToolWindowInfo& info : pm::toolWindowTable()) pm::toolWindowHooks(info.kind) = {};
        g_quit = 0;
        // Some tests point the data folders elsewhere: later tests find them as the program set them.
        pm::dataRoots() = roots;
        ConfigDirTest::TearDown();
    }
    pm::DataRoots roots;
    // Builds the frame but does not run OnCreate(), so a test can look at it before the start. An
    // earlier frame is not deleted here: a test that starts twice deletes it first, or the pointer
    // to it would be lost. Zero pauses keep creating and closing from waiting.
    CMainFrame& make(bool withWorkspace = true) {
        frame = new CMainFrame(withWorkspace ? &workspace : nullptr);
        frame->createPauseMs = 0;
        frame->closePauseMs = 0;
        return *frame;
    }
    std::string settingsValue(const char* section, const char* key) const {
        return pm::profile::getString(path("pm200def.env"), section, key, "<none>");
    }
    bool menuHas(const std::vector<pm::ui::MenuEntry>& m, int id) const { return pm::ui::findCommand(m, id); }

    pm::testing::FakeHost host;
    pm::ui::ScriptedMessages messages;
    pm::testing::FakeWorkspace workspace;
    RecordingEngine engine;
    // Turns null by itself when the frame is destroyed, which lets a test tell a frame that was
    // merely closed from one that is gone.
    QPointer<CMainFrame> frame;
    bool shift = false, ctrl = false;
    std::vector<std::string> desktop;
};

// Only an exact match keeps its width: 1366 lies between the listed 1280 and 1600 but gets 640,
// not the nearest entry, and 1920, above the largest, gets 640 as well.
TEST(FrameWidth, ScreenWidthsOfTheListKeepTheirWidthOthersGet640) {
    const std::pair<int, int> cases[] = {{640, 640},   {800, 800},   {1024, 1024}, {1152, 1152}, {1280, 1280},
                                         {1600, 1600}, {1366, 640},  {1920, 640},  {0, 640}};
    for (auto [screen, width] : cases) EXPECT_EQ(DefaultFrameWidth(screen), width) << screen;
}

TEST_F(Frame, FirstStartTakesTheTopStripAndShowsItsGameIn2DAndIn3D) {
    CMainFrame& f = make();
    // There is no settings file before the start; the version read at the end shows that one has
    // been written by then.
    EXPECT_FALSE(f.settingsFilePresent());
    f.OnCreate();
    f.show();
    QCoreApplication::processEvents();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(f.frameGeometry().topLeft(), QPoint(0, 0)) << "the title bar is on the screen";
    // The strip's width, its frame included, never beyond the screen.
    const int areaWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    EXPECT_EQ(f.frameGeometry().width(), std::min(DefaultFrameWidth(screenWidth), areaWidth));
    EXPECT_EQ(f.height(), kFrameHeight);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pellomar II"));
    // The brackets hold the two file names given to the board, both empty here. A single "game"
    // entry shows that the 3D board is attached to the game made for the 2D board; the last number
    // is 1 for the 2D board and -1 for the 3D one.
    EXPECT_EQ(workspace.calls,
              (std::vector<std::string>{"window 2D 0 [|] 1", "game 1", "attach 2D 0 game 1 set 1",
                                        "window 3D 0 [|] -1", "attach 3D 0 game 1 set -1"}));
    EXPECT_EQ(settingsValue("Design", "Version"), "2.03");
}

// The two keys pull in opposite directions: Shift suppresses a 3D board that a plain start would
// open, and Ctrl opens one that the stored setting turns off. The 2D board is there under Shift
// too.
TEST_F(Frame, ShiftAtStartKeepsTheThreeDBoardClosedAndCtrlOpensIt) {
    shift = true;
    make().OnCreate();
    EXPECT_EQ(workspace.countBoards(true), 0);
    EXPECT_EQ(workspace.countBoards(false), 1);
    delete frame.data();

    shift = false;
    ctrl = true;
    // Emptied in place so that the second count starts from zero. The first frame had to be
    // deleted before this, as it was given the address of this same object.
    workspace = pm::testing::FakeWorkspace();
    // The stored setting now asks for no 3D board, so the one that appears is due to Ctrl.
    pm::profile::writeString(path("pm200def.env"), "Design", "Enable 3D", "0");
    make().OnCreate();
    EXPECT_EQ(workspace.countBoards(true), 1);
}

TEST_F(Frame, RestoredBoardsTakeThePlaceOfTheFirstBoard) {
    // A second workspace plays the previous session: one game and a 2D board in slot 3, written to
    // the settings file before the frame is built.
    pm::testing::FakeWorkspace before;
    before.games = {{1, "g"}};
    pm::SessionBoard b;
    b.slot = 3;
    b.game = 1;
    before.boards2D = {b};
    LoadSettings("");
    pm::SaveGameInfos(before, "pm200def.env");
    workspace.stored = {{"g"}};
    CMainFrame& f = make();
    ASSERT_TRUE(f.settingsFilePresent());
    f.OnCreate();
    // One call is the whole start: the stored board is opened for game 1, and neither the default
    // 2D window with its new game nor a 3D board follows, as they would at a first start.
    EXPECT_EQ(workspace.calls, (std::vector<std::string>{"open 2D 1"}));
}

TEST_F(Frame, FullTablesAreReportedAndLeaveNothingHalfMade) {
    CMainFrame& f = make();
    // With no board slot left the request stops before a window is made, so the workspace sees no
    // call at all.
    workspace.boardSlotsLeft = 0;
    f.NewBoard2D("", "", 1);
    f.NewBoard3D("", "", 2);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Maks. liczba szachownic: 40 ");
    EXPECT_EQ(messages.shown[0].caption, "Pellomar II");
    EXPECT_TRUE(workspace.calls.empty());

    workspace.boardSlotsLeft = 40;
    // A missing game slot shows up later, once the board window exists. The board therefore has to
    // be taken away again, which is the "delete 2D 0" expected below.
    workspace.gameSlotsLeft = 0;
    f.NewBoard2D("pro.mec", "pro.mpi", 4);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, "Maksymalna liczba partii: 20");
    EXPECT_EQ(workspace.calls, (std::vector<std::string>{"window 2D 0 [pro.mec|pro.mpi] 4", "delete 2D 0"}));
    EXPECT_EQ(workspace.countBoards(false), 0);
}

TEST_F(Frame, QuitWithShiftOnlySavesThePreferences) {
    CMainFrame& f = make();
    f.OnCreate();
    // The start may have written the version already. With the file removed, the value read back
    // can only come from the save under test.
    std::filesystem::remove(path("pm200def.env"));
    shift = true;
    f.commands().dispatch(ID_QUIT);
    EXPECT_EQ(settingsValue("Design", "Version"), "2.03");
    EXPECT_FALSE(frame.isNull());
    EXPECT_EQ(g_quit, 0);
    EXPECT_FALSE(workspace.called("delete all"));
}

TEST_F(Frame, QuitWhileTheEngineComputesLeavesThroughTheController) {
    CMainFrame& f = make();
    f.OnCreate();
    // With the engine busy, OnQuit() does not close the frame. It saves, raises g_quit and posts
    // request 3, and the boards and games stay until the search is over.
    engine.state = 1;
    std::filesystem::remove(path("pm200def.env"));
    f.OnQuit();
    EXPECT_EQ(settingsValue("Design", "Version"), "2.03") << "saved first";
    EXPECT_EQ(g_quit, 1);
    EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_FALSE(frame.isNull()) << "the frame closes once the search has returned";
    EXPECT_FALSE(workspace.called("delete all"));
    // The controller's close afterwards plays no sound with the freed effects.
    engine.state = 0;
    f.close();
    EXPECT_FALSE(host.log.contains("sound 9"));
}

// The complete way out with an idle engine: sound, placement and games saved, boards and games
// freed, g_quit raised, and the engine told to stop by one abort, one cleared queue and request 3.
TEST_F(Frame, ClosingTheWindowSavesEverythingAndFreesBoardsAndGames) {
    CMainFrame& f = make();
    f.OnCreate();
    f.close();
    EXPECT_TRUE(host.log.contains("sound 9"));
    EXPECT_TRUE(workspace.called("delete all"));
    EXPECT_NE(settingsValue("Windows placement", "Main window"), "<none>");
    EXPECT_NE(settingsValue("Game Infos", "Game 1"), "<none>") << "the open games are saved";
    EXPECT_EQ(g_quit, 1);
    EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(engine.aborts, 1);
    EXPECT_EQ(engine.clears, 1);
    // The closed frame is removed by a deferred delete event. No event loop is running in the
    // test, so the event is sent by hand; until then the pointer would still hold the frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

TEST_F(Frame, ClosedInsideASearchTheGamesGoOnlyAfterIt) {
    CMainFrame& f = make();
    f.OnCreate();
    {
        // While the guard lives, the program counts as being inside a search and close() must put
        // off freeing the games. The end of the block releases them: no events are processed
        // between the brace and the next check.
        pm::ui::SearchGuard search;
        f.close();
        EXPECT_FALSE(workspace.called("delete all"));
    }
    EXPECT_TRUE(workspace.called("delete all"));
}

// The setting governs the open games. With it at 0 they are not written, yet the placement of the
// main window still is.
TEST_F(Frame, WithoutSavingOnQuitTheSettingsFileIsLeftAlone) {
    pm::profile::writeString(path("pm200def.env"), "Disc", "Save before exit", "0");
    CMainFrame& f = make();
    f.OnCreate();
    f.close();
    EXPECT_EQ(settingsValue("Game Infos", "Game 1"), "<none>");
    EXPECT_NE(settingsValue("Windows placement", "Main window"), "<none>");
}

TEST_F(Frame, LauncherAndTutorialStartFromBesideTheGameThenTheGameCloses) {
    CMainFrame& f = make();
    f.OnCreate();
    // Nothing beside the test program: the game says so and goes on.
    f.OnQuitToMainMenu();
    f.OnTutorial();
    EXPECT_TRUE(desktop.empty());
    EXPECT_FALSE(frame.isNull());
    EXPECT_EQ(g_quit, 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Nie można uruchomić programu menu: nie jest zainstalowany obok gry.");
    EXPECT_EQ(messages.shown[1].text, "Nie można uruchomić programu tutorial: nie jest zainstalowany obok gry.");

    // With the engine busy the two commands start nothing themselves but are posted as requests 31
    // and 32, in the order they were given.
    engine.state = 3;
    f.OnQuitToMainMenu();
    f.OnTutorial();
    EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{31, 0}, {32, 0}}));

    engine.state = 0;
    // The program is looked for beside the running executable, so a file has to stand there with
    // its execute permission set. The desktop hook merely records the start, and the script never
    // runs.
    const std::string launcher = pm::executableDir() + "/tutorial";
    writeFile(launcher, "#!/bin/sh\n");
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    f.OnTutorial();
    // Removed as soon as it has served: it lies beside the test program and not in the test's own
    // folder, so it would be found by later runs.
    std::filesystem::remove(launcher);
    EXPECT_EQ(desktop, (std::vector<std::string>{"program " + launcher}));
    EXPECT_EQ(g_quit, 1);
}

TEST_F(Frame, HelpPagesOpenInTheBrowserOrAreReportedMissing) {
    CMainFrame& f = make();
    f.OnHelpManual();
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(desktop[0], "page " + std::string(PM_SHARE_DIR) + "/pl/pellomar2.html");
    f.OnHelpIntroduction();
    f.OnHelpTutorial();
    EXPECT_EQ(desktop.size(), 3u);
    EXPECT_TRUE(messages.shown.empty());

    // Without a browser the page is named, not lost without a word.
    pm::ui::setDesktopHook([](const std::string&, const std::string&) { return false; });
    f.OnHelpManual();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Nie można wyświetlić strony pomocy: nie znaleziono przeglądarki internetowej.\n"
                                      "Strona jest w pliku " + std::string(PM_SHARE_DIR) + "/pl/pellomar2.html.");
    messages.shown.clear();

    // The file is looked for before the browser is asked. The hook still refuses, but the message
    // now speaks of the missing page.
    pm::dataRoots().install = path("nothing-here");
    f.OnHelpTutorial();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Nie znaleziono pliku tut.html");
    // Once g_quit is raised a help command does nothing: the page is still missing, but it is not
    // reported a second time.
    g_quit = 1;
    f.OnHelpManual();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(desktop.size(), 3u);
}

TEST_F(Frame, PolishMenuOffersPolskiAloneDisabledWithItsRadioMark) {
    CMainFrame& f = make();
    QList<QAction*> top = f.menuBar()->actions();
    QStringList titles;
    for (QAction* a : top) titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Plik"), QStringLiteral("P&artia"), QStringLiteral("&Wygląd"),
                                   QStringLiteral("A&naliza"), QStringLiteral("&Okna"), QStringLiteral("&?")}));
    QMenu* design = top[2]->menu();
    ASSERT_TRUE(design);
    QMenu* language = design->actions()[14]->menu();
    ASSERT_TRUE(language);
    // Emitting the signal does what opening the submenu would, without a popup on the screen; the
    // item's state is looked at after that.
    emit language->aboutToShow();
    ASSERT_EQ(language->actions().size(), 1);
    QAction* polski = language->actions()[0];
    EXPECT_EQ(polski->text(), QStringLiteral("Polski"));
    EXPECT_FALSE(polski->isEnabled());
    EXPECT_TRUE(polski->isChecked());
    ASSERT_TRUE(polski->actionGroup());
    EXPECT_TRUE(polski->actionGroup()->isExclusive()) << "drawn as a radio mark";
}

TEST_F(Frame, ItemsWithoutTheirHandlerYetAreGreyed) {
    // Without a workspace the board commands have nothing to work on: the new 2D board is grey
    // here, while the toolbar test, which has a workspace, finds it enabled.
    CMainFrame& f = make(false);
    const std::pair<int, bool> cases[] = {
        {ID_QUIT, true},          {ID_QUIT_TO_MENU, true}, {ID_HELP_MANUAL, true}, {ID_LOAD_PREFERENCES, true},
        {ID_SAVE_ON_QUIT, true},  {40002, false},          {40082, false},         {40201, false},
        {ID_NEW_BOARD_2D, false}, {40057, true},           {40060, false}, {40070, false},
    };
    for (auto [id, enabled] : cases) EXPECT_EQ(f.commands().state(id).enabled, enabled) << id;
    EXPECT_TRUE(f.commands().state(ID_SAVE_ON_QUIT).checked);
    // The command flips the setting and writes it to the file at once, not at the next quit, and
    // the check mark follows.
    f.commands().dispatch(ID_SAVE_ON_QUIT);
    EXPECT_EQ(settingsValue("Disc", "Save before exit"), "0");
    EXPECT_FALSE(f.commands().state(ID_SAVE_ON_QUIT).checked);
}

TEST_F(Frame, ToolbarsCarryTheirButtonsWithLocalTooltips) {
    CMainFrame& f = make();
    f.OnCreate();
    std::vector<int> ids;
    // Separators enter the list as 0, so the comparison covers the grouping of the buttons as well
    // as their order.
    for (QAction* a : f.gameBar()->actions()) ids.push_back(a->isSeparator() ? 0 : pm::ui::commandOf(*a));
    EXPECT_EQ(ids, (std::vector<int>{40002, 0, 40001, 40231, 0, 40082, 40083, 0, 40056, 40054, 40051, 40053, 0,
                                     40109, 0, 40050, 0, 40152}));
    EXPECT_EQ(f.sizeBar()->actions().size(), 3);
    EXPECT_EQ(f.gameBar()->windowTitle(), QStringLiteral("Jeu"));
    EXPECT_EQ(f.gameBar()->iconSize(), QSize(20, 20));
    EXPECT_FALSE(f.gameBar()->actions()[0]->icon().isNull());
    EXPECT_EQ(f.OnToolTipText(40231), "Nowa szachownica 3D");
    EXPECT_EQ(f.OnToolTipText(40148), "Średnia");
    // An id that has no tooltip text gives an empty string and not an error.
    EXPECT_EQ(f.OnToolTipText(40999), "");
    // Separators count as actions: position 0 is 40002, position 1 a separator and position 2 the
    // command 40001.
    EXPECT_TRUE(f.gameBar()->actions()[2]->isEnabled()) << "new 2D board";
    EXPECT_FALSE(f.gameBar()->actions()[0]->isEnabled()) << "new game waits for its handler";
}

TEST_F(Frame, LanguageRebuildRetitlesAndAnUnknownLanguageKeepsTheMenu) {
    CMainFrame& f = make();
    f.OnCreate();
    f.OnLanguage(pm::LANG_ENGLISH);
    EXPECT_EQ(f.menuBar()->actions()[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(f.gameBar()->windowTitle(), QStringLiteral("Game"));
    EXPECT_EQ(f.OnToolTipText(40231), "New 3D chessboard");
    EXPECT_TRUE(workspace.called("retitle"));
    // A number that is no known language leaves the menu as the call before made it, here in
    // English.
    f.OnLanguage(9);
    EXPECT_EQ(f.menuBar()->actions()[0]->text(), QStringLiteral("&File"));
    f.OnLanguage(pm::LANG_POLISH);
    EXPECT_EQ(f.sizeBar()->windowTitle(), QStringLiteral("Rozmiar"));
}

// Three files in turn: one with another version is refused with a message, one with no version is
// refused in silence, and one with the right version is applied.
TEST_F(Frame, PreferencesOfAnotherVersionChangeNothing) {
    CMainFrame& f = make();
    f.OnCreate();
    const std::string other = path("other.env");
    pm::profile::writeString(other, "Design", "Version", "1.9");
    f.preferencesPath = other;
    f.ApplyPreferencesFile();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Nieprawidłowa wersja.\r\nBieżąca:  2.03 <=> Plik: 1.9");
    EXPECT_FALSE(workspace.called("delete all"));

    // The message count stays at one after this: a file without a version gets no message, and the
    // boards are not touched either.
    pm::profile::deleteKey(other, "Design", "Version");
    f.ApplyPreferencesFile();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(workspace.called("delete all"));

    pm::profile::writeString(other, "Design", "Version", "2.03");
    pm::profile::writeString(other, "Design", "Sound", "0");
    // Gives the load something to change. The file names no language, and after it has been
    // applied both g_language and the menu are Polish again.
    g_language = pm::LANG_ENGLISH;
    f.ApplyPreferencesFile();
    EXPECT_TRUE(workspace.called("delete all"));
    EXPECT_EQ(pm::settings().sound, 0);
    EXPECT_EQ(g_language, pm::LANG_POLISH);
    // The program's own file is the current one again after the load, not the file that was just
    // read.
    EXPECT_EQ(g_currentSettingsFile, "pm200def.env");
    EXPECT_EQ(f.menuBar()->actions()[0]->text(), QStringLiteral("&Plik"));
}

TEST_F(Frame, LoadedPreferencesThatPonderEndPermanentAnalysis) {
    CMainFrame& f = make();
    f.OnCreate();
    const std::string other = path("other.env");
    pm::profile::writeString(other, "Design", "Version", "2.03");
    f.preferencesPath = other;
    for (const char* ponder : {"0", "1"}) {
        SCOPED_TRACE(ponder);
        pm::profile::writeString(other, "Design", "Always compute", ponder);
        // Raised afresh for each round, as the round with "1" clears both. With "0" pondering is
        // off and the flags keep their 1; with "1" pondering is on and both drop to 0.
        g_monitor = g_analysisLoop = 1;
        f.ApplyPreferencesFile();
        const bool on = ponder[0] == '1';
        EXPECT_EQ(g_pondering, on ? 1 : 0);
        EXPECT_EQ(g_monitor, on ? 0 : 1);
        EXPECT_EQ(g_analysisLoop, on ? 0 : 1);
    }
    // TearDown does not reset these two, so the test does it itself.
    g_monitor = g_analysisLoop = 0;
}

TEST_F(Frame, TimerTwoTicksEveryGameEvenWithoutACurrentGame) {
    CMainFrame& f = make();
    workspace.current = false;
    int refreshed = 0;
    pm::ToolWindowHooks& thinking = pm::toolWindowHooks(pm::ToolWindow::Thinking);
    thinking.exists = [] { return true; };
    thinking.refresh = [&] { ++refreshed; };
    f.OnCreate();
    // Timer ids are Qt's own; find ours by sending to every running one.
    for (int id = 1; id < 64; ++id) {
        QTimerEvent e(id);
        QCoreApplication::sendEvent(&f, &e);
    }
    EXPECT_TRUE(workspace.called("tick"));
    // The games are ticked without a current game, but the Thinking window is refreshed only when
    // there is one.
    EXPECT_EQ(refreshed, 0);
    workspace.current = true;
    for (int id = 1; id < 64; ++id) {
        QTimerEvent e(id);
        QCoreApplication::sendEvent(&f, &e);
    }
    // Each id was sent once in this round, so a count of one shows that a single timer does the
    // refreshing.
    EXPECT_EQ(refreshed, 1);
    // The lambda writes to a local of this test, and the frame lives on until TearDown; a hook
    // left in place could be called after the local is gone.
    thinking = pm::ToolWindowHooks();
}

TEST_F(Frame, SplashGoesAtTheFirstKeyAndSwallowsIt) {
    CMainFrame& f = make();
    CSplashWindow::EnableSplash(true);
    CSplashWindow::ShowSplash(&f);
    ASSERT_NE(CSplashWindow::instance(), nullptr);
    // A true result means the event was swallowed. Moving the mouse neither is swallowed nor ends
    // the splash.
    EXPECT_FALSE(CSplashWindow::FilterMessage(QEvent(QEvent::MouseMove)));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(CSplashWindow::FilterMessage(key));
    EXPECT_EQ(CSplashWindow::instance(), nullptr);
    // The same key passes through now, because there is no splash left to take it.
    EXPECT_FALSE(CSplashWindow::FilterMessage(key));
    CSplashWindow::EnableSplash(false);
}

} // namespace

namespace {

TEST_F(Frame, MenuItemsRunTheirCommands) {
    CMainFrame& f = make();
    f.OnCreate();
    QAction* quit = nullptr;
    // Looks one level deep, so the quit item has to stand directly in one of the top menus and not
    // in a submenu.
    for (QAction* top : f.menuBar()->actions())
        for (QAction* a : top->menu()->actions())
            if (pm::ui::commandOf(*a) == ID_QUIT) quit = a;
    ASSERT_NE(quit, nullptr);
    emit quit->menu();
    // Goes through the action's own connection instead of calling dispatch(), which shows that the
    // menu is wired to the command table.
    quit->trigger();
    EXPECT_EQ(g_quit, 1);
}

} // namespace

namespace {

TEST_F(Frame, ToolWindowItemsWaitForTheirWindowsAndTheThreeDClockForItsMesh) {
    CMainFrame& f = make();
    EXPECT_FALSE(f.commands().state(40060).enabled) << "Thinking not linked yet";
    int opened = 0, clockOpened = 0;
    bool exists = false;
    pm::ToolWindowHooks& thinking = pm::toolWindowHooks(pm::ToolWindow::Thinking);
    thinking.open = [&] { ++opened, exists = true; };
    thinking.exists = [&] { return exists; };
    pm::toolWindowHooks(pm::ToolWindow::Clock3D).open = [&] { ++clockOpened; };
    // State is worked out when asked for: hooks set after the frame was built count at once. Being
    // enabled comes from the hooks being there, the check mark from what exists() answers.
    EXPECT_TRUE(f.commands().state(40060).enabled);
    EXPECT_FALSE(f.commands().state(40060).checked);
    f.commands().dispatch(40060);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(f.commands().state(40060).checked);

    // The program's own data holds the clock: look where it is missing first.
    pm::dataRoots().install = path("nothing-here");
    f.commands().dispatch(40262);
    EXPECT_EQ(clockOpened, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Nie znaleziono pliku clock01.x");
    std::filesystem::create_directories(path("media/3D/Clock"));
    // The file name is in capitals while the message above says clock01.x, so the search has to
    // find it in either case.
    writeFile(path("media/3D/Clock/CLOCK01.X"), "xof 0302txt 0032\n");
    pm::dataRoots().media = path("media");
    f.commands().dispatch(40262);
    EXPECT_EQ(clockOpened, 1);
    pm::dataRoots().media.clear();
    pm::dataRoots().install = PM_SHARE_DIR;
    thinking = pm::ToolWindowHooks();
    pm::toolWindowHooks(pm::ToolWindow::Clock3D) = pm::ToolWindowHooks();
}

} // namespace

namespace {

TEST_F(Frame, StartReopensTheToolWindowsThatWereOpenAndShiftKeepsTheThreeDOnesClosed) {
    for (const char* key : {"Thinking", "Clock 3D", "Legal moves"})
        pm::profile::writeString(path("pm200def.env"), "Windows opened", key, "1");
    std::vector<std::string> opened;
    auto hook = [&](pm::ToolWindow w, const char* name) {
        pm::toolWindowHooks(w).open = [&opened, name] { opened.push_back(name); };
    };
    hook(pm::ToolWindow::Thinking, "thinking");
    hook(pm::ToolWindow::Clock3D, "clock 3D");
    hook(pm::ToolWindow::LegalMoves, "legal moves");
    hook(pm::ToolWindow::MoveList, "move list");
    shift = true;
    make().OnCreate();
    // Windows open in the program's own order, not in that of the keys above. The move list has a
    // hook but no key in the file and stays closed.
    EXPECT_EQ(opened, (std::vector<std::string>{"legal moves", "thinking"}));
    // Deleted without being closed, so the keys read by the first start are still in the file for
    // the second.
    delete frame.data();
    opened.clear();
    shift = false;
    make().OnCreate();
    EXPECT_EQ(opened, (std::vector<std::string>{"legal moves", "thinking", "clock 3D"}));
    for (pm::ToolWindow w : {pm::ToolWindow::Thinking, pm::ToolWindow::Clock3D, pm::ToolWindow::LegalMoves,
                             pm::ToolWindow::MoveList})
        pm::toolWindowHooks(w) = pm::ToolWindowHooks();
}

} // namespace

namespace {

TEST_F(Frame, ClosedWhileTheEngineIsBusyTheGamesGoOnceItIsIdle) {
    CMainFrame& f = make();
    f.OnCreate();
    engine.state = 1;
    f.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(workspace.called("delete all"));
    engine.state = 0;
    // Setting the state sends no signal, so the frame has to notice the idle engine by itself
    // while events run. The short wait lets time pass when none are pending, and fifty rounds keep
    // a failure from hanging the test.
    for (int i = 0; i < 50 && !workspace.called("delete all"); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        pm::ui::spinWait(2);
    }
    EXPECT_TRUE(workspace.called("delete all"));
}

} // namespace

namespace {

// Saved, restored, brought on screen: the frame's placement as the window
// manager reports it comes back the same at every start, and one saved off
// the screen (a title bar above the top, another screen) comes back whole.
TEST_F(Frame, MainWindowKeepsItsPlaceOverRestartsAndComesBackOnScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The outer geometry, title bar and borders included, is reliable once the window has been
    // shown and the events handled, so it is read last.
    auto start = [this] {
        CMainFrame& f = make();
        f.OnCreate();
        f.show();
        QCoreApplication::processEvents();
        return f.frameGeometry();
    };
    // close() saves the placement that the next start() reads; the delete then makes room for a
    // new frame.
    auto quit = [this] {
        frame->close();
        QCoreApplication::processEvents();
        delete frame.data();
    };
    const QRect first = start();
    frame->windowHandle()->setFramePosition(QPoint(30, 40));
    frame->resize(500, kFrameHeight);
    QCoreApplication::processEvents();
    const QRect moved = frame->frameGeometry();
    quit();
    // Each run saves what it has just restored, so an error of even one pixel per restart would
    // add up and show.
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(start(), moved);
        EXPECT_EQ(frame->size(), QSize(500, kFrameHeight));
        quit();
    }
    EXPECT_EQ(first.topLeft(), QPoint(0, 0));

    // The last four numbers of a record are left, top, right and bottom. From -1,-20,1283,125 come
    // a width of 1284 and a height of 145, moved down to the top edge and cut to the screen's
    // width if that is smaller.
    const struct {
        const char* saved;
        // QRect's right() is left plus width minus one, so a window 300 wide that touches the
        // right edge starts at right() - 299; likewise 124 high starts at bottom() - 123.
        QRect expected;
    } cases[] = {
        // The record the issue met: the title bar 20 pixels above the screen.
        {"0,1,-1,-1,-1,-1,-1,-20,1283,125", QRect(0, 0, std::min(1284, area.width()), 145)},
        // Saved on a screen that is not there any more.
        {"0,1,-1,-1,-1,-1,5000,4000,5300,4124", QRect(area.right() - 299, area.bottom() - 123, 300, 124)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        pm::profile::writeString(path("pm200def.env"), "Windows placement", "Main window", c.saved);
        const QRect r = start();
        EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_EQ(r, c.expected);
        quit();
    }
    // Maximised off the screen: maximised again, its normal place on the screen.
    pm::profile::writeString(path("pm200def.env"), "Windows placement", "Main window", "2,3,-1,-1,-1,-1,-50,-60,150,64");
    // The second number is 3 here where the records above have 1, and asks for a maximised window.
    // The normal place, -50,-60 to 150,64, is 200 by 124 and has to be moved onto the screen too.
    start();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_TRUE(area.contains(frame->normalGeometry()));
    quit();
}

} // namespace

namespace {

// The closing clip: the quit waits for it to end, not for the time limit;
// a clip that cannot be played is not waited for at all.
TEST_F(Frame, ClosingClipEndsWithTheClipAndAMissingOneAtOnce) {
    // The program's tick clock now moves only when the test advances it, so the time limit cannot
    // pass unnoticed during the wait.
    pm::FakeTicks ticks;
    CMainFrame& f = make();
    f.show();
    g_games[1] = new CPartie(1);
    g_currentGame = 1;
    const int video = pm::settings().video;
    pm::settings().video = 1;
    bool limitForced = false;
    // Should the wait not end with the clip, the limit is made to pass.
    QTimer limit;
    // The way out if the wait hangs: after eight real seconds, well beyond the clip, the tick
    // clock jumps ahead by 20000, the wait ends, and limitForced makes the test fail.
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &limit, [&] {
        limitForced = true;
        ticks.advance(20000);
    });
    limit.start(8000);
    // Measures real time, which the fake ticks do not touch. Two of the clip's three seconds are
    // enough to prove that it was played, with slack for a slow start.
    QElapsedTimer played;
    played.start();
    PlayClosingClip(&f);
    EXPECT_GE(played.elapsed(), 2000) << "the three-second clip was played";
    EXPECT_FALSE(limitForced) << "the wait ended with the clip";
    EXPECT_EQ(pm::videoPlayer().clip, nullptr) << "the clip's window is gone";

    pm::dataRoots().install = path("nothing-here");
    // Restarting the single-shot timer drops what was left of the first run and gives the second
    // call its full eight seconds.
    limit.start(8000);
    PlayClosingClip(&f);
    EXPECT_FALSE(limitForced);
    EXPECT_EQ(g_movieStopped, 1);
    pm::settings().video = video;
    delete g_games[1];
    g_games[1] = nullptr;
}

} // namespace
