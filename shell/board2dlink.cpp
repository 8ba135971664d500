/*
 * Fills the shell's callback tables with functions over the 2D board windows, so other shell code
 * reaches a board by its slot number. installBoard2DLink does this in one pass: the tool windows
 * first, then the board operations, the host that gives the boards their settings and texts, and
 * the promotion chooser. Session boards are recorded by describe and rebuilt by openSaved. Without
 * the 2D board header, both public functions are compiled with empty bodies.
 */
#include "shell/board2dlink.h"

#if __has_include("board2d/board2dwindows.h")

#include "board2d/board2dwindows.h"
#include "board2d/boardcommandhooks.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/cpromotiondialog.h"
#include "board2d/partieboardhost.h"
#include "board2d/toolwindows.h"
#include "board2d/toolwindowshell.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/framepacing.h"
#include "platform/ui/windowplacement.h"
#include "shell/gamefiledialogs.h"
#include "shell/gamemodelworkspace.h"
#include "shell/lookselection.h"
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

// A slot out of range, an empty slot and a window of another class all give null, so callers need
// only one test.
CEchiquierWindow* board2D(int slot) {
    if (slot < 0 || slot >= kBoardSlots) return nullptr;
    return dynamic_cast<CEchiquierWindow*>(g_boards2D[slot]);
}

// Built afresh at each call from the live settings. indicatorMove is the exception: it comes from
// a global, not from the settings record.
BoardDesignSettings designSettings() {
    const Settings& s = settings();
    BoardDesignSettings d;
    d.animation = s.animation != 0;
    d.noviceMove = s.noviceMove != 0;
    d.liftPiece = s.takeByBase != 0;
    d.handCursor = s.handCursor != 0;
    d.synchro = s.synchro != 0;
    d.indicatorMove = g_indicatorMove != 0;
    return d;
}

// A window of the last session: its files, orientation and placement.
bool openSaved(const SessionBoard& b) {
    // The Design menu marks the set its files belong to.
    CEchiquierWindow* w = CreateBoard2D(g_mainFrame, b.slot, b.boardFile, b.piecesFile, setIndexOfFile(b.boardFile));
    if (!w) return false;
    w->SetGame(b.game);
    // FlipBoard turns the board from whatever side it shows, so it runs only when the new window
    // differs from the saved orientation.
    if (w->IsFlipped() != b.turned) w->FlipBoard();
    w->FitToBoard(0);
    if (b.placement) {
        ui::applyPlacement(*w, *b.placement);
        // Fitted a second time because the saved placement may have changed the window's size.
        w->FitToBoard(0);
    }
    w->UpdateTitle();
    w->show();
    return true;
}

// The counterpart of openSaved: it records the fields that openSaved reads back. A slot without a
// 2D window gives nullopt.
std::optional<SessionBoard> describe(int slot) {
    CEchiquierWindow* w = board2D(slot);
    if (!w) return std::nullopt;
    SessionBoard b;
    b.slot = slot;
    b.game = w->GetGame();
    b.turned = w->IsFlipped();
    b.boardFile = w->BoardFile();
    b.piecesFile = w->PiecesFile();
    b.placement = ui::placementOf(*w);
    return b;
}

// Returns a pointer into the live settings, so one mapping serves both reading and writing.
// Notation gives null, so getSetting and setSetting must handle it before they dereference the
// result; a new ToolSetting needs a case here for the same reason.
int* settingOf(ToolSetting s) {
    Settings& st = settings();
    switch (s) {
    case ToolSetting::AutoScroll: return &st.autoScroll;
    case ToolSetting::Multiline: return &st.displayMultiline;
    case ToolSetting::Annotations: return &st.displayAnnotations;
    case ToolSetting::Comments: return &st.displayComments;
    case ToolSetting::HeaderPgn: return &st.displayHeaderPgn;
    case ToolSetting::SizeBufferPgn: return &st.sizeBufferPgnGame;
    case ToolSetting::ThinkingAccorded: return &st.thinkingAccorded;
    case ToolSetting::CapturedOrder: return &st.capturedPlacement;
    case ToolSetting::StatAccorded: return &st.statAccorded;
    case ToolSetting::Notation: break;
    }
    return nullptr;
}

