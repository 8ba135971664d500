/*
 * Turns a level number into playing strength and time control, kept both in the engine's position
 * and in the game's clock. SetLevel either posts a request, when the engine is computing the game,
 * or goes through ApplyLevelSettings to one of the time setters. ReapplyLevel writes the time part
 * again without touching the strength. During play IsTimeControlMove and MovesToControl work from
 * the number of moves made, and SyncEngineClock uses them to grant a new period's time and to hand
 * the engine its remaining time in tenths of a second.
 */
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/hostservices.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"
#include "motlib/selection.h"
#include "platform/core/keystate.h"

namespace {

// Indexed by level 0 to 18. These are also the keys given to localText, so a changed spelling
// needs the same change in the localisation rows.
const char* const kLevelNames[19] = {
    "Bad novice",      "Shy novice",      "Agressive novice", "Novice",         "Beginner",
    "Elo 1200",        "Elo 1600",        "1 second/move",    "5 seconds/move", "10 seconds/move",
    "30 seconds/move", "60 moves/hour",   "40 moves/hour",    "40 moves/2 hours", "5 minutes/game",
    "10 minutes/game", "30 minutes/game", "Infinite",         "Custom...",
};

const int kSecondsPerMove[4] = {1, 5, 10, 30};           // levels 7..10
const int kMovesInTime[3][2] = {{60, 60}, {40, 60}, {40, 120}}; // levels 11..13
const int kGameMinutes[3] = {5, 10, 30};                 // levels 14..16

// A repeated period has half the moves of the one before; a one-move period
// still has a length of one.
int half(int moves) { return moves / 2 > 0 ? moves / 2 : 1; }

} // namespace

const char* LevelEnglishName(int level) {
    if (level >= 0 && level <= 18) return kLevelNames[level];
    if (level == kMateSearchLevel || level == kSelectiveMateLevel) return "Mate search";
    return nullptr;
}

// Piece values are indexed by piece code, pawn 1 to queen 5. Unlike the weak levels, this turns
// the three evaluation options on and lifts the depth limit to 99.
void CPartie::SetFullStrength() {
    static const int32_t values[6] = {0, 100, 330, 330, 500, 970};
    for (int i = 0; i < 6; ++i) position.ValeurPieces[i] = values[i];
    position.UtiliseLivre = bookOn;
    position.PolitiqueLivre = bookMode;
    position.RecherchesHorsLivre = 0;
    position.OptSecuriteRoi = position.OptStructurePions = position.OptMobilite = 1;
    position.ProfondeurMax = 99;
}

// Each range of levels subtracts its first level to index its table: level 12 gives
// kMovesInTime[1], 40 moves in 60 minutes. resetClock matters only for levels 0 to 6 and 17, as
// the setters called with full = 1 reset the clock themselves.
void CPartie::ApplyLevelSettings(int lvl, bool resetClock) {
    static const int32_t values[6] = {0, 100, 330, 330, 500, 970};
    auto weak = [&](int depth) {
        for (int i = 0; i < 6; ++i) position.ValeurPieces[i] = values[i];
        position.OptSecuriteRoi = position.OptStructurePions = position.OptMobilite = 0;
        position.ProfondeurMax = static_cast<int16_t>(depth);
        clock.control.mode = 0;
        clock.control.noControl = 0;
        if (resetClock) clock.Reset();
    };
    level = lvl;
    if (lvl <= 3) {
        weak(1);
        position.UtiliseLivre = 0;
        position.ModeCadence = 0;
        if (lvl == 2) position.Contempt = -400;
    } else if (lvl <= 6) {
        // Levels 4, 5 and 6 search to depth 1, 2 and 3.
        weak(lvl - 3);
        position.RecherchesHorsLivre = 0;
        position.CoupsParPeriode = 480;
        position.ModeCadence = 3;
    } else if (lvl <= 10) {
        SetTimePerMove(kSecondsPerMove[lvl - 7], 1);
    } else if (lvl <= 13) {
        SetMovesInTime(kMovesInTime[lvl - 11][0], kMovesInTime[lvl - 11][1], 1, 1);
    } else if (lvl <= 16) {
        SetGameInTime(kGameMinutes[lvl - 14], 1, 0);
    } else if (lvl == 17) {
        // Without a limit the engine plays at full strength, whatever level
        // came before.
        SetFullStrength();
        position.ModeCadence = 2;
        clock.control.noControl = 1;
        if (resetClock) clock.Reset();
    } else if (lvl == 18) {
        // Kind 0 only marks the level as custom; the time values are left as they stand.
        ApplyCustomLevel(0);
    }
}

