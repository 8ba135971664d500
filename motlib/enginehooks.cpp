/*
 * Gives each engine hook a stub that does nothing, so the pointers can be called without a null
 * test. Most stubs answer 0; the message and progress ones answer 1. InitEngineHooks restores them
 * all, dropping whatever was assigned since.
 */
#include "motlib/enginehooks.h"

namespace {
int AucuneFin(int, int, int, int) {
    return 0;
}
int AucuneErreur(int) {
    return 0;
}
int AucunCoupRacine(int, int) {
    return 0;
}
int Zero() {
    return 0;
}
int Un() {
    return 1;
}
int AucunMessage(const char*) {
    return 1;
}
} // namespace

HookSearchDone EngineHookSearchDone = AucuneFin;
HookInt EngineHookError = AucuneErreur;
HookRootMove EngineHookRootMove = AucunCoupRacine;
HookVoid EngineHookClockTick = Zero;
HookMessage EngineHookMessage = AucunMessage;
HookVoid EngineHookProgress = Un;
HookVoid EngineHookStopRequested = Zero;

void InitEngineHooks() {
    EngineHookSearchDone = AucuneFin;
    EngineHookError = AucuneErreur;
    EngineHookRootMove = AucunCoupRacine;
    EngineHookClockTick = Zero;
    EngineHookMessage = AucunMessage;
    EngineHookProgress = Un;
    EngineHookStopRequested = Zero;
}
