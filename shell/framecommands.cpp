// The commands the frame serves itself: leaving the program, help, the
// language, the preferences files and the new-board commands.
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include "board3d/board3dlink.h"
#include "gamestate/hostservices.h"
#include "platform/core/keystate.h"
#include "platform/core/paths.h"
#include "platform/fs/datafilesearch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messagebox.h"
#include "gamestate/registries.h"
#include "shell/cmoviewindow.h"
#include "shell/enginelink.h"
#include "shell/filedialogfolder.h"
#include "shell/mainframe.h"
#include "shell/menulayout.h"
#include "shell/profileops.h"
#include "shell/settings.h"
#include "shell/texts.h"
#include "shell/workspace.h"

namespace {

using pm::ui::CommandState;

struct LanguageCommandRow {
    int command;
    int language;
};
constexpr LanguageCommandRow kLanguageCommands[] = {
    {40103, pm::LANG_FRENCH}, {40104, pm::LANG_ENGLISH}, {40106, pm::LANG_SPANISH}, {40108, pm::LANG_DUTCH},
    {40107, pm::LANG_ITALIAN}, {40105, pm::LANG_GERMAN}, {pm::CMD_LANGUAGE_POLISH, pm::LANG_POLISH},
};

bool shiftHeld() { return pm::isKeyDown(pm::Key::Shift); }
// Any state but 0 counts as busy; most handlers below then post a request to the engine link
// instead of acting at once.
bool engineBusy() { return pm::engineLink().controllerState() != 0; }
// The 3D tool windows open on screens of 8 bits or more with 3D on or Ctrl held.
bool Depth3DAllowed() {
    // Without a primary screen the depth test passes, and only the 3D setting or Ctrl decides.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (!screen || screen->depth() >= 8) && (pm::settings().enable3D || pm::isKeyDown(pm::Key::Control));
}

constexpr int kRowProgramMissing = 913, kRowNoBrowser = 914;

QString preferencesFolder() {
    return QString::fromStdString(pm::FileDialogFolder());
}

} // namespace

// Binds each command id to a handler and, where one is given, to a callback that sets the enabled,
// checked and radio state. The callbacks read the live settings and globals whenever they are
// called, so a changed setting needs no new registration.
void CMainFrame::registerCommands() {
    commands_.on(ID_QUIT, [this] { OnQuit(); });
    commands_.on(ID_QUIT_TO_MENU, [this] { OnQuitToMainMenu(); });
    commands_.on(ID_TUTORIAL, [this] { OnTutorial(); });
    commands_.on(ID_HELP_INTRODUCTION, [this] { OnHelpIntroduction(); });
    commands_.on(ID_HELP_MANUAL, [this] { OnHelpManual(); });
    commands_.on(ID_HELP_TUTORIAL, [this] { OnHelpTutorial(); });
    commands_.on(ID_LOAD_PREFERENCES, [this] { OnLoadPreferences(); });
    commands_.on(ID_SAVE_PREFERENCES, [this] { OnSavePreferences(); });
    commands_.on(
        ID_SAVE_ON_QUIT,
        [] {
            // With this flag off the busy path of OnQuit skips SaveSettings, so the toggle calls
            // SaveExitFlag itself.
            pm::settings().saveBeforeExit = !pm::settings().saveBeforeExit;
            SaveExitFlag();
        },
        [](CommandState& s) { s.checked = pm::settings().saveBeforeExit != 0; });
    for (const LanguageCommandRow& row : kLanguageCommands) {
        // Copied into a local, so the lambdas hold the number itself and not a reference to the
        // loop variable.
        const int language = row.language;
        commands_.on(
            row.command, [this, language] { OnLanguage(language); },
            [language](CommandState& s) {
                s.radio = true;
                s.checked = g_language == language;
                s.enabled = false;
            });
    }
    // Tool windows open through their own code once it is linked in; until
    // then their items are greyed.
    for (const pm::ToolWindowInfo& info : pm::toolWindowTable()) {
        const pm::ToolWindow kind = info.kind;
        commands_.on(
            info.openCommand, [this, kind] { OpenToolWindow(kind); },
            [kind, needs3D = info.needs3D](CommandState& s) {
                // Enabled once the window has an open hook; a 3D window also needs Depth3DAllowed,
                // so holding Ctrl can enable it while 3D is off in the settings.
                s.enabled = static_cast<bool>(pm::toolWindowHooks(kind).open) && (!needs3D || Depth3DAllowed());
                s.checked = pm::toolWindowExists(kind);
            });
    }
    // The board and game commands need the game model and the board windows.
    if (workspace_) {
        registerFileCommands();
        registerGameCommands();
        registerAnalysisCommands();
        registerPrintCommands();
        // The state callbacks below keep this raw pointer, so the workspace must exist for as long
        // as the commands are in use.
        pm::IBoardWorkspace* ws = workspace_;
        // A 2D board is refused while permanent analysis is on and a game is open; with no game
        // open the analysis flag does not matter.
        commands_.on(
            ID_NEW_BOARD_2D, [this] { NewBoard2D("", "", 1); },
            [ws](CommandState& s) { s.enabled = ws->canCreateBoards(false) && !(g_monitor && CountGames() > 0); });
        commands_.on(
            ID_NEW_BOARD_3D, [this] { NewBoard3D("", "", 2); },
            [ws](CommandState& s) { s.enabled = ws->canCreateBoards(true); });
        pm::registerBoard3DFrameCommands(commands_);
    }
    registerLookCommands();
    registerDesignCommands();
}