// Levels outside 0 to 18 are ignored, the mate search levels among them. With Shift held, levels
// up to 16 are given to the other open games as well.
void CPartie::SetLevel(int lvl, int boardState) {
    if (lvl < 0 || lvl > 18) return;
    CControleur& c = Controleur();
    const bool shift = pm::isKeyDown(pm::Key::Shift);
    // While the engine computes this game, the level goes to it as a request and is not written
    // into position here.
    if (c.Computes(gameNumber)) {
        PostEngineRequest(REQ_SET_LEVEL, lvl);
    } else {
        ApplyLevelSettings(lvl, true);
        UpdateWindowTitles();
    }
    RestartClock(boardState);
    if (!shift || lvl > 16) return;
    for (int g = 1; g < kGameSlots; ++g) {
        if (!IsGame(g) || g == gameNumber) continue;
        CPartie& other = *g_games[g];
        // A game the engine is computing is passed over for levels 7 and up.
        if (c.Computes(g) && lvl >= 7) continue;
        other.ApplyLevelSettings(lvl, lvl >= 7);
        other.UpdateWindowTitles();
    }
}

// Writes the time settings of the current level again, for instance after position was replaced.
// Passing full = 0 keeps the strength and does not reset the clock. Levels 0 to 6 and the mate
// searches are left alone.
void CPartie::ReapplyLevel() {
    if (level <= 6) return;
    if (level <= 10) {
        SetTimePerMove(kSecondsPerMove[level - 7], 0);
    } else if (level <= 13) {
        SetMovesInTime(kMovesInTime[level - 11][0], kMovesInTime[level - 11][1], 0, 1);
        SyncEngineClock(1);
    } else if (level <= 16) {
        SetGameInTime(kGameMinutes[level - 14], 0, 0);
        SyncEngineClock(1);
    } else if (level == 17) {
        position.ModeCadence = 2;
        clock.control.noControl = 1;
        // Close to the top of int32_t, 2147483647. In tenths of a second it is over six years, so
        // the time never runs out in practice.
        position.TempsRestant[0] = position.TempsRestant[1] = 2100000000;
    } else if (level == 18) {
        ApplyCustomLevel(0);
        SyncEngineClock(1);
    }
}

// For a level without a name, out keeps what it held.
void CPartie::GetLevelName(std::string& out) const {
    if (const char* name = LevelEnglishName(level)) out = pm::localText(name);
}

// The time is kept in tenths of a second, so 5 seconds become 50. Move and time counters are zero
// because no period is running.
void CPartie::SetTimePerMove(int seconds, int full) {
    if (full) {
        SetFullStrength();
        clock.control.mode = 0;
        clock.control.noControl = 0;
        clock.Reset();
    }
    position.ModeCadence = 0;
    position.CoupsParPeriode = 1;
    position.MinutesParPeriode = 0;
    position.CoupsRestants[0] = position.CoupsRestants[1] = 0;
    position.TempsRestant[0] = position.TempsRestant[1] = 0;
    position.DixiemesParCoup = seconds * 10;
}

// With full = 0 only the clock's period fields change. clearLater marks periods two and three as
// -1, which makes the first one repeat at half length; a custom level passes 0 to keep its later
// periods.
void CPartie::SetMovesInTime(int moves, int minutes, int full, int clearLater) {
    if (full) {
        SetFullStrength();
        position.CoupsParPeriode = static_cast<int16_t>(moves);
        PeriodePlanifiee = moves;
        position.MinutesParPeriode = minutes;
        clock.SetGameTime(minutes, 0);
        position.CoupsRestants[0] = position.CoupsRestants[1] = static_cast<int16_t>(moves);
        clock.control.mode = 3;
        clock.control.noControl = 0;
        clock.control.periodMinutes[0] = minutes;
        clock.Reset();
        position.ModeCadence = 3;
    }
    clock.control.periodMoves[0] = static_cast<int16_t>(moves);
    clock.control.periodMinutes[0] = minutes;
    if (clearLater) clock.control.periodMoves[1] = clock.control.periodMoves[2] = -1;
}

// The seconds count only with full = 1, since they go to the clock alone.
void CPartie::SetGameInTime(int minutes, int full, int seconds) {
    if (full) {
        SetFullStrength();
        clock.SetGameTime(minutes, seconds);
        clock.control.mode = 2;
        clock.control.noControl = 0;
        clock.Reset();
    }
    position.CoupsParPeriode = 0;
    position.MinutesParPeriode = minutes;
    position.ModeCadence = 2;
}

// Kind 1 saves the time settings of position in the custom fields, kind 2 writes them back, and
// any other kind just marks the level. Mode 3 keeps its moves and minutes in the clock's period
// fields, so SetMovesInTime rebuilds the rest from there.
void CPartie::ApplyCustomLevel(int kind) {
    level = 18;
    clock.control.noControl = 0;
    if (kind == 1) {
        customTimeMode = position.ModeCadence;
        if (customTimeMode == 0) customTimeValue = position.DixiemesParCoup;
        if (customTimeMode == 2) customTimeValue = position.MinutesParPeriode;
    } else if (kind == 2) {
        position.ModeCadence = customTimeMode;
        if (customTimeMode == 0) position.DixiemesParCoup = customTimeValue;
        if (customTimeMode == 2) position.MinutesParPeriode = customTimeValue;
    } else {
        return;
    }
    if (customTimeMode == 3)
        SetMovesInTime(clock.control.periodMoves[0], clock.control.periodMinutes[0], 1, 0);
}

