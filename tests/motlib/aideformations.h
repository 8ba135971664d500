#pragma once
// Set-up of the formation and filler tests: trace capture, fixed strategy levels,
// a snapshot of every table the fillers write and its difference.
#include "aideanalyse.h"
#include "motlib/coefficients.h"
#include "motlib/enginehooks.h"
#include "motlib/planroutines.h"
#include "motlib/roottables.h"
#include "motlib/strategie.h"
#include "motlib/trace.h"

#include <cstring>
#include <string>

namespace motlibtest {

inline std::string& TraceCapturee() {
    static std::string text;
    return text;
}

// Sends trace lines up to the level into TraceCapturee while alive.
class CaptureTrace {
public:
    explicit CaptureTrace(int level) {
        TraceCapturee().clear();
        VideTrace();
        EngineHookMessage = [](const char* t) {
            TraceCapturee() += t;
            return 1;
        };
        TraceSorties = 1;
        TraceNiveau = level;
    }
    ~CaptureTrace() {
        VideTrace();
        InitEngineHooks();
    }
};

// Strategy levels as white sees them; the board's colour mirror takes 4 - level.
struct Niveaux {
    int space = 2, pressure = 2, zoneSpace[3] = {2, 2, 2}, zonePressure[3] = {2, 2, 2}, closedCentre = 0;
};
inline void PoseNiveaux(const Niveaux& n, bool mirrored) {
    auto v = [mirrored](int level) { return mirrored ? 4 - level : level; };
    PawnSpaceLevel = v(n.space);
    PressureLevel = v(n.pressure);
    for (int z = 0; z < 3; ++z) PawnSpaceZoneLevel[z] = v(n.zoneSpace[z]), PressureZoneLevel[z] = v(n.zonePressure[z]);
    ClosedZoneLevel[kCentre] = n.closedCentre;
}

// Every plan already asked for, so that plan requests change nothing.
inline void PlansDejaDemandes() {
    for (auto& row : PlanCounters)
        for (auto& wing : row)
            for (int& side : wing) side = 1;
}

struct Tables {
    int32_t ct[2][7][120];
    int16_t weights[2][120];
    int noPawn[2][8], filePlan[8], fileOffset[8];
    int32_t castleK[2], castleQ[2];
    int exchangeBias[2], blockedC[2];
};
inline Tables Releve() {
    Tables t;
    std::memcpy(t.ct, CoefficientTable, sizeof t.ct);
    std::memcpy(t.weights, SquareWeights, sizeof t.weights);
    std::memcpy(t.noPawn, NoPawnFileValue, sizeof t.noPawn);
    std::memcpy(t.filePlan, FilePlanValue, sizeof t.filePlan);
    std::memcpy(t.fileOffset, FilePlanOffset, sizeof t.fileOffset);
    std::memcpy(t.castleK, CastleBonusKingSide, sizeof t.castleK);
    std::memcpy(t.castleQ, CastleBonusQueenSide, sizeof t.castleQ);
    std::memcpy(t.exchangeBias, ExchangeBias, sizeof t.exchangeBias);
    std::memcpy(t.blockedC, BlockedCPawnPenalty, sizeof t.blockedC);
    return t;
}

// b - a, table by table.
inline Tables Ecart(const Tables& a, const Tables& b) {
    Tables d = b;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 7; ++k)
            for (int sq = 0; sq < 120; ++sq) d.ct[s][k][sq] -= a.ct[s][k][sq];
        for (int sq = 0; sq < 120; ++sq) d.weights[s][sq] = static_cast<int16_t>(d.weights[s][sq] - a.weights[s][sq]);
        for (int f = 0; f < 8; ++f) d.noPawn[s][f] -= a.noPawn[s][f];
        d.castleK[s] -= a.castleK[s], d.castleQ[s] -= a.castleQ[s];
        d.exchangeBias[s] -= a.exchangeBias[s], d.blockedC[s] -= a.blockedC[s];
    }
    for (int f = 0; f < 8; ++f) d.filePlan[f] -= a.filePlan[f], d.fileOffset[f] -= a.fileOffset[f];
    return d;
}

// The square on the other side's rank.
inline int Miroir(int sq) { return Case(sq % 10 - 1, 7 - (sq / 10 - 2)); }

// True when table b is table a seen from the other colour: rows swapped, ranks
// mirrored, signs turned (the mixed row and the counts keep their sign).
inline ::testing::AssertionResult EstMiroir(const Tables& a, const Tables& b) {
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 7; ++k)
            for (int sq = 21; sq <= 98; ++sq) {
                if (!SurEchiquier(sq)) continue;
                if (s == 1 && k == 0) continue; // black's mixed row is unused
                const int expected = k == 0 ? a.ct[0][0][sq] : -a.ct[s][k][sq];
                const int got = k == 0 ? b.ct[0][0][Miroir(sq)] : b.ct[1 - s][k][Miroir(sq)];
                if (expected != got)
                    return ::testing::AssertionFailure() << "row " << s << "/" << k << " square " << sq << ": "
                                                         << expected << " mirrored to " << got;
                if (a.weights[s][sq] != b.weights[1 - s][Miroir(sq)])
                    return ::testing::AssertionFailure() << "weights " << s << " square " << sq;
            }
    for (int f = 0; f < 8; ++f) {
        for (int s = 0; s < 2; ++s)
            if (a.noPawn[s][f] != -b.noPawn[1 - s][f]) return ::testing::AssertionFailure() << "no-pawn file " << f;
        if (a.filePlan[f] != -b.filePlan[f]) return ::testing::AssertionFailure() << "file plan " << f;
        if (a.fileOffset[f] != -b.fileOffset[f]) return ::testing::AssertionFailure() << "file offset " << f;
    }
    for (int s = 0; s < 2; ++s) {
        if (a.castleK[s] != -b.castleK[1 - s] || a.castleQ[s] != -b.castleQ[1 - s])
            return ::testing::AssertionFailure() << "castling values of side " << s;
        if (a.exchangeBias[s] != b.exchangeBias[1 - s] || a.blockedC[s] != b.blockedC[1 - s])
            return ::testing::AssertionFailure() << "exchange bias or blocked c-pawn of side " << s;
    }
    return ::testing::AssertionSuccess();
}

} // namespace motlibtest
