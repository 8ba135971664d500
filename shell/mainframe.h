#pragma once
// The main frame: a strip across the top of the screen with the menu of the
// language in use and the two toolbars. It owns the board and tool windows,
// ticks the clocks every second and runs the program's orderly shut-down.
#include <QMainWindow>

#include <functional>
#include <optional>
#include <string>

#include "gamestate/controleur.h"
#include "platform/ui/commandmap.h"
#include "platform/ui/timers.h"
#include "shell/settings.h"

class QToolBar;
class QPixmap;
struct AnalysisRequest;

namespace pm {
class IBoardWorkspace;
class ISoundHost;
} // namespace pm

// Program-wide values of the running program; the quit flag is g_quit.
class CMainFrame;
extern CMainFrame* g_mainFrame;
// The screen-sized double buffer of the 2D views; made by the frame.
extern QPixmap* g_offscreenBitmap;

// Menu and toolbar command ids the frame serves itself.
enum FrameCommandId : int {
    ID_QUIT = 102,
    ID_NEW_BOARD_2D = 40001,
    ID_NEW_BOARD_3D = 40231,
    ID_NEW_GAME = 40002,
    ID_LOAD_GAME = 40082,
    ID_SAVE_GAME = 40083,
    ID_AUTO_SAVE = 40282,
    ID_COPY_ASCII = 40076,
    ID_COPY_MOVE_LIST = 40077,
    ID_COPY_PGN = 40196,
    ID_COPY_FEN = 40285,
    ID_COPY_BOARD_2D = 40075,
    ID_COPY_BOARD_3D = 40074,
    ID_PLAYER_NAMES = 40084,
    ID_TAKE_BACK = 40054,
    ID_TAKE_BACK_ALL = 40056,
    ID_TAKE_BACK_N = 40055,
    ID_REPLAY = 40051,
    ID_REPLAY_ALL = 40053,
    ID_REPLAY_N = 40052,
    ID_GO_TO_MOVE = 40277,
    ID_MOVE_NOW = 40152,
    ID_COMPUTE = 40225,
    ID_NEXT_BEST = 40279,
    ID_CUSTOM_LEVEL = 40215,
    ID_SET_TIME = 40154,
    ID_SWAP_SIDES = 40050,
    ID_MULTILINE = 40270,
    ID_PERMANENT_BRAIN = 40153,
    ID_OFFER_DRAW = 40093,
    ID_MONITOR = 40220,
    ID_PLAYERS = 40086,
    ID_BLACK_TO_MOVE = 40087,
    ID_WHITE_TO_MOVE = 40088,
    ID_HINT = 40109,
    ID_MATE_SEARCH = 40110,
    ID_SELECTIVE_MATE_SEARCH = 40111,
    ID_ANALYSE_GAME = 40069,
    ID_POSITION_SETUP = 40066,
    ID_ENGINE_SETUP = 40067,
    ID_HELP_MANUAL = 40059,
    ID_TUTORIAL = 40058,
    ID_SAVE_PREFERENCES = 40141,
    ID_LOAD_PREFERENCES = 40142,
    ID_SAVE_ON_QUIT = 40143,
    ID_QUIT_TO_MENU = 40229,
    ID_HELP_INTRODUCTION = 40275,
    ID_HELP_TUTORIAL = 40286,
    ID_PRINT_BOARD_2D = 40070,
    ID_PRINT_MOVE_LIST = 40071,
    ID_PRINT_PGN_MOVE_LIST = 40072,
    ID_PRINT_BOARD_3D = 40073,
};

class CMainFrame : public QMainWindow {
public:
    // The workspace may be null while no game model is linked; the board
    // commands are then greyed.
    explicit CMainFrame(pm::IBoardWorkspace* workspace = nullptr);
    ~CMainFrame() override;

    // The creation steps: placement, toolbars, tool windows, restored games,
    // the first board, timer 2.
    void OnCreate();

