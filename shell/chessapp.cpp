#include "shell/chessapp.h"

#include <QDialog>
#include <QScreen>

#include <cstdio>

#include "board2d/cechiquierwindow.h"
#include "board3d/board3dlink.h"
#include "board3d/cwin3d.h"
#include "board3d/tool3dwindows.h"
#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "gamestate/registries.h"
#include "gamestate/hostservices.h"
#include "platform/core/starttrace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/windowplacement.h"
#include "shell/board2dlink.h"
#include "shell/designlinks.h"
#include "shell/gamefiledialogs.h"
#include "shell/gamemodelworkspace.h"
#include "shell/mainframe.h"
#include "shell/sessioncheckpoint.h"
#include "shell/mediahosts.h"
#include "shell/menulayout.h"
#include "shell/modellinks.h"
#include "shell/qthostservices.h"
#include "shell/sessionpgnio.h"
#include "shell/settings.h"
#include "shell/shellhosts.h"
#include "shell/splashwindow.h"
#include "shell/startupreport.h"
#include "shell/texts.h"

namespace {
// The idle turn: the network is polled about a hundred times a second, often
// enough for play and without keeping a processor busy.
constexpr int kIdleMs = 10;
constexpr unsigned kToolbarEveryTurns = 10;
} // namespace

CChessApp::CChessApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Pellomar2"));
    setOrganizationName(QStringLiteral("Corvane"));
    // Ties the windows to the installed desktop entry (taskbar icon and name).
    setDesktopFileName(QStringLiteral("com.corvane.pellomar2"));
    installEventFilter(this);
    connect(&idle_, &QTimer::timeout, this, [this] { OnIdle(); });
}

bool CChessApp::InitInstance(pm::IBoardWorkspace* workspace) {
    pm::startTraceStep("init_instance");
    // 1. The command line: "--no-splash" leaves the splash picture out.
    CSplashWindow::EnableSplash(!arguments().contains(QStringLiteral("--no-splash")));

    // The texts and menus every window shows.
    for (auto r : {pm::loadGameTexts(), pm::loadMenuLayout()}) {
        if (!r.ok()) {
            std::fprintf(stderr, "pellomar2: %s\n", r.error().c_str());
            return false;
        }
    }
    // The splash picture as soon as there is a screen to show it on: the
    // sound device, the OpenGL probe and the engine's tables below take time.
    pm::startTraceStep("texts_loaded");
    CSplashWindow::ShowSplash(nullptr);
    pm::startTraceStep("splash");
    // Qt's own texts in the language every start sets, Polish.
    pm::ui::installQtTranslations("pl");
    pm::installQtHostServices();
    pm::installQtGameFileDialogs();
    pm::installShellHosts();
    pm::installMediaHosts();
    pm::installSessionPgnIo();
    pm::installBoard3DLink();
    pm::installBoard2DLink();
    // The 3D tool windows follow the 2D ones the model already reaches.
    InstallTool3DWindows();
    pm::installDesignLinks();
    pm::installModelLinks();
    pm::ui::installKeyboardState();
    pm::startTraceStep("hosts_installed");

    // 2.-3. Data folders, which the controller's book and opening names are
    // looked up in; the controller, which the frame's commands ask whether
    // the engine is busy; no preferences file loaded yet.
    GetDirectories();
    HoldHashTablePreparation(true);
    Controleur();
    pm::loadedPreferencesFile().clear();
    pm::startTraceStep("controller");

    // 4. A palette screen may not show the pictures well.
    const QScreen* screen = primaryScreen();
    if (screen && screen->depth() <= 8) {
        int answer = pm::ui::messageBox(nullptr, pm::Text(pm::ROW_FEW_COLOURS), pm::Text(pm::ROW_PROGRAM_NAME),
                                        pm::ui::BOX_YES_NO | pm::ui::BOX_ICON_QUESTION);
        if (answer != pm::ui::BOX_ANSWER_YES) return false;
    }

    // 7. The frame.
    static pm::GameModelWorkspace gameModel;
    CMainFrame* frame = new CMainFrame(workspace ? workspace : &gameModel);
    frame->createPauseMs = framePauseMs;
    pm::startTraceStep("frame_constructed");
    frame->OnCreate();
    pm::startTraceStep("frame_created");
    // From here on, with the last session restored, nothing is lost to a kill.
    pm::installSessionCheckpoint(*frame);
    frame->show();
    idle_.start(kIdleMs);
    // The table's memory once the last board of the start is drawn, or after
    // a while should that board never paint.
    tableWaitsFor3D_ = false;
    for (pm::IBoardView* v : g_boards3D) tableWaitsFor3D_ = tableWaitsFor3D_ || v;
    tableHeld_ = true;
    QTimer::singleShot(kTableHoldMaxMs, this, [this] { releaseHashTable(); });
    return true;
}

void CChessApp::OnIdle() {
    if (g_quit) {
        quit();
        return;
    }
    if (pm::host().net) pm::host().net->receiveMessages();
    // The toolbar buttons follow the game between commands, as menus do
    // when they open.
    if (++idleTurns_ % kToolbarEveryTurns == 0 && g_mainFrame) g_mainFrame->updateToolbars();
}

void CChessApp::releaseHashTable() {
    if (!tableHeld_) return;
    tableHeld_ = false;
    HoldHashTablePreparation(false);
}

bool CChessApp::eventFilter(QObject* watched, QEvent* event) {
    pm::noteStartupEvent(watched, *event);
    if (tableHeld_ && event->type() == QEvent::Paint &&
        (tableWaitsFor3D_ ? dynamic_cast<CWin3D*>(watched) != nullptr : dynamic_cast<CEchiquierWindow*>(watched) != nullptr))
        QTimer::singleShot(0, this, [this] { releaseHashTable(); });
    if (CSplashWindow::FilterMessage(*event)) return true;
    // Every dialog shows its whole title.
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) pm::ui::fitTitle(*dialog);
    return QApplication::eventFilter(watched, event);
}
