/*
 * Answers a board window's questions about a game given by number, and passes its actions on to
 * the game, the engine and the rest of the program. Game queries go through gameOf and fall back
 * to a neutral answer when there is no such game. Activating or closing a board updates the shared
 * record of current and previous boards. Services of the surrounding program are optional hooks,
 * skipped or replaced by a default when unset.
 */
#include "board2d/partieboardhost.h"

#include "board2d/cechiquierwindow.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "gamestate/sessionpgn.h"
#include "motlib/recherche.h"

#include <cstring>

namespace {

// Null for a number that names no game, so every caller tests the result before using it.
CPartie* gameOf(int g) { return IsGame(g) ? g_games[g] : nullptr; }

bool onBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

} // namespace

bool PartieBoardHost::gameExists(int game) { return gameOf(game) != nullptr; }

int PartieBoardHost::pieceAt(int game, int file, int rank) {
    CPartie* p = gameOf(game);
    // A square off the board reads as 0, the same as a missing game.
    return p && onBoard(file, rank) ? p->board[file][rank] : 0;
}

void PartieBoardHost::setPieceAt(int game, int file, int rank, int code) {
    if (CPartie* p = gameOf(game); p && onBoard(file, rank)) p->board[file][rank] = code;
}

bool PartieBoardHost::whiteToMove(int game) {
    CPartie* p = gameOf(game);
    // A missing game counts as White to move.
    return !p || p->SideToMove() == 0;
}

bool PartieBoardHost::userMayMove(int game) {
    CPartie* p = gameOf(game);
    return p && p->userMayMove != 0;
}

void PartieBoardHost::holdUserMoves(int game) {
    if (CPartie* p = gameOf(game)) p->userMayMove = 0;
}

void PartieBoardHost::updateUserTurn(int game) {
    if (CPartie* p = gameOf(game)) p->UpdateUserTurn();
}

bool PartieBoardHost::networkTurnBlocked() {
    CPartie* p = gameOf(g_currentGame);
    // Looks at the current game, since no number is passed. It is blocked when either side is a
    // network player and networkTurn is 0.
    return p && (p->playerType[0] == PT_NETWORK || p->playerType[1] == PT_NETWORK) && p->networkTurn == 0;
}

bool PartieBoardHost::isLegalMove(int game, int ff, int fr, int tf, int tr) {
    CPartie* p = gameOf(game);
    return p && p->FindLegalMove(ff, fr, tf, tr) != -1;
}

void PartieBoardHost::onUserMove(int game, int ff, int fr, int tf, int tr, int slot) {
    if (CPartie* p = gameOf(game)) p->OnUserMove(ff, fr, tf, tr, slot, 0);
}

bool PartieBoardHost::lastMove(int game, int& from, int& to) {
    CPartie* p = gameOf(game);
    // A from square of 0 means that no move has been made; from and to are then left untouched.
    if (!p || p->lastMove.from == 0) return false;
    from = p->lastMove.from;
    to = p->lastMove.to;
    return true;
}

std::string PartieBoardHost::whiteName(int game) {
    CPartie* p = gameOf(game);
    if (!p) return {};
    return p->ShownPlayerName(0);
}

std::string PartieBoardHost::blackName(int game) {
    CPartie* p = gameOf(game);
    if (!p) return {};
    return p->ShownPlayerName(1);
}

bool PartieBoardHost::bothHuman(int game) {
    CPartie* p = gameOf(game);
    // A missing game counts as one between two humans.
    return !p || (p->playerType[0] == PT_HUMAN && p->playerType[1] == PT_HUMAN);
}

std::string PartieBoardHost::levelName(int game) {
    std::string name;
    if (CPartie* p = gameOf(game)) p->GetLevelName(name);
    return name;
}

std::string PartieBoardHost::currentMoveText(int game) {
    CPartie* p = gameOf(game);
    return p && p->currentNode ? p->currentNode->text : std::string();
}

int PartieBoardHost::lastScore(int game) {
    CPartie* p = gameOf(game);
    return p ? p->lastScore : 0;
}