void CMainFrame::OpenToolWindow(pm::ToolWindow kind) {
    auto& open = pm::toolWindowHooks(kind).open;
    if (!open) return;
    // Only the 3D clock is checked beforehand: if clock01.x is not found, the user is told so and
    // the window's open hook is never called.
    if (kind == pm::ToolWindow::Clock3D) {
        std::string found;
        ChercheLePath("3d\\clock", "clock01.x", found, 1);
        if (found.empty()) {
            pm::ui::messageBox(this, pm::FormatRow(pm::ROW_NOT_FOUND, {std::string("clock01.x")}),
                               pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK);
            return;
        }
    }
    open();
}

void CMainFrame::installMenu() {
    // A number outside the language table falls back to the Polish menu. RebuildLanguageUi never
    // relies on this, as it skips the call for such a number and leaves the menu bar alone.
    const int language = g_language < pm::kLanguageCount ? int{g_language} : int{pm::LANG_POLISH};
    pm::ui::MenuModel menu = pm::menuLayout().menu(language);
    pm::AddLanguageItem(menu);
    pm::ui::buildMenuBar(*menuBar(), menu, commands_);
}

// Brings what is already on screen into line with g_language, so the global must be set before the
// call, as OnLanguage does. Bars, boards and tool windows that do not exist are passed over.
void CMainFrame::RebuildLanguageUi() {
    // 1.-2. The menu of the language; an unknown language keeps the menu.
    if (g_language < pm::kLanguageCount) installMenu();
    // 3. Toolbar titles.
    if (gameBar_) gameBar_->setWindowTitle(QString::fromStdString(pm::Text(pm::ROW_GAME_TOOLBAR)));
    if (sizeBar_) sizeBar_->setWindowTitle(QString::fromStdString(pm::Text(pm::ROW_SIZE_TOOLBAR)));
    for (QToolBar* bar : {gameBar_, sizeBar_}) {
        if (!bar) continue;
        // Only actions with a non-zero command id get a new tooltip; fillToolbar gives its
        // separators none.
        for (QAction* a : bar->actions())
            if (int id = pm::ui::commandOf(*a)) a->setToolTip(QString::fromStdString(OnToolTipText(id)));
    }
    // 4. Board windows, then 5. the tool windows in their order.
    if (workspace_) workspace_->retitleBoards();
    using T = pm::ToolWindow;
    for (T w : {T::MiniClock, T::DigitalClock, T::AnalogClock, T::Captured2D, T::Captured3D, T::Thinking,
                T::MoveList, T::Statistics, T::Net, T::PgnMoveList, T::Comment, T::Clock3D, T::Analysis,
                T::LegalMoves})
        if (pm::toolWindowExists(w))
            if (auto& apply = pm::toolWindowHooks(w).applyLanguage) apply();
}

