/*
 * Copies a game's players, status, time control and engine settings into a flat GameInfos record
 * and back again. The settings come from two places, the clock's TimeControl and the position
 * record, and return to the same two. Writing back is more than a mirror of reading: it limits the
 * piece values, derives a flag, and ends with the custom level, the clock start and the two times,
 * in that order.
 */
#include "shell/gamerecordinfos.h"

#include "gamestate/partie.h"

#include <algorithm>

namespace pm {
namespace {
// The value of game.level for which the restored settings are applied again.
constexpr int kCustomLevel = 18;
// The piece-value page gives 1 to 2000; more would overflow the engine's
// material sums.
constexpr int32_t kMaxPieceValue = 2000;
} // namespace

GameInfos GameInfosFromGame(const CPartie& game) {
    GameInfos g;
    const TimeControl& tc = game.clock.control;
    const PositionRecord& pos = game.position;
    g.endStatus = game.status;
    // The record's started flag carries the game's modified flag, and goes back into it on
    // restore.
    g.started = game.modified;
    g.whiteType = game.playerType[0];
    g.blackType = game.playerType[1];
    g.whiteTime = static_cast<int32_t>(game.clock.GetTime(0));
    g.blackTime = static_cast<int32_t>(game.clock.GetTime(1));
    g.clockMode = tc.mode;
    for (int i = 0; i < 3; ++i) {
        g.periodMoves[static_cast<size_t>(i)] = tc.periodMoves[i];
        g.periodMinutes[static_cast<size_t>(i)] = tc.periodMinutes[i];
    }
    g.timePerMove = pos.DixiemesParCoup;
    g.gameMinutes = tc.gameMinutes;
    g.gameSeconds = tc.gameSeconds;
    g.incrementKind = tc.incrementKind;
    g.increment = tc.increment;
    g.delay = tc.delay;
    g.maxDepth = pos.ProfondeurMax;
    for (int i = 0; i < 6; ++i) g.pieceValues[static_cast<size_t>(i)] = pos.ValeurPieces[i];
    g.hashTable = pos.HashPresente;
    g.kingSafety = pos.OptSecuriteRoi;
    g.pawnStructure = pos.OptStructurePions;
    g.mobility = pos.OptMobilite;
    return g;
}

void ApplyGameInfosToGame(CPartie& game, const GameInfos& g) {
    TimeControl& tc = game.clock.control;
    PositionRecord& pos = game.position;
    game.playerType[0] = g.whiteType;
    game.playerType[1] = g.blackType;
    game.status = g.endStatus;
    game.modified = g.started;
    tc.mode = g.clockMode;
    // Not in the record, so derived from the mode: mode 0 sets it to 1, any other mode to 0.
    tc.noControl = g.clockMode == 0 ? 1 : 0;
    // The mode is held both in the clock's control and in the position; the two have to agree.
    pos.ModeCadence = g.clockMode;
    for (int i = 0; i < 3; ++i) {
        tc.periodMoves[i] = static_cast<int16_t>(g.periodMoves[static_cast<size_t>(i)]);
        tc.periodMinutes[i] = g.periodMinutes[static_cast<size_t>(i)];
    }
    tc.gameMinutes = g.gameMinutes;
    tc.gameSeconds = g.gameSeconds;
    pos.DixiemesParCoup = g.timePerMove;
    pos.ProfondeurMax = g.maxDepth;
    // Values from the record are forced into range: 2500 becomes 2000 and -5 becomes 0.
    for (int i = 0; i < 6; ++i) pos.ValeurPieces[i] = std::clamp(g.pieceValues[static_cast<size_t>(i)], 0, kMaxPieceValue);
    pos.HashPresente = g.hashTable;
    pos.OptSecuriteRoi = g.kingSafety;
    pos.OptStructurePions = g.pawnStructure;
    pos.OptMobilite = g.mobility;
    tc.incrementKind = g.incrementKind;
    tc.increment = g.increment;
    tc.delay = g.delay;
    // The level is read from the game, not from the record, so it must be set before this call.
    // The step follows the assignments above so that it finds the restored settings in place.
    if (game.level == kCustomLevel) game.ApplyCustomLevel(1);
    // Started first: starting resets the clock's times.
    game.clock.ResetAndStart(game.SideToMove());
    game.clock.SetTime(0, static_cast<uint32_t>(g.whiteTime));
    game.clock.SetTime(1, static_cast<uint32_t>(g.blackTime));
}

} // namespace pm
