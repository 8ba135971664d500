/*
 * Holds the tables of open games and board windows, and turns questions and commands about a game
 * into passes over them. Windows are tied to games only by the number they report, so counting,
 * finding, freezing or enabling a game's windows means scanning the slots. The current-board
 * indexes may outlive their window, which is why they are tested with IsBoard2D or IsBoard3D
 * before use. A closing window's slot must be emptied first; AfterBoardWindowClosed then drops a
 * game left without windows and picks the next board.
 */
#include "gamestate/registries.h"

#include "gamestate/controleur.h"
#include "gamestate/partie.h"

CPartie* g_games[kGameSlots] = {};
int32_t g_currentGame = -1;
alignas(16) pm::IBoardView* g_boards2D[kBoardSlots] = {};
alignas(16) pm::IBoardView* g_boards3D[kBoardSlots] = {};
int32_t g_current2D = -1;
int32_t g_current3D = -1;
int32_t g_previous2DBoard = -1;
int32_t g_previous3DBoard = -1;
int32_t g_networkGame = -1;

namespace {

// A frame that is missing or does not exist comes back as null, so callers need a single test.
pm::IFrameHost* frame() {
    pm::IFrameHost* f = pm::host().frame;
    return f && f->exists() ? f : nullptr;
}

template <typename F>
void forEachBoard(F&& f) {
    for (int i = 0; i < kBoardSlots; ++i) {
        if (g_boards2D[i]) f(*g_boards2D[i]);
        if (g_boards3D[i]) f(*g_boards3D[i]);
    }
}

int countShowing(pm::IBoardView* const* table, int g) {
    int n = 0;
    for (int i = 0; i < kBoardSlots; ++i)
        if (table[i] && table[i]->gameNumber() == g) ++n;
    return n;
}

int freeSlot(pm::IBoardView* const* table) {
    for (int i = 0; i < kBoardSlots; ++i)
        if (!table[i]) return i;
    return -1;
}

// A valid 2D index wins over a valid 3D one; the 3D board is returned only when the 2D index names
// no open window.
pm::IBoardView* activeBoard() {
    if (IsBoard2D(g_current2D)) return g_boards2D[g_current2D];
    if (IsBoard3D(g_current3D)) return g_boards3D[g_current3D];
    return nullptr;
}

} // namespace

// The range test comes first, so -1 and other stray numbers never index the table.
bool IsGame(int n) { return n >= 0 && n < kGameSlots && g_games[n] != nullptr; }
bool HasCurrentGame() { return IsGame(g_currentGame); }

int FreeGameSlot() {
    for (int n = 1; n < kGameSlots; ++n)
        if (!g_games[n]) return n;
    return -1;
}

int CountGames() {
    int c = 0;
    for (int n = 0; n < kGameSlots; ++n)
        if (IsGame(n)) ++c;
    return c;
}

bool GameAnalysisLoop() {
    for (int n = 1; n < kGameSlots; ++n)
        if (IsGame(n) && g_games[n]->queueMode == 2) return true;
    return false;
}

bool IsBoard2D(int i) { return i >= 0 && i < kBoardSlots && g_boards2D[i] != nullptr; }
bool IsBoard3D(int i) { return i >= 0 && i < kBoardSlots && g_boards3D[i] != nullptr; }
int FreeBoard2DSlot() { return freeSlot(g_boards2D); }
int FreeBoard3DSlot() { return freeSlot(g_boards3D); }
int CountGameBoards2D(int g) { return countShowing(g_boards2D, g); }
int CountGameBoards3D(int g) { return countShowing(g_boards3D, g); }
int CountGameWindows(int g) { return CountGameBoards2D(g) + CountGameBoards3D(g); }

pm::IBoardView* FindGameWindow(int g) {
    // The whole 2D table is searched before the 3D one, so a 2D window in slot 30 is found ahead
    // of a 3D window in slot 0.
    for (auto* table : {g_boards2D, g_boards3D})
        for (int i = 0; i < kBoardSlots; ++i)
            if (table[i] && table[i]->gameNumber() == g) return table[i];
    return nullptr;
}

void FocusActiveBoard() {
    if (pm::IBoardView* v = activeBoard()) v->setFocus();
}

bool IsInPositionSetup(int g) {
    // The current game is judged by the active board alone, and without an active board the answer
    // is false. Another game counts as in setup as soon as one of its windows is in mode 2.
    if (g == g_currentGame) {
        pm::IBoardView* v = activeBoard();
        return v && v->boardMode() == 2;
    }
    bool setup = false;
    ForEachGameView(g, [&](pm::IBoardView& v) { setup = setup || v.boardMode() == 2; });
    return setup;
}

void SuspendGameRedraw(int g) {
    ForEachGameView(g, [](pm::IBoardView& v) { v.setRedraw(false); });
}

void ResumeGameRedraw(int g) {
    ForEachGameView(g, [](pm::IBoardView& v) { v.setRedraw(true); });
}

void EnableGameWindows(int g, bool flag) {
    ForEachGameView(g, [flag](pm::IBoardView& v) { v.enableWindow(flag); });
}

