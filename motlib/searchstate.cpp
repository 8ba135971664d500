/*
 * Stores the search core's per-ply arrays and resets them, along with the current line and the
 * root move bonus, in one call.
 */
#include "motlib/searchstate.h"

#include "motlib/moteur.h"

#include <algorithm>
#include <iterator>

int32_t PlyAlpha[kSearchPlies];
int32_t PlyBeta[kSearchPlies];
int32_t PlyBest[kSearchPlies];
uint8_t NodeFlags[kSearchPlies];
int8_t NodeDepth[kSearchPlies];
PlyMove PvHint[kSearchPlies];
int32_t SideQueenMovePenalty[2] = {0, 0};

int32_t DrawScore(int ply) { return (ply & 1) ? -Contempt : Contempt; }

void VideEtatRecherche() {
    // With 240 in both arrays, the en passant midpoint in ValidateSearchMove comes to 120, which
    // no accepted target equals.
    std::fill(std::begin(CurrentLineFrom), std::end(CurrentLineFrom), kNoSquare2);
    std::fill(std::begin(CurrentLineTo), std::end(CurrentLineTo), kNoSquare2);
    std::fill(std::begin(PlyAlpha), std::end(PlyAlpha), 0);
    std::fill(std::begin(PlyBeta), std::end(PlyBeta), 0);
    std::fill(std::begin(PlyBest), std::end(PlyBest), 0);
    std::fill(std::begin(NodeFlags), std::end(NodeFlags), 0);
    std::fill(std::begin(NodeDepth), std::end(NodeDepth), 0);
    // PlyMove{} is 240 to 240, which ValidateSearchMove rejects because 240 >> 1 is 120.
    std::fill(std::begin(PvHint), std::end(PvHint), PlyMove{});
    RootMoveBonus = 0;
    SideQueenMovePenalty[0] = SideQueenMovePenalty[1] = 0;
}