int PartieBoardHost::gameBeingComputed() { return Controleur().computedGame; }

void PartieBoardHost::postEngineRequest(int code, int parameter) { PostEngineRequest(code, parameter); }

int PartieBoardHost::countGameWindows(int game) { return CountGameWindows(game); }

void PartieBoardHost::activateBoard(CEchiquierWindow* window) {
    const int slot = window->GetSlot();
    if (slot < 0 || slot >= kBoardSlots) return;
    // Activating the board that is already current must not overwrite the previous one. Going from
    // slot 1 to slot 3 leaves 1 as previous and 3 as current.
    if (g_current2D != slot) g_previous2DBoard = g_current2D;
    g_current2D = slot;
    // A 2D and a 3D board are not current together: the 3D one is remembered as previous and then
    // dropped.
    if (g_current3D >= 0) g_previous3DBoard = g_current3D;
    g_current3D = -1;
    g_currentGame = window->GetGame();
    // Comes last, once the current board and game are both set, so that the views are refreshed
    // for the new game.
    RefreshGameViews();
}

void PartieBoardHost::boardUnregistered(CEchiquierWindow* window, int game, bool wasCurrent) {
    // 1. Out of the table.
    const int slot = window->GetSlot();
    // The slot is emptied only if it still holds this window, so a board that has taken the slot
    // since is not lost.
    if (slot >= 0 && slot < kBoardSlots && g_boards2D[slot] == window) g_boards2D[slot] = nullptr;
    if (wasCurrent) g_current2D = -1;
    // A previous board must not name the slot just left; this is settled before
    // AfterBoardWindowClosed deals with the remaining boards.
    if (g_previous2DBoard == slot) g_previous2DBoard = -1;
    // 2.-4. The game with its last window, another board current, the game's windows enabled.
    AfterBoardWindowClosed(game);
}

bool PartieBoardHost::isCurrentBoard(const CEchiquierWindow* window) {
    // The range test comes first because the current slot is -1 when no 2D board is current.
    return g_current2D >= 0 && g_current2D < kBoardSlots && g_boards2D[g_current2D] == window;
}

BoardDesignSettings PartieBoardHost::designSettings() {
    BoardDesignSettings design = hooks_.designSettings ? hooks_.designSettings() : BoardDesignSettings{};
    // Always taken from the global setting, whatever the hook has filled in.
    design.indicatorMove = g_indicatorMove != 0;
    return design;
}

std::string PartieBoardHost::defaultBoardFile() { return hooks_.defaultBoardFile ? hooks_.defaultBoardFile() : ""; }
std::string PartieBoardHost::defaultPiecesFile() { return hooks_.defaultPiecesFile ? hooks_.defaultPiecesFile() : ""; }
bool PartieBoardHost::monitorMode() { return g_monitor != 0; }
std::string PartieBoardHost::text(int row) { return hooks_.text ? hooks_.text(row) : std::string(); }

std::string PartieBoardHost::localizePieceLetter(const std::string& moveText) {
    // Localising changes its argument in place, so it works on a copy.
    std::string text = moveText;
    LocalizePieceLetter(text);
    return text;
}

void PartieBoardHost::playSoundEffect(int id) {
    if (pm::ISoundHost* sound = pm::host().sound) sound->playSoundEffect(id);
}

int PartieBoardHost::pollInterval() { return PollInterval; }
void PartieBoardHost::setPollInterval(int nodes) { PollInterval = nodes; }

void PartieBoardHost::refreshCapturedPieces() {
    if (hooks_.refreshCapturedPieces) hooks_.refreshCapturedPieces();
}

void PartieBoardHost::redrawClocksAndThinking() {
    if (hooks_.redrawClocksAndThinking) hooks_.redrawClocksAndThinking();
}

void PartieBoardHost::waitFramePacing() {
    // With no hook set this returns at once and the animation step is not paced here.
    if (hooks_.waitFramePacing) hooks_.waitFramePacing();
}

// The time is cast to unsigned, so it must not be negative.
void PartieBoardHost::waitMilliseconds(int ms) { wait(unsigned(ms), 0); }
