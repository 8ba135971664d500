// Links the 3D board windows into the shell: the workspace's 3D window
// operations with their saved places and views, the 3D windows' settings,
// texts and dialogs, and the main frame's commands for the active 3D window.
#include "board3d/board3dlink.h"

#include <QOpenGLContext>

#include "board2d/board2dwindows.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/cpositionenddialog.h"
#include "board2d/positionsetup.h"
#include "board3d/board3dhooks.h"
#include "board3d/board3dwindows.h"
#include "board3d/cboard3ddialog.h"
#include "board3d/ccapture3d.h"
#include "board3d/cpromotion3ddialog.h"
#include "board3d/tool3dwindows.h"
#include "board3d/cwin3d.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/sound/soundeffects.h"
#include "platform/ui/commandmap.h"
#include "platform/ui/windowplacement.h"
#include "platform/video/machineprobe.h"
#include "platform/fs/datafilesearch.h"
#include "shell/board2dlink.h"
#include "shell/gamemodelworkspace.h"
#include "shell/mainframe.h"
#include "shell/profileops.h"
#include "shell/qthostservices.h"
#include "shell/settings.h"
#include "shell/texts.h"
#include "shell/timecontroldialog.h"
#include "shell/timecorrectiondialog.h"
#include "shell/toolwindowtable.h"

