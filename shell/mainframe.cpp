#include "shell/mainframe.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTimerEvent>
#include <QToolBar>

#include "gamestate/hostservices.h"
#include "platform/core/atomicfile.h"
#include "platform/core/keystate.h"
#include "platform/core/paths.h"
#include "platform/core/starttrace.h"
#include "platform/profile/profilefile.h"
#include "platform/ui/dialogplacement.h"
#include "platform/ui/eventpump.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/windowplacement.h"
#include "shell/enginelink.h"
#include "shell/gamemodelworkspace.h"
#include "shell/profileops.h"
#include "shell/splashwindow.h"
#include "shell/texts.h"
#include "shell/workspace.h"

CMainFrame* g_mainFrame = nullptr;
QPixmap* g_offscreenBitmap = nullptr;

namespace {

constexpr int kClockTimer = 2;
constexpr uint32_t kShowWaitMs = 700;
constexpr const char* kMainWindowKey = "Main window";

void showError(QWidget* parent, const std::string& text) {
    pm::ui::messageBox(parent, text, pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK);
}

} // namespace

int DefaultFrameWidth(int screenWidth) {
    for (int w : {640, 800, 1024, 1152, 1280, 1600})
        if (screenWidth == w) return w;
    return 640;
}

CMainFrame::CMainFrame(pm::IBoardWorkspace* workspace) : workspace_(workspace), timers_(this) {
    g_mainFrame = this;
    setAttribute(Qt::WA_DeleteOnClose);
    // The settings file decides whether the last session's games come back.
    settingsFilePresent_ = pm::profile::fileExists(SettingsFilePath(DefaultSettingsFileName()));
    LoadSettings("");
    setWindowTitle(QString::fromStdString(pm::Text(pm::ROW_PROGRAM_NAME)));
    registerCommands();
    installMenu();
    QIcon icon;
    for (int size : {32, 48, 64, 128, 256})
        icon.addFile(QString::fromStdString(pm::installRoot() + "/icons/pellomar2-" + std::to_string(size) + ".png"));
    setWindowIcon(icon);
    sound_ = pm::host().sound;
    // The frame's background shows between the bars.
    QWidget* background = new QWidget(this);
    QPalette pal = background->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    background->setPalette(pal);
    background->setAutoFillBackground(true);
    setCentralWidget(background);
    installSettingsHooks();
    pm::ui::installDialogPlacement(*this);
}

CMainFrame::~CMainFrame() {
    OnDestroy();
    if (g_mainFrame == this) g_mainFrame = nullptr;
    pm::settingsHooks() = pm::SettingsHooks();
}

void CMainFrame::installSettingsHooks() {
    auto rectOf = [this](QToolBar* CMainFrame::*bar) -> std::optional<pm::BarRect> {
        QToolBar* b = this->*bar;
        if (!b) return std::nullopt;
        QPoint tl = b->mapToGlobal(QPoint(0, 0));
        return pm::BarRect{tl.x(), tl.y(), tl.x() + b->width(), tl.y() + b->height()};
    };
    pm::SettingsHooks& h = pm::settingsHooks();
    h.gameBarRect = [rectOf] { return rectOf(&CMainFrame::gameBar_); };
    h.sizeBarRect = [rectOf] { return rectOf(&CMainFrame::sizeBar_); };
    h.toolWindowOpen = [](pm::ToolWindow w) { return pm::toolWindowExists(w); };
    h.saveGameInfos = [this](const std::string& file) {
        if (workspace_) pm::SaveGameInfos(*workspace_, file);
    };
}

void CMainFrame::placeAtDefault() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 640;
    const QSize client(DefaultFrameWidth(screenWidth), kFrameHeight);
    resize(client);
    // The strip's frame, title bar included, starts at the screen's corner.
    pm::ui::placeFrame(*this, QRect(QPoint(0, 0), pm::ui::frameSizeFor(*this, client)));
}

void CMainFrame::OnCreate() {
    // 1. The splash picture while the frame comes up.
    CSplashWindow::ShowSplash(this);

    // 2. Last placement, or the strip across the top. Shown at once: the
    // boards and tool windows go under the strip as the window manager
    // frames it, and it is drawn before the pause.
    pm::ui::WindowPlacement p;
    if (ReadWindowPlacement(p, kMainWindowKey, g_currentSettingsFile)) pm::ui::applyPlacement(*this, p);
    else placeAtDefault();
    pm::ui::showAndDraw(*this, kShowWaitMs);
    pm::startTraceStep("frame_shown");

    // 3. The double buffer of the 2D views, as large as the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        delete g_offscreenBitmap;
        g_offscreenBitmap = new QPixmap(screen->geometry().size());
    }

    // 4.-5. A pause with nothing dispatched, which keeps the splash picture
    // in view; without it nothing is waited for. Then the toolbars.
    if (CSplashWindow::instance()) pm::ui::spinWait(static_cast<uint32_t>(createPauseMs));
    CreateControlBars();
    pm::startTraceStep("toolbars");

    // 6.-7. Tool windows and games of the last session.
    reopenToolWindows();
    if (settingsFilePresent_ && workspace_) pm::RestoreSession(*workspace_, g_currentSettingsFile);
    pm::startTraceStep("session");

    // 8. A first board when no session brought one, and beside it the same
    // game in 3D slot 0.
    if (workspace_ && workspace_->countBoards(false) + workspace_->countBoards(true) == 0) {
        NewBoard2D("", "", 1);
        pm::startTraceStep("board2d_created");
        constexpr int kFirstGame = 1, kFirst3DSlot = 0;
        if (pm::ThreeDWindowsAllowed() && workspace_->hasGame(kFirstGame)) {
            // The 2D board is on the screen while OpenGL starts for the 3D one.
            pm::ui::drawShownWindows(kShowWaitMs);
            if (workspace_->createBoardWindow(true, kFirst3DSlot, "", "", -1))
                workspace_->attachBoard(true, kFirst3DSlot, kFirstGame, -1);
        }
        pm::startTraceStep("board3d_created");
    }

    // 9. The clocks' second.
    timers_.start(kClockTimer, 1000);
}

