#pragma once
// The calls the engine makes into its host. Each is a settable pointer with
// a harmless default, so the engine runs alone in tests and tools; the game
// model installs its own at start-up.

using HookSearchDone = int (*)(int from, int to, int ep, int castle);
using HookInt = int (*)(int value);
using HookRootMove = int (*)(int mark, int index);
using HookVoid = int (*)();
using HookMessage = int (*)(const char* text);

extern HookSearchDone EngineHookSearchDone; // InitMoteur done, move selection done
extern HookInt EngineHookError;             // a position book cannot be opened (2000)
extern HookRootMove EngineHookRootMove;     // a root move is searched (' ') or fails high/low
extern HookVoid EngineHookClockTick;        // more than a second passed since the last tick
extern HookMessage EngineHookMessage;       // trace and engine messages, the debug text
extern HookVoid EngineHookProgress;         // a new best line
extern HookVoid EngineHookStopRequested;    // non-zero asks the search to stop

// Puts every hook back to its default.
void InitEngineHooks();
