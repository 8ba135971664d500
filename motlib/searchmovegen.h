#pragma once
// The staged move generators of the search: each stage hands out one move at
// a time straight from the search board, in search order, and resumes where
// it stopped on the next request, so that a cut-off ends generation at once.
#include "motlib/searchboard.h"
#include "motlib/searchstate.h"

#include <cstdint>

enum class SearchStage : int32_t {
    Done,
    Recapture,       // target: the square of the man to capture
    Capture,         // every capture by victim slot, then en passant
    EnPassant,
    PromotionPush,
    Quiet,           // castling, then every quiet move by SquareOrder
    CheckingMoves,   // quiet direct checks; collects discovered-check candidates
    DiscoveredCheck, // quiet moves of those candidates
    Interposition,   // target: the checking man's square
    KingStep,
};

// Where a stage of one ply stands between two requests.
struct StageState {
    SearchStage stage = SearchStage::Done;
    int32_t phase = 0;     // step inside the stage
    int32_t cursor = 0;    // victim slot, SquareOrder index, direction index
    int32_t square = 0;    // square being walked or filled
    int32_t target = 0;    // square whose attackers are being returned
    int32_t candidate = 0; // discovered-check candidate slot being expanded
};

extern StageState GeneratorResume[kSearchPlies];
// Slot mask of men still to be returned for the current target square.
extern uint32_t PendingAttackers[kSearchPlies];
// The interposition line step, or the discovered-check candidate mask.
extern int32_t StageScratch[kSearchPlies];
// Class of the move just handed out or validated: victim 1 pawn, 3 knight or
// bishop, 5 rook, 9 queen, 20 king; 1 en passant; 0 quiet; 10 discovered check.
extern uint8_t CaptureClass[kSearchPlies];

// Starts a stage at ply for side; target2 is the doubled square the
// recapture and interposition stages work on. False when the stage is
// already known to have no move.
bool BeginStage(int ply, SearchStage stage, int32_t side, int32_t target2 = kNoSquare2);
// The next move of the ply's stage, or false when the stage is exhausted.
bool NextStageMove(int ply, int32_t side, SearchMove& move);

// Results of ValidateSearchMove.
enum : int {
    kMoveInvalid = 0,
    kMoveQuiet = 1,
    kMoveCaptureOrSpecial = 2,
};
// Checks a stored move (doubled squares) against the position and rebuilds its flags.
int ValidateSearchMove(int ply, int32_t side, int32_t from2, int32_t to2, bool inCheck, int32_t& flags);
// True when the move of the side to move gives check; a discovered check sets CaptureClass 10.
bool GivesCheckMove(int ply, int32_t side, int32_t from2, int32_t to2, int32_t flags);

// Empties the stage state of every ply.
void VideGenerateurs();