void CMainFrame::OnLanguage(int language) {
    g_language = static_cast<uint8_t>(language);
    RebuildLanguageUi();
}

// With Shift held this only saves the settings and the program goes on. Otherwise the engine
// decides the way out: when it is idle the window closes here; when it is busy, g_quit is set and
// a quit request posted, and the method returns with the window still open.
void CMainFrame::OnQuit() {
    if (shiftHeld()) {
        SaveSettings("");
        return;
    }
    FreeSoundEffects();
    PlayClosingClip(this);
    if (engineBusy()) {
        if (pm::settings().saveBeforeExit) SaveSettings("");
        g_quit = 1;
        pm::engineLink().postEngineRequest(pm::REQ_QUIT_CODE, 0);
        return;
    }
    close();
}

void CMainFrame::OnQuitToMainMenu() {
    if (shiftHeld()) {
        SaveSettings("");
        return;
    }
    runProgramAndClose("menu", pm::REQ_RUN_MENU_CODE);
}

void CMainFrame::OnTutorial() { runProgramAndClose("tutorial", pm::REQ_RUN_TUTORIAL_CODE); }

// The launcher and the tutorial are looked for beside the game only, never in
// the data folders, which a user or a peer can fill.
void CMainFrame::runProgramAndClose(const char* program, int request) {
    // A busy engine gets the request code, and nothing is started or closed here.
    if (engineBusy()) {
        if (pm::settings().saveBeforeExit) SaveSettings("");
        pm::engineLink().postEngineRequest(request, 0);
        return;
    }
    const std::string path = pm::siblingProgram(program);
    // Either failure, no such program or one that would not start, leaves the frame open; close()
    // is reached only after a successful start.
    if (path.empty() || !pm::ui::startProgram(path)) {
        // Nothing to start here: say so, and the game goes on.
        pm::ui::messageBox(this, pm::FormatRow(kRowProgramMissing, {std::string(program)}),
                           pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK | pm::ui::BOX_ICON_INFO);
        return;
    }
    close();
}

// Opens a help page from the folder of the current language. The two failures have their own
// messages: a page that is not found is named without its folder, while one that was found but
// could not be opened is shown with the path the search returned.
void CMainFrame::showHelp(const char* page) {
    // Once quitting has been requested, help is no longer opened.
    if (g_quit) return;
    std::string found;
    const std::string name = pm::languageFolderCode(g_language) + "\\" + page;
    if (!ChercheLeFichier(name, found)) {
        pm::ui::messageBox(this, pm::FormatRow(pm::ROW_NOT_FOUND, {std::string(page)}),
                           pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK);
        return;
    }
    if (!pm::ui::openPage(found))
        pm::ui::messageBox(this, pm::FormatRow(kRowNoBrowser, {found}), pm::Text(pm::ROW_PROGRAM_NAME),
                           pm::ui::BOX_OK | pm::ui::BOX_ICON_INFO);
}

void CMainFrame::OnHelpIntroduction() { showHelp("initiati.html"); }
void CMainFrame::OnHelpManual() { showHelp("pellomar2.html"); }
void CMainFrame::OnHelpTutorial() { showHelp("tut.html"); }

void CMainFrame::OnLoadPreferences() {
    QString chosen = QFileDialog::getOpenFileName(this, QString(), preferencesFolder(),
                                                  QStringLiteral("(*.env) (*.env)"));
    if (chosen.isEmpty()) return;
    pm::RememberFileDialogChoice(chosen.toStdString());
    // Kept in a member because ApplyPreferencesFile takes no argument and the request posted below
    // carries only a code, so the path has to wait here until it is applied.
    preferencesPath = chosen.toStdString();
    // ApplyPreferencesFile deletes every board and game, so it is not called directly while the
    // engine is working.
    if (engineBusy()) {
        pm::engineLink().postEngineRequest(pm::REQ_LOAD_PREFERENCES_CODE, 0);
        return;
    }
    ApplyPreferencesFile();
}