void RefreshGameViews() {
    if (!HasCurrentGame()) return;
    CPartie& game = *g_games[g_currentGame];
    game.thinkingRefresh = 1;
    game.RefreshListWindows();
    if (pm::IToolWindows* t = pm::host().tools) t->refreshCurrentGameViews(IsBoard3D(g_current3D));
    if (pm::IFrameHost* f = frame()) f->updateToolbars();
}

void RefreshMoveListWindows() {
    pm::IToolWindows* t = pm::host().tools;
    if (!t) return;
    t->refreshMoveList(g_currentGame);
    t->refreshLegalMoves(g_currentGame);
}

void SendNewGameCommand() {
    if (pm::IFrameHost* f = frame()) f->sendCommand(pm::CMD_NEW_GAME);
}

// Loading (12), a new game (14), saving (19) and leaving (17, 24) work even during a position
// setup; the other handled codes are dropped then. Without a frame nothing runs, not even the
// commands meant for the boards.
void DispatchActionCode(int code, int g) {
    pm::IFrameHost* f = frame();
    if (!f) return;
    const bool guarded = IsInPositionSetup(g);
    // Unlike activeBoard, this sends to both kinds when both indexes are valid, each with its own
    // command number.
    auto toActive = [](int cmd2D, int cmd3D) {
        if (IsBoard2D(g_current2D)) g_boards2D[g_current2D]->sendCommand(cmd2D);
        if (IsBoard3D(g_current3D)) g_boards3D[g_current3D]->sendCommand(cmd3D);
    };
    switch (code) {
    case 1: if (!guarded) f->sendCommand(pm::CMD_TAKE_BACK_ALL); break;
    case 2: if (!guarded) f->sendCommand(pm::CMD_TAKE_BACK_ONE); break;
    case 3: if (!guarded) f->sendCommand(pm::CMD_COMPUTE); break;
    case 4: if (!guarded) f->sendCommand(pm::CMD_NEXT_BEST); break;
    case 5: if (!guarded) toActive(102, 111); break;
    case 7: if (!guarded) f->sendCommand(pm::CMD_MOVE_NOW); break;
    case 8: if (!guarded) f->sendCommand(pm::CMD_HINT); break;
    case 12: f->sendCommand(pm::CMD_LOAD_GAME); break;
    case 14: SendNewGameCommand(); break;
    case 16: if (!guarded) toActive(103, 110); break;
    case 17: f->postQuit(); break;
    case 18: if (!guarded) f->sendCommand(pm::CMD_REPLAY_ONE); break;
    case 19: f->sendCommand(pm::CMD_SAVE_GAME); break;
    case 20: if (!guarded) toActive(115, 115); break;
    case 21: if (!guarded) f->sendCommand(pm::CMD_REPLAY_ALL); break;
    case 23:
        if (!guarded && IsGame(g)) {
            g_games[g]->SwapSides();
            g_games[g]->RefreshGameWindows();
        }
        break;
    case 24: f->closeProgram(); break;
    default: break;
    }
}

void ResetRegistries() {
    // The loop variable is a reference so that the slot itself is cleared; deleting the null of an
    // empty slot does nothing.
    for (auto*& game : g_games) {
        delete game;
        game = nullptr;
    }
    for (int i = 0; i < kBoardSlots; ++i) g_boards2D[i] = g_boards3D[i] = nullptr;
    g_currentGame = g_current2D = g_current3D = g_networkGame = -1;
    g_previous2DBoard = g_previous3DBoard = -1;
}

namespace {

// Among the windows of a table: the first, replaced by any later one of the
// closed window's game (so its last), the previous board winning while it exists.
int chooseBoard(pm::IBoardView* const* table, int game, int previous) {
    if (previous >= 0 && previous < kBoardSlots && table[previous]) return previous;
    int chosen = -1;
    // With windows of other games in slots 0 and 5 and of the closed game in 2 and 3, chosen goes
    // 0, 2, 3 and stays 3.
    for (int i = 0; i < kBoardSlots; ++i)
        if (table[i] && (chosen < 0 || table[i]->gameNumber() == game)) chosen = i;
    return chosen;
}

} // namespace

void AfterBoardWindowClosed(int game) {
    // The game goes with its last window.
    if (IsGame(game) && CountGameWindows(game) == 0) {
        DeletePartie(g_games[game], 1);
        g_games[game] = nullptr;
        // Reset, or a new game placed in the freed slot would pass for the current one.
        if (g_currentGame == game) g_currentGame = -1;
        Controleur().RemoveGame(game);
    }
    // Another board becomes current, 2D boards first.
    if (const int next = chooseBoard(g_boards2D, game, g_previous2DBoard); next >= 0) {
        g_current2D = next;
        g_currentGame = g_boards2D[next]->gameNumber();
        g_boards2D[next]->setFocus();
        RefreshGameViews();
    } else if (const int next3D = chooseBoard(g_boards3D, game, g_previous3DBoard); next3D >= 0) {
        // Reached only when no 2D window is open, so activeBoard passes over g_current2D and
        // returns this board.
        g_current3D = next3D;
        g_currentGame = g_boards3D[next3D]->gameNumber();
        g_boards3D[next3D]->setFocus();
        RefreshGameViews();
    }
    // A game deleted above fails IsGame and is skipped.
    if (IsGame(game)) EnableGameWindows(game, true);
}
