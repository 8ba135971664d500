#pragma once
// The open games (slots 1 to 20) and board windows (40 2D and 40 3D) of the
// program, with the searches and window helpers every subsystem uses on them.
// Windows hold a game number, never a pointer to the game.
#include "gamestate/hostservices.h"

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class CPartie;

constexpr int kGameSlots = 21; // slot 0 is never used
constexpr int kBoardSlots = 40;

extern CPartie* g_games[kGameSlots];
extern int32_t g_currentGame;
// Aligned for AnyGameViewOpen's wide reads.
alignas(16) extern pm::IBoardView* g_boards2D[kBoardSlots];
alignas(16) extern pm::IBoardView* g_boards3D[kBoardSlots];
extern int32_t g_current2D;
extern int32_t g_current3D;
// The board activated before the current one, preferred when a board closes.
extern int32_t g_previous2DBoard;
extern int32_t g_previous3DBoard;
extern int32_t g_networkGame;
extern int32_t g_peerIsBlack; // colour of the network game's peer: 1 Black, 0 White

bool IsGame(int n);
bool HasCurrentGame();
int FreeGameSlot();
int CountGames();
// True while a whole-game analysis runs (a game in queue mode 2); no new
// board opens then.
bool GameAnalysisLoop();

bool IsBoard2D(int i);
bool IsBoard3D(int i);
int FreeBoard2DSlot();
int FreeBoard3DSlot();
int CountGameBoards2D(int g);
int CountGameBoards3D(int g);
int CountGameWindows(int g);
pm::IBoardView* FindGameWindow(int g);
void FocusActiveBoard();
bool IsInPositionSetup(int g);
void SuspendGameRedraw(int g);
void ResumeGameRedraw(int g);
void EnableGameWindows(int g, bool flag);
void RefreshGameViews();
void RefreshMoveListWindows();
void SendNewGameCommand();

// After a board window left its table: its game goes with its last window,
// another board becomes current (2D boards first; the previous board of a
// kind, else the last window of the same game, else the first), and the
// game's windows are enabled again.
void AfterBoardWindowClosed(int game);

// Ctrl+letter on a board window of game g (Ctrl+A = 1 ... Ctrl+X = 24).
void DispatchActionCode(int code, int g);

// Whether any 2D or 3D window is open: one pass over both tables, which a
// database read (no window at all) asks at every game.
inline bool AnyGameViewOpen() {
#if defined(__SSE2__)
    static_assert(kBoardSlots % 2 == 0 && sizeof(pm::IBoardView*) == 8);
    // Two slots a read.
    __m128i any = _mm_setzero_si128();
#pragma GCC unroll 20
    for (int i = 0; i < kBoardSlots; i += 2) {
        any = _mm_or_si128(any, _mm_load_si128(reinterpret_cast<const __m128i*>(g_boards2D + i)));
        any = _mm_or_si128(any, _mm_load_si128(reinterpret_cast<const __m128i*>(g_boards3D + i)));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF;
#else
    uintptr_t any = 0;
    for (int i = 0; i < kBoardSlots; ++i)
        any |= reinterpret_cast<uintptr_t>(g_boards2D[i]) | reinterpret_cast<uintptr_t>(g_boards3D[i]);
    return any != 0;
#endif
}

// Calls f(view) for each 2D and 3D window showing game g, slot by slot, the
// 2D window of a slot before the 3D one.
template <typename F>
void ForEachGameView(int g, F&& f) {
    if (!AnyGameViewOpen()) return;
    for (int i = 0; i < kBoardSlots; ++i) {
        if (g_boards2D[i] && g_boards2D[i]->gameNumber() == g) f(*g_boards2D[i]);
        if (g_boards3D[i] && g_boards3D[i]->gameNumber() == g) f(*g_boards3D[i]);
    }
}

// Deletes every game and forgets every window: the state at program start.
void ResetRegistries();