namespace pm {
namespace {

// Without OpenGL a 3D window cannot draw, and showing one takes the whole
// program down: no 3D board window is made then. Asked when the first one is
// made, since starting OpenGL takes long and costs memory that 2D boards do
// without; until then the commands that make one are offered.
enum class OpenGL { Untried, Present, Missing };
OpenGL g_openGL = OpenGL::Untried;

bool openGLAvailable() {
    if (g_openGL == OpenGL::Untried) {
        QOpenGLContext context;
        g_openGL = context.create() ? OpenGL::Present : OpenGL::Missing;
    }
    return g_openGL == OpenGL::Present;
}

constexpr int kCmdPositionSetup = 40066;

CWin3D* board3D(int slot) { return slot >= 0 && slot < kBoardSlots ? dynamic_cast<CWin3D*>(g_boards3D[slot]) : nullptr; }
CEchiquierWindow* board2D(int slot) {
    return slot >= 0 && slot < kBoardSlots ? dynamic_cast<CEchiquierWindow*>(g_boards2D[slot]) : nullptr;
}

std::optional<SessionBoard> describe(int slot) {
    CWin3D* w = board3D(slot);
    if (!w) return std::nullopt;
    SessionBoard b;
    b.slot = slot;
    b.game = w->gameNumber();
    b.boardFile = w->BoardDesignName();
    b.piecesFile = w->PieceSetName();
    b.placement = ui::placementOf(*w);
    const auto record = w->SceneRecordBytes();
    b.sceneRecord.assign(record.begin(), record.end());
    return b;
}

// A window of the last session where it was, with the view it had.
bool openSaved(const SessionBoard& b) {
    CWin3D* w = CreateBoard3D(g_mainFrame, b.slot, b.piecesFile, b.boardFile, -1);
    if (!w) return false;
    if (!b.sceneRecord.empty()) {
        auto record = b3d::SceneViewRecord::decode(b.sceneRecord.data(), b.sceneRecord.size());
        if (record) w->ApplySceneRecord(*record);
    }
    if (b.placement) ui::applyPlacement(*w, *b.placement);
    AttachBoard3D(b.slot, b.game);
    return true;
}

bool openBoard2D(int game) {
    const int slot = FreeBoard2DSlot();
    if (slot < 0) return false;
    CEchiquierWindow* w = CreateBoard2D(g_mainFrame, slot, "", "", 1);
    if (!w) return false;
    w->SetGame(game);
    w->FitToBoard(1);
    w->UpdateTitle();
    w->redrawAll();
    w->show();
    return true;
}

void installHooks() {
    b3d::Board3DHooks& hooks = b3d::board3DHooks();
    hooks.animation = [] { return settings().animation != 0; };
    hooks.noviceMove = [] { return settings().noviceMove != 0; };
    hooks.defaultPieces = [] { return settings().default3DPieces; };
    hooks.defaultBoard = [] { return settings().default3DBoard; };
    hooks.lens = [] { return settings().field; };
    hooks.setLens = [](int lens) { settings().field = lens; };
    hooks.speedFactor = [] { return g_machineSpeedFactor; };
    hooks.background = [] {
        // The preferences applied since the start, else the settings file.
        const std::string& applied = loadedPreferencesFile();
        return ReadTextSetting("Design", "Background", "", 99, applied.empty() ? g_currentSettingsFile : applied);
    };
    hooks.text = [](int row) { return Text(row); };
    hooks.mainFrame = []() -> QWidget* { return g_mainFrame; };
    hooks.openBoard2D = openBoard2D;
    hooks.customLevel = [](QWidget* owner, int game) { CTimeControlDialog(owner, game).exec(); };
    hooks.timeCorrection = [](QWidget* owner, int game) { CTimeCorrectionDialog(owner, game).exec(); };
    hooks.finishSetup = finishBoard3DSetup;
    hooks.playWave = [](int slot, const std::string& name) {
        std::string path;
        if (ChercheLeFichier(name, path)) LoadAndPlayWave(slot, path.c_str(), 0);
    };
    hooks.sceneDialog = [](QWidget* owner, int slot) { CBoard3DDialog::Run(owner, slot); };
    promotionChoosers().board3D = [](int slot, int side) { return CPromotion3DDialog::Choose(slot, side); };
}

// The 3D captured pieces and the 3D clock under the frame's table of tool windows.
void installTool3DWindowHooks() {
    linkToolWindowEntries(tool3DWindowEntries());
    CCapture3D::ProcessorProbe() = [](int* type, double* mhz) { MeasureProcessorSpeed(type, mhz, 50); };
}

} // namespace

int finishBoard3DSetup(QWidget* owner, int game) {
    PositionEndRecord record = SetupEndRecord(game);
    if (!CPositionEndDialog::Run(owner, record)) return 0;
    const std::string refused = SetupApplyEnd(game, record);
    if (!refused.empty()) {
        if (IDialogHost* d = host().dialogs) d->messageBox(refused, Text(97), MB_OK_ONLY | MB_ICON_ERROR);
        return -1;
    }
    return 1;
}

void installBoard3DLink() {
    BoardWindowOps& ops = boardWindowOps(true);
    ops.available = [] { return g_openGL != OpenGL::Missing; };
    ops.create = [](int slot, const std::string& pieces, const std::string& board, int design) {
        return openGLAvailable() && CreateBoard3D(g_mainFrame, slot, pieces, board, design) != nullptr;
    };
    ops.attach = [](int slot, int game, int) { AttachBoard3D(slot, game); };
    ops.destroy = [](int slot) { DeleteBoard3D(slot); };
    ops.describe = describe;
    ops.open = [](const SessionBoard& b) { return openGLAvailable() && openSaved(b); };
    ops.copyToClipboard = [](int slot) {
        if (CWin3D* w = board3D(slot)) w->CopyToClipboard();
    };
    installHooks();
    installTool3DWindowHooks();
}

void registerBoard3DFrameCommands(ui::CommandMap& commands) {
    // The game commands may already serve the Position setup of both kinds of board.
    if (commands.hasHandler(kCmdPositionSetup)) return;
    commands.on(
        kCmdPositionSetup,
        [] {
            if (CEchiquierWindow* w = board2D(g_current2D); w && w->boardMode() != 2) w->OnPositionSetup();
            if (CWin3D* w = board3D(g_current3D); w && w->boardMode() != 2) w->OnStartPositionEdit();
            FocusActiveBoard();
        },
        [](ui::CommandState& s) {
            if (!HasCurrentGame()) {
                s.enabled = false;
                return;
            }
            IBoardView* w = board2D(g_current2D);
            if (!w) w = board3D(g_current3D);
            if (!w) return;
            CPartie* g = IsGame(w->gameNumber()) ? g_games[w->gameNumber()] : nullptr;
            s.enabled = g && g->userMayMove;
            s.checked = s.enabled && w->boardMode() == 2;
        });
}

} // namespace pm
