/*
 * Holds the storage for the globals through which the root analysis hands on its results, with one
 * routine that returns them all to zero. Initmfpos resets only part of them itself and refills
 * others, so ClearRootTables is the full reset, used by VideAnalyseRacine. A table added here
 * needs its own line in that routine.
 */
#include "motlib/roottables.h"

#include <cstring>

int GamePhase;
int16_t EndgameFlag;
int NotOpeningFlag;
int32_t QueenMovePenalty;
int BishopPairBonus;
int BlockedCPawnPenalty[2];

int StrongSquares[2][8][8];
int PassedFileBonus[2][8];
int NoPawnFileValue[2][8];
int FilePlanValue[8];
int FilePlanOffset[8];
int RookFactor[2];
int passblanc[8];
int passnoir[8];
int CentrePawnTable[3][3];

int16_t SquareWeights[2][120];
uint8_t FileStatus[8];
int FileAdvance[8];
int MenOnHomeSquares;
PieceCensusRecord PieceCensus;
int MaterialBalance;
int TotalMaterial;
int ExchangeBias[2];
int RootPawnScore;
int MinorPieceTerm;

void ClearRootTables() {
    GamePhase = 0;
    EndgameFlag = 0;
    NotOpeningFlag = 0;
    QueenMovePenalty = 0;
    BishopPairBonus = 0;
    std::memset(BlockedCPawnPenalty, 0, sizeof BlockedCPawnPenalty);
    std::memset(StrongSquares, 0, sizeof StrongSquares);
    std::memset(PassedFileBonus, 0, sizeof PassedFileBonus);
    std::memset(NoPawnFileValue, 0, sizeof NoPawnFileValue);
    std::memset(FilePlanValue, 0, sizeof FilePlanValue);
    std::memset(FilePlanOffset, 0, sizeof FilePlanOffset);
    std::memset(RookFactor, 0, sizeof RookFactor);
    std::memset(passblanc, 0, sizeof passblanc);
    std::memset(passnoir, 0, sizeof passnoir);
    std::memset(CentrePawnTable, 0, sizeof CentrePawnTable);
    std::memset(SquareWeights, 0, sizeof SquareWeights);
    // Zero reads as kFileBothColours, not as a file without pawns, until Init_Colonnes classes the
    // files.
    std::memset(FileStatus, 0, sizeof FileStatus);
    std::memset(FileAdvance, 0, sizeof FileAdvance);
    MenOnHomeSquares = 0;
    // Every field becomes 0, including kingSquare, which then lies off the board.
    PieceCensus = PieceCensusRecord{};
    MaterialBalance = 0;
    TotalMaterial = 0;
    std::memset(ExchangeBias, 0, sizeof ExchangeBias);
    RootPawnScore = 0;
    MinorPieceTerm = 0;
}
