#pragma once
// Per-ply state and node routines of the alpha-beta core shared by the
// full-width, futile, null-move, quiescence and evasion nodes.
#include "motlib/evaluation.h"
#include "motlib/mobility.h"
#include "motlib/searchboard.h"
#include "motlib/searchmovegen.h"
#include "motlib/searchstate.h"

#include <cstdint>

// Remaining depth in sixteenths of a ply, per node.
extern int32_t DepthSixteenths[kSearchPlies + 1];
// NodeDepth - 1 per node; entry -1 belongs to the root.
extern int8_t DepthLeftStore[kSearchPlies + 1];
inline int8_t& DepthLeft(int p) {
    return DepthLeftStore[p + 1];
}
extern PlyMove HashMove[kSearchPlies];
extern PlyMove BestMove[kSearchPlies];
// Killer moves per ply; entry -1 is set by the root.
extern PlyMove KillerStore[kSearchPlies + 1];
inline PlyMove& Killer(int p) {
    return KillerStore[p + 1];
}
extern int32_t RecaptureTarget[kSearchPlies];
extern int32_t SavedAlpha[kSearchPlies];
extern int32_t SavedBeta[kSearchPlies];
extern int32_t EvasionDepth[kSearchPlies];
extern int16_t NullMoveNesting;
extern uint8_t SkipNullMove;
extern int8_t RootUnits;
extern int32_t ExtensionHorizon;
extern int32_t DeltaTestPending;

// Leaf score from the view of `side`, the side that made the last move;
// kept inside the mate bounds so that no position evaluates as a mate.
int32_t EvalueFeuille(int32_t side, int32_t score, int ply);

// What a move tried at a node asks of the node's move loop.
enum class Suite { Continue, Exit };

// Makes, searches and takes back one move of the node at ply q; on Exit the
// node ends through NodeExit with SortieCoup[q].
Suite TryMove(int q, int32_t side, SearchMove m);
extern SearchMove SortieCoup[kSearchPlies];
// Ends the node at ply p with move m: stores, records the killer and returns
// the score its parent sees (a stalemate turned into the draw score).
int32_t NodeExit(int p, int32_t side, PlyMove m);
// The parent's score after a table cut-off ended the node at ply p.
int32_t RetourCoupure(int p);
// Filters a move of a stage before TryMove.
enum class Filtre { All, Killer, Target, Hash, None };
Suite Filtrer(int p, int32_t side, const SearchMove& m, Filtre entree);
// Runs every move of a stage through the filter chain; Exit ends the node.
Suite LanceEtape(int p, int32_t side, SearchStage stage, Filtre entree, int32_t target2 = kNoSquare2);
// Window, keys, line and side of a node entered by move m.
void EntreeNoeud(int p, const SearchMove& m);

// The depth a check adds at the evasion node of ply p entered by move venu,
// in sixteenths: more for a double or discovered check and for a king with
// few ways out.
int32_t ExtensionEchec(int p, int32_t side, const SearchMove& venu);

int32_t SearchNode(int p, int32_t side, const SearchMove& m);
int32_t QuiescenceNode(int p, int32_t side, const SearchMove& m);
int32_t EvasionNode(int p, int32_t side, const SearchMove& m);

inline bool AucunCoup(const PlyMove& m) {
    return m.from == kNoSquare2 && m.to == kNoSquare2;
}
inline bool MemeCases(const PlyMove& a, const SearchMove& b) {
    return a.from == b.from && a.to == b.to;
}
inline PlyMove Cases(const SearchMove& m) {
    return PlyMove{m.from, m.to};
}

void VideNoeuds();
