/*
 * Carries out the shell's requests on games and board windows. Games are created, freed and ticked
 * directly in the global slot table, while most window work and all PGN work go through
 * replaceable callbacks. A callback that is not installed makes its request return false or an
 * empty result, or do nothing. Game slots are used from 1, board slots from 0. In a restore, a
 * game must be created before its text or its settings are applied, since both skip an empty slot.
 */
#include "shell/gamemodelworkspace.h"

#include <QGuiApplication>
#include <QScreen>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "shell/gamerecordinfos.h"
#include "shell/settings.h"

namespace pm {
namespace {

bool isBoard(bool threeD, int slot) { return threeD ? IsBoard3D(slot) : IsBoard2D(slot); }

CPartie* game(int slot) { return IsGame(slot) ? g_games[slot] : nullptr; }

// Clears the entry as well, since createGame and deleteAllBoardsAndGames take a non-null pointer
// for a live game and would delete it again.
void freeGame(int slot) {
    DeletePartie(g_games[slot], 1);
    g_games[slot] = nullptr;
}

} // namespace

// Returns a reference to shared storage, so assigning to its members is how a window kind installs
// itself. The table is built on the first call, which lets installers run during static
// initialisation.
BoardWindowOps& boardWindowOps(bool threeD) {
    static BoardWindowOps ops[2];
    return ops[threeD ? 1 : 0];
}

SessionPgnOps& sessionPgnOps() {
    static SessionPgnOps ops;
    return ops;
}

bool ThreeDWindowsAllowed() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the depth counts as 32, so the depth test passes.
    const int depth = screen ? screen->depth() : 32;
    // Ctrl overrides a switched-off setting, but Shift refuses even when Ctrl is held too.
    return (isKeyDown(Key::Control) || settings().enable3D) && !isKeyDown(Key::Shift) && depth >= 8;
}

bool GameModelWorkspace::hasGame(int slot) const { return slot >= 1 && IsGame(slot); }

// An empty slot gives a record of default values, not an error.
GameInfos GameModelWorkspace::gameInfos(int slot) const {
    const CPartie* g = game(slot);
    return g ? GameInfosFromGame(*g) : GameInfos{};
}

std::string GameModelWorkspace::sessionPgn(int slot) const {
    auto& write = sessionPgnOps().write;
    return write && hasGame(slot) ? write(slot) : std::string();
}

std::vector<SessionBoard> GameModelWorkspace::boards(bool threeD) const {
    std::vector<SessionBoard> out;
    auto& describe = boardWindowOps(threeD).describe;
    if (!describe) return out;
    // Results come in slot order. A window whose describe returns nothing is left out, so the list
    // can be shorter than countBoards reports.
    for (int slot = 0; slot < kBoardSlots; ++slot)
        if (isBoard(threeD, slot))
            if (auto b = describe(slot)) out.push_back(*b);
    return out;
}

std::vector<SessionPgnGame> GameModelWorkspace::readSessionPgn(const std::string& path) {
    auto& read = sessionPgnOps().read;
    return read ? read(path) : std::vector<SessionPgnGame>{};
}

// Replaces a game already in the slot: the old object is deleted, so pointers to it must not be
// kept across this call. Slot 0 and slots past the table are refused before anything is touched.
bool GameModelWorkspace::createGame(int slot) {
    if (slot < 1 || slot >= kGameSlots) return false;
    if (g_games[slot]) freeGame(slot);
    g_games[slot] = new CPartie(slot);
    g_games[slot]->NewGame();
    return true;
}

void GameModelWorkspace::loadGameText(int slot, const SessionPgnGame& stored) {
    if (auto& load = sessionPgnOps().load; load && hasGame(slot)) load(slot, stored);
}

bool GameModelWorkspace::boardSlotFree(bool threeD, int slot) const {
    // The range is tested first, so the board lookup is reached only with a valid slot.
    return slot >= 0 && slot < kBoardSlots && !isBoard(threeD, slot);
}

int GameModelWorkspace::freeBoardSlot(bool threeD) const { return threeD ? FreeBoard3DSlot() : FreeBoard2DSlot(); }

bool GameModelWorkspace::openBoard(bool threeD, const SessionBoard& board) {
    auto& open = boardWindowOps(threeD).open;
    return open && open(board);
}

void GameModelWorkspace::applyGameInfos(int slot, const GameInfos& infos) {
    if (CPartie* g = game(slot)) ApplyGameInfosToGame(*g, infos);
}

bool GameModelWorkspace::canCreateBoards(bool threeD) const {
    const BoardWindowOps& ops = boardWindowOps(threeD);
    // The two callbacks default in opposite ways: without create the answer is no, while without
    // available it is yes.
    return ops.create && (!ops.available || ops.available());
}

int GameModelWorkspace::freeGameSlot() const { return FreeGameSlot(); }

bool GameModelWorkspace::createBoardWindow(bool threeD, int slot, const std::string& first,
                                           const std::string& second, int setOrDesign) {
    auto& create = boardWindowOps(threeD).create;
    return create && create(slot, first, second, setOrDesign);
}

void GameModelWorkspace::deleteBoardWindow(bool threeD, int slot) {
    if (auto& destroy = boardWindowOps(threeD).destroy) destroy(slot);
}

// Goes beyond createGame by also setting the default players; it too replaces a game already in
// the slot.
bool GameModelWorkspace::newGameRecord(int slot) {
    if (!createGame(slot)) return false;
    g_games[slot]->SetDefaultPlayers();
    return true;
}

void GameModelWorkspace::attachBoard(bool threeD, int slot, int g, int setIndex) {
    if (auto& attach = boardWindowOps(threeD).attach) attach(slot, g, setIndex);
}

int GameModelWorkspace::countBoards(bool threeD) const {
    int n = 0;
    // Each lookup adds 1 for an open window and 0 otherwise.
    for (int slot = 0; slot < kBoardSlots; ++slot) n += isBoard(threeD, slot);
    return n;
}

bool GameModelWorkspace::hasCurrentGame() const { return HasCurrentGame(); }

void GameModelWorkspace::tickClocks() {
    for (int slot = 1; slot < kGameSlots; ++slot)
        if (CPartie* g = game(slot)) g->OnClockTick();
}

// Windows of both kinds go before the games, so their destroy callbacks run while the game records
// still exist.
void GameModelWorkspace::deleteAllBoardsAndGames() {
    for (bool threeD : {false, true}) {
        auto& destroy = boardWindowOps(threeD).destroy;
        for (int slot = 0; slot < kBoardSlots; ++slot)
            if (isBoard(threeD, slot) && destroy) destroy(slot);
    }
    for (int slot = 1; slot < kGameSlots; ++slot)
        if (g_games[slot]) freeGame(slot);
}

void GameModelWorkspace::retitleBoards() {
    // One loop serves both kinds, as the 2D and 3D tables share the same slot count; a slot number
    // may be in use in both at once.
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        if (IsBoard2D(slot)) g_boards2D[slot]->updateTitle();
        if (IsBoard3D(slot)) g_boards3D[slot]->updateTitle();
    }
}

} // namespace pm