// Replaces the whole session with the one in preferencesPath. The order matters: the version check
// comes before anything is touched, so a refused file leaves the session as it was, and the
// settings are loaded before the tool windows, whose flags are read from them.
void CMainFrame::ApplyPreferencesFile() {
    // A local copy, so that a path stored in the member during the steps below cannot switch files
    // halfway through.
    const std::string chosen = preferencesPath;
    // 1. Only a file of this version replaces anything.
    const std::string version = ReadTextSetting("Design", "Version", "", 20, chosen);
    // The default passed above is empty, so a file without a version entry is dropped silently; a
    // different version is reported, with the expected and the found one.
    if (version.empty()) return;
    if (version != pm::kSettingsVersion) {
        pm::ui::messageBox(this, pm::FormatRow(pm::ROW_BAD_VERSION, {std::string(pm::kSettingsVersion), version}),
                           pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK | pm::ui::BOX_ICON_ERROR);
        return;
    }
    // 2.-3. Everything open goes; the file's preferences come in.
    if (workspace_) workspace_->deleteAllBoardsAndGames();
    pm::loadedPreferencesFile() = chosen;
    LoadSettings(chosen);
    // 4.-5. The chosen file is current while its windows and games come back.
    const std::string previous = g_currentSettingsFile;
    // From here until the previous file is put back, the open hooks and RestoreSession run with
    // the chosen file as the current one. A return added in between would leave the program
    // working on the chosen file.
    SetCurrentSettingsFile(chosen);
    const std::string background = ReadTextSetting("Design", "Background", "", 99, chosen);
    // Copied into the previous file, which becomes current again below, so the loaded background
    // carries over; an empty entry leaves the old one standing.
    if (!background.empty()) WriteTextSetting(background, "Design", "Background", previous);
    // 6. Tool windows follow the file's flags.
    using T = pm::ToolWindow;
    for (T w : {T::LegalMoves, T::Captured2D, T::MiniClock, T::DigitalClock, T::AnalogClock, T::Thinking,
                T::MoveList, T::Statistics, T::Net, T::Captured3D, T::Clock3D, T::Comment, T::PgnMoveList}) {
        pm::ToolWindowHooks& h = pm::toolWindowHooks(w);
        // Compares the loaded flag with what exists: flag off and window there destroys it, flag
        // on and window missing opens it. When the two agree nothing is called, so a window that
        // is already open is not opened again.
        if (!pm::settings().opened(w)) {
            if (pm::toolWindowExists(w) && h.destroy) h.destroy();
        } else if (!pm::toolWindowExists(w) && h.open) {
            h.open();
        }
    }
    // 7.-8. Games, then back to the usual file and the language; pondering
    // and permanent analysis never run together.
    if (workspace_) pm::RestoreSession(*workspace_, chosen);
    SetCurrentSettingsFile(previous);
    RebuildLanguageUi();
    // If both were switched on, pondering wins and the two analysis flags are cleared.
    if (g_pondering) g_monitor = g_analysisLoop = 0;
}

void CMainFrame::OnSavePreferences() {
    QString chosen = QFileDialog::getSaveFileName(this, QString(), preferencesFolder(),
                                                  QStringLiteral("(*.env) (*.env)"));
    if (chosen.isEmpty()) return;
    pm::RememberFileDialogChoice(chosen.toStdString());
    // The test ignores case: "mine" becomes "mine.env", while "mine.ENV" stays as it is.
    if (!chosen.endsWith(QStringLiteral(".env"), Qt::CaseInsensitive)) chosen += QStringLiteral(".env");
    const std::string path = chosen.toStdString();
    SaveSettings(path);
    const std::string previous = g_currentSettingsFile;
    // SaveSettings is given the path, but the savePlacement hooks take no argument, so the chosen
    // file is made current while they run and the previous one is put back afterwards.
    SetCurrentSettingsFile(path);
    using T = pm::ToolWindow;
    for (T w : {T::Thinking, T::Statistics, T::Net, T::Captured2D, T::MiniClock, T::DigitalClock, T::AnalogClock,
                T::PgnMoveList, T::MoveList, T::Debug, T::Comment, T::Captured3D, T::Clock3D, T::Analysis,
                T::LegalMoves})
        if (pm::toolWindowExists(w))
            if (auto& save = pm::toolWindowHooks(w).savePlacement) save();
    SetCurrentSettingsFile(previous);
}