void CMainFrame::reopenToolWindows() {
    const bool allow3D = pm::ThreeDWindowsAllowed();
    for (pm::ToolWindow w : pm::reopenOrder()) {
        const pm::ToolWindowInfo& info = pm::toolWindowInfo(w);
        if (!pm::settings().opened(w) || (info.needs3D && !allow3D)) continue;
        if (auto& open = pm::toolWindowHooks(w).open) open();
    }
}

void CMainFrame::timerEvent(QTimerEvent* event) {
    if (timers_.idOf(*event) != kClockTimer) {
        QMainWindow::timerEvent(event);
        return;
    }
    if (!workspace_) return;
    workspace_->tickClocks();
    if (!workspace_->hasCurrentGame()) return;
    for (const pm::ToolWindowInfo& info : pm::toolWindowTable()) {
        if (!info.refreshedEachSecond || !pm::toolWindowExists(info.kind)) continue;
        if (auto& refresh = pm::toolWindowHooks(info.kind).refresh) refresh();
    }
}

void CMainFrame::NewBoard2D(const std::string& boardFile, const std::string& piecesFile, int setIndex) {
    if (!workspace_ || pm::engineLink().gameAnalysisLoop()) return;
    const int slot = workspace_->freeBoardSlot(false);
    if (slot < 0) {
        showError(this, pm::FormatRow(pm::ROW_MAX_BOARDS, {pm::kMaxBoards}));
        return;
    }
    if (!workspace_->createBoardWindow(false, slot, boardFile, piecesFile, setIndex)) return;
    const int game = workspace_->freeGameSlot();
    if (game < 0 || !workspace_->newGameRecord(game)) {
        workspace_->deleteBoardWindow(false, slot);
        if (game < 0) showError(this, pm::FormatRow(pm::ROW_MAX_GAMES, {pm::kMaxGames}));
        return;
    }
    activateWindow();
    workspace_->attachBoard(false, slot, game, setIndex);
}

void CMainFrame::NewBoard3D(const std::string& piecesFile, const std::string& boardFile, int designType) {
    if (!workspace_ || pm::engineLink().gameAnalysisLoop()) return;
    const int slot = workspace_->freeBoardSlot(true);
    if (slot < 0) {
        showError(this, pm::FormatRow(pm::ROW_MAX_BOARDS, {pm::kMaxBoards}));
        return;
    }
    if (!workspace_->createBoardWindow(true, slot, piecesFile, boardFile, designType)) return;
    const int game = workspace_->freeGameSlot();
    if (game < 0 || !workspace_->newGameRecord(game)) {
        workspace_->deleteBoardWindow(true, slot);
        if (game < 0) showError(this, pm::FormatRow(pm::ROW_MAX_GAMES, {pm::kMaxGames}));
        return;
    }
    workspace_->attachBoard(true, slot, game, designType);
}

void CMainFrame::FreeSoundEffects() { sound_ = nullptr; }

// Window closes go through the same orderly shut-down as Quit.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    OnClose();
    event->accept();
}

void CMainFrame::OnClose() {
    closed_ = true;
    // 1. The closing sound, then a pause with nothing dispatched.
    if (sound_) sound_->playSoundEffect(9);
    pm::ui::spinWait(static_cast<uint32_t>(closePauseMs));

    // 2. Preferences and the open games, after the checkpoints still being written.
    pm::waitForFileWrites();
    if (pm::settings().saveBeforeExit) SaveSettings("");

    // 3.-4. Tool windows write their placements, then go.
    for (pm::ToolWindow w : pm::closeOrder())
        if (pm::toolWindowExists(w))
            if (auto& save = pm::toolWindowHooks(w).savePlacement) save();
    for (pm::ToolWindow w : pm::closeOrder())
        if (pm::toolWindowExists(w))
            if (auto& destroy = pm::toolWindowHooks(w).destroy) destroy();

    // 5. Boards and games; inside a search only once the search has unwound.
    freeBoardsAndGames();

    // 6. The frame's own placement.
    WriteWindowPlacement(pm::ui::placementOf(*this), kMainWindowKey, g_currentSettingsFile);

    // 7.-8. Leaving: the controller drops whatever the engine still returns.
    g_quit = 1;
    pm::engineLink().postEngineRequest(pm::REQ_QUIT_CODE, 0);
    pm::engineLink().setAbort();
    pm::engineLink().clearQueue();
}

namespace {

// Frees the boards and games once no search can still use them: after the
// outermost search guard and once the controller is idle again.
void freeWhenIdle(pm::IBoardWorkspace* ws) {
    pm::ui::whenSearchUnwound([ws] {
        if (pm::engineLink().controllerState() == 0) {
            ws->deleteAllBoardsAndGames();
            return;
        }
        QTimer::singleShot(10, QCoreApplication::instance(), [ws] { freeWhenIdle(ws); });
    });
}

} // namespace

void CMainFrame::freeBoardsAndGames() {
    if (workspace_) freeWhenIdle(workspace_);
}

void CMainFrame::OnDestroy() {
    if (pm::engineLink().controllerState() != 0) {
        g_quit = 1;
        pm::engineLink().postEngineRequest(pm::REQ_QUIT_CODE, 0);
        pm::engineLink().setAbort();
        pm::engineLink().clearQueue();
        return;
    }
    delete g_offscreenBitmap;
    g_offscreenBitmap = nullptr;
    pm::pgnTextBuffer() = std::string();
}
