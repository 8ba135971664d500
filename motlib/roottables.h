#pragma once
// Tables the root analysis leaves for the search, the pawn-structure scorer and
// make/unmake, plus its own working tables. All values are centipawns in white's
// favour; per-file tables are indexed by file bit (0 = h-file ... 7 = a-file).
#include <cstdint>

#include "motlib/coefficients.h"

enum { kSideWhite = 0, kSideBlack = 1 };

// Counts and squares of the men, filled by the census of the root analysis.
struct PieceCensusRecord {
    int queens[2];
    int rooks[2];
    int knights[2];
    int pawns[2];
    int lightBishops[2];
    int darkBishops[2];
    int kingSquare[2];
    int kingOnKingSide[2];
    int kingOnQueenSide[2];
    int lastPieceSquare[2];
    int knightFile[2][2];
    int knightRank[2][2];
};

// Read by the search and make/unmake.
extern int GamePhase;
extern int16_t EndgameFlag;
extern int NotOpeningFlag;
extern int32_t QueenMovePenalty;
extern int BishopPairBonus;
extern int BlockedCPawnPenalty[2];

// Read by the pawn-structure scorer.
extern int StrongSquares[2][8][8]; // [side][file bit][rank index]
extern int PassedFileBonus[2][8];
extern int NoPawnFileValue[2][8];
extern int FilePlanValue[8];
extern int FilePlanOffset[8];
extern int RookFactor[2];
extern int passblanc[8];
extern int passnoir[8];
extern int CentrePawnTable[3][3];

// Working tables of the analysis.
extern int16_t SquareWeights[2][120];
extern uint8_t FileStatus[8];
extern int FileAdvance[8];
extern int MenOnHomeSquares;
extern PieceCensusRecord PieceCensus;
extern int MaterialBalance;
extern int TotalMaterial;
extern int ExchangeBias[2];
extern int RootPawnScore;
extern int MinorPieceTerm;

// File status codes of FileStatus.
enum { kFileBothColours = 0, kFileNoPawn = 1, kFileBlackOnly = 2, kFileWhiteOnly = 3 };

// File bit of a board file (0 = a ... 7 = h) and back.
constexpr int FileBitOf(int file) { return 7 - file; }

// Resets every table above to zero so that an analysis never depends on the one before.
void ClearRootTables();
