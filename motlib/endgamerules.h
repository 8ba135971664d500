#pragma once
// Endgame knowledge the search evaluation calls when one side has no pieces
// left: pawns against a bare king, a minor piece with rook pawns, and pawn races.
// All read the search board and change nothing.
#include <cstdint>

// S's pawns against the lone enemy king, in S's favour.
int16_t PawnsAgainstBareKing(int side, int blackToMove);
// 0 draw, 1 no rule applies, or a bonus of 420 and more (used as bonus - 1).
int MinorPieceRookPawnRule(int side, int blackToMove);
// Fewest moves in which a pawn of S queens uncaught (10 = none); `second` (10 on
// entry) receives the fewest moves of S's other passed pawns, `count` and `files`
// the runners found (file bits).
int PawnRaceSide(int side, int blackToMove, int& second, int& count, int files[8]);
// The race between both sides' passed pawns, white's view.
int PawnRace(int whiteUnits, int blackUnits, int blackToMove);
// Whether S's queen on the promotion square of file bit b gives check.
bool PromotionGivesCheck(int side, int fileBit);
// Whether the first new queen stops the other side's promotion.
bool QueenGuardsPromotion(int whiteFileBit, int blackFileBit, int sideQueeningFirst);
