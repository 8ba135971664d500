#pragma once
// The application's side of the engine: the host hooks, the message pump the
// engine polls during every search, the 64-bit node count, the poll interval
// and the engine's resources at start-up.
#include "gamestate/hostservices.h"

#include <cstdint>

extern uint32_t NodeCntHigh;        // billions of nodes of the current search
extern int32_t PollIntervalSaved;   // poll interval to restore after a drag

// The engine's poll callback: runs pending events, the network and the
// engine's clock check; a quit stops the search.
int PumpMessages(int32_t unused = 0);

// Has the event loop make the hash table's memory ready a slice at a time,
// so that no search waits for it; without a pump the first search does it.
void PrepareHashTableSoon();
// While held, no slice is posted: the start keeps the table's pages out of
// memory until its first boards are drawn. Releasing posts the first slice.
void HoldHashTablePreparation(bool hold);

// Installs the host hooks and the pump into the engine.
void InstallEngineHooks();

// Moves whole billions of NodeCnt into NodeCntHigh (and PollMark with it).
void CarryNodeCounter();

// (Re)allocates the transposition table in 64 KB units, falling back to one
// unit, then to none.
void SetHashSize(int units);

// Nodes between polls for a processor family and clock rate.
int NodeBudgetFor(int family, int mhz);

// Table size in KB for the machine's memory, capped for large machines: a
// larger table is for the user to ask for.
int64_t HashSizeKbFor(uint64_t totalBytes, uint64_t freeBytes);
constexpr int64_t kHashCapKb = 64 * 1024;
