// The File menu's game commands: a new game, loading and saving a game in
// the game files' formats, and the copies to the clipboard.
#include <filesystem>

#include "gamefiles/eckgame.h"
#include "gamefiles/fengame.h"
#include "gamefiles/movelisting.h"
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "netplay/netgame.h"
#include "platform/core/keystate.h"
#include "platform/core/paths.h"
#include "platform/fs/datafilesearch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messagebox.h"
#include "shell/enginelink.h"
#include "shell/framehelpers.h"
#include "shell/gamefiledialogs.h"
#include "shell/gamemodelworkspace.h"
#include "shell/joueursdlg.h"
#include "shell/mainframe.h"
#include "shell/settings.h"
#include "shell/texts.h"

namespace {

using pm::ui::CommandState;

constexpr int kRowInvalidPgn = 257;
constexpr int kRowAppendGame = 845, kRowAppendPosition = 846, kRowReplaceFile = 847;
constexpr int kSoundNewGame = 8;
constexpr int kCmdPgnMoveList = 40227;
constexpr int kCmdMoveList = 40063;

// Labels and patterns alternate between the bars, and a double bar ends the list. The five
// extensions are the ones OnLoadGame branches on, so a new format needs both places changed.
constexpr const char* kLoadFilter =
    "*.PGN;*.CBF;*.EPD;*.FEN;*.ECK|*.pgn;*.cbf;*.epd;*.fen;*.eck;\t\t|Portable Game Notation "
    "(*.PGN)|*.pgn;\t\t|"
    "Extended Position Description (*.EPD)|*.epd;\t\t|Forsyth-Edwards Notation (*.FEN)|*.fen;\t\t|"
    "Chess Base File(*.CBF)|*.cbf;\t\t|(*.ECK (Windows))|*.eck||";
// Has no CBF entry, since OnSaveGame has no branch that writes that format.
constexpr const char* kSaveFilter =
    "Portable Game Notation (*.PGN)|*.pgn;\t\t\t|Extended Position Description (*.EPD)|*.epd;\t\t\t|"
    "Forsyth-Edwards Notation (*.FEN)|*.fen;\t\t\t|(*.ECK (Windows))|*.eck||";

using namespace pm::frame;

// Load and save may run when the local user may act on the current game.
bool canLoadOrSave() {
    // Feeds only the menu's enabled state. A game without a network player passes whatever
    // userMayMove says; with one, userMayMove must be nonzero.
    const CPartie* g = currentGame();
    return g && !IsInPositionSetup(g_currentGame) && (!hasNetworkPlayer(*g) || g->userMayMove);
}

// The file dialogs open in the games folder, or the start folder.
void enterGamesFolder() {
    // These calls report into ec instead of throwing. A games folder that no longer exists sets ec
    // and leads to the start folder, or to startDir() when no start folder is set. The change
    // affects the working directory of the whole process.
    std::error_code ec;
    const std::string& games = pm::dataRoots().games;
    if (!games.empty()) std::filesystem::current_path(games, ec);
    if (games.empty() || ec)
        std::filesystem::current_path(pm::dataRoots().start.empty() ? pm::startDir() : pm::dataRoots().start,
                                      ec);
}

void rememberGamesFolder(const std::filesystem::path& file) {
    std::error_code ec;
    // A bare file name is resolved against the current working directory. If that fails, the
    // folder remembered earlier stays.
    const std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
    if (!ec) pm::dataRoots().games = folder.string();
}

std::string lowerExtension(const std::filesystem::path& file) {
    // The extension comes with its dot, so Game.PGN gives .PGN and then pgn; a name without one
    // gives an empty string. The cast to unsigned char is needed because tolower is undefined for
    // negative char values.
    std::string ext = file.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

void errorBox(QWidget* owner, const std::string& text) {
    pm::ui::messageBox(owner, text, pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK | pm::ui::BOX_ICON_ERROR);
}

// An existing file: says what the save does to it (PGN and EPD files get the
// game at their end, FEN and .eck files are replaced) and asks.
bool confirmWrite(QWidget* owner, const std::string& file, const std::string& ext) {
    std::error_code ec;
    // A lookup that fails counts as a file that is not there, so nothing is asked.
    if (!std::filesystem::exists(file, ec)) return true;
    const bool appends = ext == "pgn" || ext == "epd";
    if (!appends && ext != "fen" && ext != "eck") return true;
    const int row = ext == "pgn" ? kRowAppendGame : ext == "epd" ? kRowAppendPosition : kRowReplaceFile;
    // Replacing a file loses its old content, so for fen and eck the second button, No, is the
    // default. For pgn and epd, which only grow, the flag is left out.
    unsigned flags = pm::ui::BOX_YES_NO | pm::ui::BOX_ICON_QUESTION;
    if (!appends) flags |= pm::ui::BOX_DEFAULT_SECOND;
    return pm::ui::messageBox(owner, pm::FormatRow(row, {file}), pm::Text(pm::ROW_PROGRAM_NAME), flags) ==
           pm::ui::BOX_ANSWER_YES;
}

} // namespace

void CMainFrame::registerFileCommands() {
    commands_.on(
        ID_NEW_GAME, [this] { OnNewGame(); },
        [](CommandState& s) {
            const CPartie* g = currentGame();
            // Shift enables the item without asking about the network turn, or even about a game;
            // OnNewGame itself still returns when there is no current game.
            s.enabled = shiftHeld() || (g && (!hasNetworkPlayer(*g) || g->networkTurn));
        });
    commands_.on(
        ID_LOAD_GAME, [this] { OnLoadGame(); }, [](CommandState& s) { s.enabled = canLoadOrSave(); });
    commands_.on(
        ID_SAVE_GAME, [this] { OnSaveGame(); }, [](CommandState& s) { s.enabled = canLoadOrSave(); });
    commands_.on(
        ID_AUTO_SAVE, [] { g_autoSave = !g_autoSave; },
        [](CommandState& s) {
            s.enabled = HasCurrentGame();
            s.checked = g_autoSave != 0;
        });
    const auto needsGame = [](CommandState& s) { s.enabled = HasCurrentGame(); };
    commands_.on(
        ID_COPY_MOVE_LIST,
        [] {
            if (const CPartie* g = currentGame()) {
                std::string text;
                BuildNotationListing(*g, text, pm::settings().notation);
                pm::ui::copyTextToClipboard(text);
            }
        },
        needsGame);
    commands_.on(
        ID_COPY_ASCII,
        [] {
            if (const CPartie* g = currentGame()) {
                std::string text;
                g->FormatBoardText(text);
                pm::ui::copyTextToClipboard(text);
            }
        },
        needsGame);
    commands_.on(
        ID_COPY_PGN, [this] { OnCopyPgn(); }, needsGame);
    // The current board of each kind copies its own picture.
    for (bool threeD : {false, true})
        commands_.on(
            threeD ? ID_COPY_BOARD_3D : ID_COPY_BOARD_2D,
            [threeD] {
                const int slot = threeD ? g_current3D : g_current2D;
                // The operation is taken from the table when the command runs, and it may be
                // unset; the update rule below greys the item in that case.
                auto& copy = pm::boardWindowOps(threeD).copyToClipboard;
                if ((threeD ? IsBoard3D(slot) : IsBoard2D(slot)) && copy) copy(slot);
            },
            [threeD](CommandState& s) {
                s.enabled = (threeD ? IsBoard3D(g_current3D) : IsBoard2D(g_current2D)) &&
                            pm::boardWindowOps(threeD).copyToClipboard;
            });
    // Once over each kind of current board that exists.
    commands_.on(
        ID_PLAYER_NAMES,
        [this] {
            // Both board tests are made before the first dialog opens, while HasCurrentGame is
            // asked again before each one. With a 2D and a 3D board current, the dialog therefore
            // appears twice.
            for (bool there : {IsBoard2D(g_current2D), IsBoard3D(g_current3D)})
                if (there && HasCurrentGame()) CJoueursDlg(this).exec();
        },
        needsGame);
    commands_.on(
        ID_COPY_FEN,
        [] {
            if (!HasCurrentGame()) return;
            std::string text;
            WriteFen(text, g_currentGame, 1);
            pm::ui::copyTextToClipboard(text);
        },
        needsGame);
}

void CMainFrame::OnNewGame() {
    // 1.-2. A game to restart, now or once the engine lets go of it.
    if (!HasCurrentGame()) return;
    // Read once, so that letting go of the key partway cannot mix the two modes.
    const bool shift = shiftHeld();
    // Without Shift only a search on the current game stands in the way. With Shift each game is
    // restarted, so a busy engine of any kind defers the command.
    if (computesCurrent() || (shift && engineBusy())) {
        pm::engineLink().postEngineRequest(REQ_NEW_GAME, g_currentGame);
    } else {
        // 3. The command acts through a board.
        if (!IsBoard2D(g_current2D) && !IsBoard3D(g_current3D)) return;
        if (shift) {
            // 4. Every game.
            for (int n = 1; n < kGameSlots; ++n) {
                // The loop begins at 1, so slot 0 is not visited, and empty slots are passed over.
                if (!IsGame(n)) continue;
                g_games[n]->RestartGame();
                if (!g_quit) EchoGameCommand(n, NETMSG_NEW_GAME);
            }
            FocusActiveBoard();
        } else {
            // A 3D board goes before a 2D one. The test above has made sure that one of the two
            // exists, so the 2D slot is valid when the 3D one is not.
            pm::IBoardView* board =
                IsBoard3D(g_current3D) ? g_boards3D[g_current3D] : g_boards2D[g_current2D];
            // The game restarted is the one the board shows, which is not taken from g_currentGame
            // and is therefore checked on its own.
            const int n = board->gameNumber();
            board->setFocus();
            if (!IsGame(n)) return;
            if (pm::host().sound) pm::host().sound->playSoundEffect(kSoundNewGame);
            g_games[n]->RestartGame();
            // Tested after the restart: once the program is quitting, neither the echo to the
            // network nor the toolbar update follows.
            if (g_quit) return;
            EchoGameCommand(n, NETMSG_NEW_GAME);
        }
    }
    // 5. The toolbar follows.
    if (!g_quit) updateToolbars();
}

void CMainFrame::OnLoadGame() {
    // 1.-2. The games folder; the engine must be idle.
    enterGamesFolder();
    CPartie* game = currentGame();
    if (!game) return;
    // Loading waits for a fully idle engine, whichever game it works on; OnSaveGame waits only
    // while the engine computes the current game. The request carries the game's number, and
    // nothing has been changed yet.
    if (engineBusy()) {
        pm::engineLink().postEngineRequest(REQ_LOAD_GAME, g_currentGame);
        return;
    }
    // 3. The file.
    FocusActiveBoard();
    if (!pm::host().dialogs) return;
    const std::string chosen = pm::host().dialogs->askOpenFile(kLoadFilter);
    if (chosen.empty()) return;
    // 4. By its extension. A load that is refused or cancelled leaves the game as it was.
    game->ResetSearchStats();
    // Done before the load is tried, so the next file dialog opens in this folder even if the load
    // fails.
    rememberGamesFolder(chosen);
    const std::string ext = lowerExtension(chosen);
    // Fixed before the format dialogs run, so the later steps keep to the same game even if
    // g_currentGame changes.
    const int slot = g_currentGame;
    const pm::GameFileDialogs& dialogs = pm::gameFileDialogs();
    // listsToo marks the formats after which the list windows are refreshed: eck, fen and epd.
    // After cbf and pgn the board gets the focus instead.
    bool loaded = false, listsToo = false;
    if (ext == "cbf") {
        loaded = dialogs.chessBase && dialogs.chessBase(chosen, slot);
    } else if (ext == "pgn") {
        CPgnReader reader;
        // The reader only checks the file: it must open, and its first page must yield a known
        // tag. The database dialog then gets the file name, not this reader.
        bool valid = reader.Open(chosen).ok();
        if (valid) {
            reader.FirstPage();
            valid = reader.KnownTag();
        }
        if (!valid)
            errorBox(this, pm::Text(kRowInvalidPgn));
        else
            loaded = dialogs.pgnDatabase && dialogs.pgnDatabase(chosen, slot);
    } else if (ext == "eck" || ext == "fen") {
        auto done = ext == "eck" ? LoadEckGame(chosen, slot) : ReadFenFile(chosen, slot);
        if (!done.ok()) errorBox(this, done.error());
        loaded = done.ok();
        listsToo = true;
    } else if (ext == "epd") {
        // An unset dialog and a false answer both leave loaded false, so the method ends below
        // without a message.
        loaded = dialogs.fenEpd && dialogs.fenEpd(chosen, slot);
        listsToo = true;
    }
    // The slot is tested again because dialogs have run since it was noted. The game pointer is
    // then fetched anew from g_games instead of being reused from before them.
    if (!loaded || !IsGame(slot)) return;
    // 5. The game's windows, clock and turn after a load.
    game = g_games[slot];
    game->SendGameToPeer();
    game->RefreshGameWindows();
    if (listsToo)
        game->RefreshListWindows();
    else
        FocusActiveBoard();
    updateToolbars();
    game->modified = 1;
    game->userMayMove = 1;
    game->RestartClock();
    // The index is compared with -1, not 0: at 0 the game already counts as having a move, at -1
    // it has none and no move list is opened.
    const bool hasMoves = game->position.DemiCoupCourant > -1;
    // The two groups of formats open their lists through different commands, and fen and epd open
    // none. Dispatching the menu command runs the same action as choosing the item.
    if ((ext == "cbf" || ext == "pgn") && hasMoves) commands_.dispatch(kCmdPgnMoveList);
    if (ext == "eck" && hasMoves) commands_.dispatch(kCmdMoveList);
    // 6. The old game's search lines go; the comment is the loaded game's own.
    game->ClearThinkingHistory();
}

void CMainFrame::OnSaveGame() {
    enterGamesFolder();
    CPartie* game = currentGame();
    if (!game) return;
    if (computesCurrent()) {
        pm::engineLink().postEngineRequest(REQ_SAVE_GAME, g_currentGame);
        return;
    }
    FocusActiveBoard();
    if (!pm::host().dialogs) return;
    const std::string chosen = pm::host().dialogs->askSaveGameFile(".pgn", kSaveFilter);
    if (chosen.empty()) return;
    // The folder is remembered before the question about an existing file, so a No there still
    // moves the next dialog to it.
    rememberGamesFolder(chosen);
    const std::string ext = lowerExtension(chosen);
    if (!confirmWrite(this, chosen, ext)) return;
    pm::Result<void> done;
    if (ext == "pgn")
        game->SaveGameAppend(chosen);
    else if (ext == "fen")
        done = WriteFenFile(chosen, g_currentGame);
    else if (ext == "epd")
        done = AppendFenFile(chosen, g_currentGame);
    else if (ext == "eck")
        done = SaveEckGame(chosen, g_currentGame); // which says itself when it fails
    if (!done.ok() && ext != "eck") errorBox(this, done.error());
}

void CMainFrame::OnCopyPgn() {
    CPartie* game = currentGame();
    if (!game) return;
    auto& edit = pm::gameFileDialogs().pgnHeader;
    // When the header dialog is unset or answers false, the method returns before touching the
    // clipboard, which keeps its old content.
    if (!edit || !edit(game->header, PgnFileOptions(), 2)) return;
    std::string text;
    // Not used by name afterwards, but it must stay a named local: it then lives to the end of the
    // method and spans the WritePgnGame call, where a temporary would already be gone.
    const PgnTagsInEffect tags(PgnFileOptions());
    WritePgnGame(*game, game->header, text, PGN_ALL_TAGS, true, true, true);
    pm::ui::copyTextToClipboard(text);
}