// Tells whether the side to move has just completed a period. A later period of -1 means the one
// before repeats at half its moves; -9999 means no further control. With periods of 40, 20 and 10
// moves the controls fall at moves 40, 60, 70, 75, 80 and so on.
int CPartie::IsTimeControlMove() const {
    // Moves already made by the side to move, as plies count from 0 and the start is -1: plies 79
    // and 80 both give 40, one for White and one for Black.
    const int F = (position.DemiCoupCourant + 1) / 2;
    const int P1 = clock.control.periodMoves[0], P2 = clock.control.periodMoves[1],
              P3 = clock.control.periodMoves[2];
    if (F == P1) return 1;
    int R = F - P1;
    if (R <= 0) return 0;
    if (P2 == -9999) return 0;
    if (P2 == -1) return R % half(P1) == 0 ? 1 : 0;
    if (R == P2) return 1;
    if (R < P2) return 0;
    R -= P2;
    if (P3 == -9999) return 0;
    if (P3 == -1) return R % half(P2) == 0 ? 1 : 0;
    if (R == P3) return 1;
    if (R > P3) return (R - P3) % half(P3) == 0 ? 1 : 0;
    return 0;
}

// Moves left until the next control, at least 1 when the periods are positive; on a control it is
// the full length of the next period. It also stores that period's length in PeriodePlanifiee, so
// the call has a side effect although it is const.
int CPartie::MovesToControl() const {
    const int F = (position.DemiCoupCourant + 1) / 2;
    const int P1 = clock.control.periodMoves[0], P2 = clock.control.periodMoves[1],
              P3 = clock.control.periodMoves[2];
    int R = F - P1;
    if (R < 0) {
        PeriodePlanifiee = P1;
        return P1 - F;
    }
    int M;
    if (P2 == -1 || P2 == -9999) {
        M = half(P1);
    } else if (R < P2) {
        PeriodePlanifiee = P2;
        return P2 - R;
    } else {
        R -= P2;
        if (P3 == -1 || P3 == -9999) {
            M = half(P2);
        } else if (R < P3) {
            PeriodePlanifiee = P3;
            return P3 - R;
        } else {
            R -= P3;
            M = half(P3);
        }
    }
    PeriodePlanifiee = M;
    // With 40 moves and then -1, M is 20: after 50 moves R is 10 and 10 moves are left, after 60
    // moves R is 20 and a full 20 are left.
    return M - R % M;
}

void CPartie::SyncEngineClock(int resetEngineClock) {
    switch (clock.EffectiveMode()) {
    case 0:
        position.CoupsRestants[0] = position.CoupsRestants[1] = 0;
        position.TempsRestant[0] = position.TempsRestant[1] = 0;
        break;
    case 2:
        position.CoupsRestants[0] = position.CoupsRestants[1] = 999;
        // The clock counts in milliseconds, so dividing by 100 gives tenths of a second.
        for (int s = 0; s < 2; ++s) position.TempsRestant[s] = static_cast<int32_t>(clock.GetTime(s) / 100);
        break;
    case 3: {
        const int s = SideToMove();
        // A control grants its time once per position, however often the
        // engine fields are synchronised there.
        if (IsTimeControlMove() && controlGrantedPly[s] != position.DemiCoupCourant) {
            controlGrantedPly[s] = position.DemiCoupCourant;
            const auto& tc = clock.control;
            const int F = (position.DemiCoupCourant + 1) / 2;
            // Index of the period that begins now: 1 after the first control, 2 after the second,
            // 3 once all three are used up.
            int f = 1;
            if (tc.periodMoves[1] != -1 && tc.periodMoves[1] != -9999 && F >= tc.periodMoves[0] + tc.periodMoves[1]) {
                f = 2;
                if (tc.periodMoves[2] != -1 && tc.periodMoves[2] != -9999 &&
                    F >= tc.periodMoves[0] + tc.periodMoves[1] + tc.periodMoves[2])
                    f = 3;
            }
            // A defined next period brings its full minutes, at 60000 ms each. A repeated one
            // brings half the minutes of the period before: 40 moves in 120 minutes adds 120 *
            // 30000 ms, one hour.
            int64_t add;
            if (f < 3 && tc.periodMoves[f] != -1)
                add = static_cast<int64_t>(tc.periodMinutes[f]) * 60000;
            else
                add = static_cast<int64_t>(tc.periodMinutes[f - 1]) * 30000;
            // -9999 means the rest of the game is played in the time just added, so the engine
            // changes to the game-in-time mode.
            if (f < 3 && tc.periodMoves[f] == -9999) position.ModeCadence = 2;
            clock.sideTimes[s] = static_cast<uint32_t>(clock.sideTimes[s] + add);
        }
        // Comes after the grant, so that the engine sees the added time. Only the side to move is
        // updated in this mode.
        position.TempsRestant[s] = static_cast<int32_t>(clock.GetTime(s) / 100);
        position.CoupsRestants[s] = static_cast<int16_t>(MovesToControl());
        break;
    }
    default:
        break;
    }
    // Runs last, when the fields of position already hold the new values.
    if (resetEngineClock) {
        TempsEcoule = 0;
        ControleTemps(1);
    }
}