    void OnQuit();
    void OnQuitToMainMenu();
    void OnTutorial();
    void OnHelpIntroduction();
    void OnHelpManual();
    void OnHelpTutorial();
    void OnLanguage(int language);
    void OnNewGame();
    void OnLoadGame();
    void OnSaveGame();
    void OnCopyPgn();
    void OnTakeBack();
    void OnTakeBackAll();
    void OnTakeBackN();
    void OnReplay();
    void OnReplayAll();
    void OnReplayN();
    void OnGoToMove();
    void OnMoveNow();
    void OnCompute();
    void OnSwapSides();
    // Mode 1 normal, 0 tournament, 2 blitz, -1 the book off.
    void OnOpeningBook(int mode);
    static void OnPermanentBrain();
    void OnMonitor();
    void OnOfferDraw();
    // Level 100 (brute force) or 101 (selective): started, stopped or posted.
    void OnMateSearch(int level);
    // The whole-game analysis: its settings asked and the run started, or a
    // running one stopped.
    void OnAnalyseGame();
    void OnPositionSetup();
    void OnLoadPreferences();
    void OnSavePreferences();
    void ApplyPreferencesFile();
    // File > Print: diagram sheets, the 3D view, the move list, the PGN text.
    void OnPrintBoard2D();
    void OnPrintBoard3D();
    void OnPrintMoveList();
    void OnPrintPgnMoveList();
    void NewBoard2D(const std::string& boardFile, const std::string& piecesFile, int setIndex);
    void NewBoard3D(const std::string& piecesFile, const std::string& boardFile, int designType);
    // A look of the Design menu on the active board of its kind, or on a new
    // board with a new game when there is none.
    void ApplyBoardSet2D(const std::string& boardFile, const std::string& piecesFile, int setIndex);
    void ApplyPieceSet3D(const std::string& name, const std::string& meshFile, int designType);
    // The Design menu's board commands; Shift makes them act on every board.
    void OnRotateBoard();
    void OnBoardCoordinates();
    // Size code 1 big, 2 medium, 3 small.
    void OnBoardSize(int sizeCode);
    void OnHardwareRendering();
    void OnSoftwareRendering();
    void OnToolbarSize(bool big);
    void OnDoubleBuffer();
    void RebuildLanguageUi();
    // A tool window's open command: shown and brought forward when it exists,
    // else made; the 3D clock only when its mesh is found.
    void OpenToolWindow(pm::ToolWindow kind);
    // The text of a toolbar button's tooltip, in the current language.
    std::string OnToolTipText(int id) const;

    pm::ui::CommandMap& commands() { return commands_; }
    QToolBar* gameBar() const { return gameBar_; }
    QToolBar* sizeBar() const { return sizeBar_; }
    bool settingsFilePresent() const { return settingsFilePresent_; }
    // Runs the update handlers of both toolbars.
    void updateToolbars();
    // Frees the sound effects; the close that follows plays nothing.
    void FreeSoundEffects();

    // The fixed pauses after creation and at close; tests set them to 0.
    int createPauseMs = 1500;
    int closePauseMs = 1200;
    // The pause before a 3D view goes on paper, for its picture to settle.
    int print3DSettleMs = 500;
    // The path chosen with Load preferences, kept until it is applied.
    std::string preferencesPath;
    // The analysis settings dialog; false on Cancel. Tests script it.
    std::function<bool(AnalysisRequest&)> askAnalysisSettings;

protected:
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void registerCommands();
    void registerFileCommands();
    void registerGameCommands();
    void registerAnalysisCommands();
    void registerPrintCommands();
    void registerLookCommands();
    void registerDesignCommands();
    void registerWindowRules();
    void switchRendering(int software);
    // netMessage: the message that tells the network peer, 0 for none.
    void afterNavigation(int netMessage = 0, int count = 0);
    void installMenu();
    void CreateControlBars();
    void fillToolbar(QToolBar& bar, const int* ids, size_t count);
    void OnClose();
    void OnDestroy();
    void runProgramAndClose(const char* program, int request);
    void showHelp(const char* page);
    void placeAtDefault();
    void reopenToolWindows();
    void freeBoardsAndGames();
    void installSettingsHooks();

    pm::IBoardWorkspace* workspace_;
    pm::ISoundHost* sound_ = nullptr;
    pm::ui::CommandMap commands_;
    pm::ui::TimerSet timers_;
    QToolBar* gameBar_ = nullptr;
    QToolBar* sizeBar_ = nullptr;
    bool settingsFilePresent_ = true;
    bool closed_ = false;
};

// The frame width of a first start for a screen width: 640, 800, 1024, 1152,
// 1280 or 1600 when the screen has exactly that width, else 640.
int DefaultFrameWidth(int screenWidth);
inline constexpr int kFrameHeight = 120;