// The tool windows built with the boards, under the frame's table of kinds.
void installToolWindows() {
    ToolWindowShell& sh = toolWindowShell();
    sh.text = [](int row) { return Text(row); };
    sh.textIn = [](int row, int language) { return gameTexts().text(row, language); };
    sh.getSetting = [](ToolSetting s) {
        if (s == ToolSetting::Notation) return static_cast<int>(settings().notation);
        return *settingOf(s);
    };
    sh.setSetting = [](ToolSetting s, int v) {
        if (s == ToolSetting::Notation) {
            settings().notation = static_cast<uint8_t>(v);
            // g_notation holds a second copy of the notation, so both must change together.
            g_notation = settings().notation;
        } else
            *settingOf(s) = v;
    };
    sh.readPlacement = [](const std::string& key) -> std::optional<ui::WindowPlacement> {
        ui::WindowPlacement p;
        // The settings file is looked up at each call, so placements follow a change of
        // g_currentSettingsFile.
        if (!ReadWindowPlacement(p, key, g_currentSettingsFile)) return std::nullopt;
        return p;
    };
    sh.writePlacement = [](const std::string& key, const ui::WindowPlacement& p) {
        WriteWindowPlacement(p, key, g_currentSettingsFile);
    };
    sh.owner = []() -> QWidget* { return g_mainFrame; };
    // The PGN move list's "Setup Header": the tags edited on a copy, kept on OK.
    sh.editPgnHeader = [](int game) {
        auto& edit = gameFileDialogs().pgnHeader;
        if (!IsGame(game) || !edit) return false;
        PgnHeader header = g_games[game]->header;
        if (!edit(header, PgnFileOptions(), 2)) return false;
        g_games[game]->header = header;
        return true;
    };
    linkToolWindowEntries(toolWindowEntries());
    InstallToolWindows();
    BoardCommandHooks& commands = boardCommandHooks();
    commands.mainFrame = []() -> QWidget* { return g_mainFrame; };
    auto correctTime = [](int game) { CTimeCorrectionDialog(g_mainFrame, game).exec(); };
    commands.correctTime = correctTime;
    sh.correctTime = correctTime;
    commands.customLevel = [](int game) { CTimeControlDialog(g_mainFrame, game).exec(); };
    // After the 3D link: only a program that can draw 3D boards offers them.
    if (!boardWindowOps(true).create) return;
    // False means that no slot is free or that creation failed although 3D is available. A failure
    // for lack of OpenGL returns true, so it is not taken for a full set of boards.
    commands.openBoard3D = [](int game) {
        BoardWindowOps& ops = boardWindowOps(true);
        const int slot = FreeBoard3DSlot();
        if (slot < 0) return false;
        // Without OpenGL no window comes, and there is no limit to report.
        if (!ops.create(slot, "", "", -1)) return ops.available && !ops.available();
        if (ops.attach) ops.attach(slot, game, -1);
        return true;
    };
}

} // namespace

// Runs once for the 2D windows and again from the 3D link with its own entries. Only kinds whose
// key matches are written, so neither call disturbs the other's hooks; an entry with an unknown
// key is ignored.
void linkToolWindowEntries(const std::vector<ToolWindowEntry>& entries) {
    for (const ToolWindowEntry& e : entries)
        for (const ToolWindowInfo& info : toolWindowTable()) {
            if (e.placementKey != info.placementKey) continue;
            ToolWindowHooks& h = toolWindowHooks(info.kind);
            h.exists = e.exists;
            h.open = e.open;
            h.savePlacement = e.savePlacement;
            h.destroy = e.destroy;
            h.applyLanguage = e.applyLanguage;
            // Kinds not marked for a refresh each second keep the hook they had, even if the entry
            // supplies one.
            if (info.refreshedEachSecond) h.refresh = e.refresh;
        }
}

// The 3D link has to run before this, because installToolWindows offers the 3D board command only
// if the 3D create operation is already set.
void installBoard2DLink() {
    installToolWindows();
    BoardWindowOps& ops = boardWindowOps(false);
    ops.create = [](int slot, const std::string& board, const std::string& pieces, int set) {
        return CreateBoard2D(g_mainFrame, slot, board, pieces, set) != nullptr;
    };
    ops.attach = [](int slot, int game, int set) { AttachBoard2D(slot, game, set); };
    ops.destroy = [](int slot) { DeleteBoard2D(slot); };
    ops.describe = describe;
    ops.open = openSaved;
    ops.copyToClipboard = [](int slot) {
        if (CEchiquierWindow* w = board2D(slot)) w->CopyToClipboard();
    };
    ops.enterPositionSetup = [](int slot) {
        if (CEchiquierWindow* w = board2D(slot)) w->OnPositionSetup();
    };
    ops.inPositionSetup = [](int slot) {
        const CEchiquierWindow* w = board2D(slot);
        // Layout 2 is the position set-up; an empty slot answers false.
        return w && w->GetLayout() == 2;
    };

    BoardShellHooks hooks;
    hooks.designSettings = designSettings;
    hooks.defaultBoardFile = [] { return settings().default2DBoard; };
    hooks.defaultPiecesFile = [] { return settings().default2DPieces; };
    hooks.text = [](int row) { return Text(row); };
    hooks.redrawClocksAndThinking = [] {
        // The tool windows are fetched at each call and may be absent, in which case nothing is
        // redrawn.
        if (IToolWindows* t = host().tools) {
            t->refreshClocks();
            t->refreshThinking();
        }
    };
    hooks.waitFramePacing = [] { vsynchro(); };
    hooks.refreshCapturedPieces = [] {
        if (IToolWindows* t = host().tools) t->refreshCaptured();
    };
    // Static because installBoardHost is given its address, so the object must outlive this
    // function. It is built from the hooks once, which is why they are all set above. From here on
    // the name hides the host() function that the lambdas above call.
    static PartieBoardHost host(hooks);
    installBoardHost(&host);
    promotionChoosers().board2D = [](int slot, int side) {
        CEchiquierWindow* w = board2D(slot);
        // Without a 2D window in the slot there is no owner for the dialog, and the answer is 0.
        return w ? CPromotionDialog::Choose(w, slot, side) : 0;
    };
    CreateSharedPictures(true);
}

} // namespace pm

#else

namespace pm {
// The same signatures with empty bodies let callers link without conditions of their own.
void installBoard2DLink() {}
void linkToolWindowEntries(const std::vector<ToolWindowEntry>&) {}
} // namespace pm

#endif
