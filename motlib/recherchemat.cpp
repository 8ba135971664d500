/*
 * Looks for a forced mate after one root move. RechercheMatRacine prepares ply 0 and the entries
 * at -1, then MateTryMove makes the move, lets Enfant choose the child by the depth left, and
 * takes it back. MateNode and MateEvasionNode feed their moves in stages through Etape and
 * FiltreCoup into MateTryMove again. Window, best score and flags travel in per-ply arrays shared
 * with the full-width search, so a parent's entries must be set before its child is entered. Node
 * scores return negated through RetourParent, and the root's leaves through scoreRacine.
 */
#include "motlib/recherchemat.h"

#include "motlib/appelhote.h"
#include "motlib/moteur.h"
#include "motlib/noeuds.h"
#include "motlib/pvtable.h"
#include "motlib/roottables.h"
#include "motlib/transposition.h"

#include <algorithm>
#include <iterator>

PlyMove MateHashMove[kSearchPlies];
PlyMove MateBestMove[kSearchPlies];
PlyMove MateKillerStore[kSearchPlies + 1];
int32_t MateRecaptureTarget[kSearchPlies];
// Entry p keeps the NodeFlags of ply p - 1, saved on entering p and put back by RetourParent.
uint8_t MateSavedFlags[kSearchPlies];

namespace {

int32_t scoreRacine;

// Names the first test a move meets in FiltreCoup, which then falls through to the later ones, so
// a stage skips what earlier stages tried.
enum class FiltreMat { All, Target, Hash, None };

int32_t MateNode(int p, int32_t side, const SearchMove& venu);
int32_t MateEvasionNode(int p, int32_t side, const SearchMove& venu);
Suite MateTryMove(int q, int32_t side, SearchMove m);

// A stored slot when it names a move of this position; its flags come from the validation.
bool CoupValide(int p, int32_t side, const PlyMove& pm, bool enEchec, SearchMove& m) {
    if (AucunCoup(pm) || pm.from == 0) return false;
    int32_t flags = 0;
    if (ValidateSearchMove(p, side, pm.from, pm.to, enEchec, flags) == kMoveInvalid) return false;
    m = SearchMove{pm.from, pm.to, flags};
    return true;
}

// The node's score as its parent sees it, the parent's flags back in place.
int32_t RetourParent(int p) {
    NodeFlags[p - 1] = MateSavedFlags[p];
    int32_t s = -PlyBest[p];
    // No move got a score: stalemate, or a last ply without a usable check. Either way no mate is
    // proved, so the line counts 0.
    if (s == 20000) s = 0;
    return s;
}

int32_t MateNodeExit(int p, int32_t side) {
    // After a cutoff MateBestMove already holds the cutting move, since MateTryMove writes it
    // before it exits.
    StoreHash(p, side, MateBestMove[p]);
    if (MateBestMove[p].to != CurrentLineTo[p]) MateKiller(p) = MateBestMove[p];
    return RetourParent(p);
}

// Entry shared by both node kinds: the parent's flags kept, window, keys and line.
void EntreeMat(int p, const SearchMove& venu, uint8_t flags) {
    MateSavedFlags[p] = NodeFlags[p - 1];
    NodeFlags[p] = flags;
    EntreeNoeud(p, venu);
    // The table works at this node with the parent's remaining depth.
    NodeDepth[p] = DepthLeft(p - 1);
}

Suite FiltreCoup(int p, int32_t side, const SearchMove& m, FiltreMat entree, bool checksOnly) {
    switch (entree) {
    case FiltreMat::All:
        if (MemeCases(MateKiller(p), m)) return Suite::Continue;
        [[fallthrough]];
    case FiltreMat::Target:
        if (m.to == MateRecaptureTarget[p]) return Suite::Continue;
        [[fallthrough]];
    case FiltreMat::Hash:
        if (MemeCases(MateHashMove[p], m)) return Suite::Continue;
        [[fallthrough]];
    case FiltreMat::None: break;
    }
    // Asked on the board before the move, so on the last ply a move without check is dropped
    // without being made.
    if (checksOnly && !GivesCheckMove(p, side, m.from, m.to, m.flags)) return Suite::Continue;
    return MateTryMove(p, side, m);
}

Suite Etape(int p, int32_t side, SearchStage stage, FiltreMat entree, bool checksOnly, int32_t target2 = kNoSquare2) {
    BeginStage(p, stage, side, target2);
    SearchMove m;
    while (NextStageMove(p, side, m))
        if (FiltreCoup(p, side, m, entree, checksOnly) == Suite::Exit) return Suite::Exit;
    return Suite::Continue;
}

// The child of a move made at ply q: a node, an evasion, or no score.
bool Enfant(int q, int32_t side, const SearchMove& m, int32_t& s) {
    // A search of depth 1 starts with DepthLeft(0) at 2. Ply 1 then has 1 left and ply 2 has 0,
    // and a check from there opens an evasion at ply 3. That node has -1, so any legal reply
    // scores 0 and refutes the mate.
    const int d = DepthLeft(q);
    const int32_t enfant = side ^ kSearchSides;
    if (d > 0) {
        s = MateNode(q + 1, enfant, m);
        return true;
    }
    if (d == 0) {
        // false leaves PlyBest alone: with no check and no depth left, the move says nothing about
        // a mate.
        if (!GivesCheckTest(side)) return false;
        s = MateEvasionNode(q + 1, enfant, m);
        return true;
    }
    s = 0;
    return true;
}

Suite MateTryMove(int q, int32_t side, SearchMove m) {
    for (;;) {
        int32_t flags = m.flags;
        MakeSearchMove(q, side, m.from, m.to, flags);
        if (MoverKingAttacked(side)) {
            UnmakeSearchMove(q, side, m.from, m.to);
            return Suite::Continue;
        }
        ++NodeCnt;
        if (HoteEnAttenteParfois()) {
            // The ply is doubled like the squares, and must be set before the host reads the
            // current line.
            CurrentLinePly2 = 2 * q;
            AppelleHote(kAppelMat);
        }
        ClearPvMoveWord(q + 1);
        int32_t s = 0;
        const bool note = Enfant(q, side, SearchMove{m.from, m.to, flags}, s);
        m.flags = UnmakeSearchMove(q, side, m.from, m.to);

        if (note) {
            // Looked at only after the move is taken back, so the board is restored ply by ply on
            // the way out.
            if (ArretRecherche) {
                if (q == 0) scoreRacine = s;
                return Suite::Exit;
            }
            if (s > PlyBest[q]) {
                if (q == 0) {
                    if (q < 9) RecordPvMove(0, m.from, m.to);
                    MateBestMove[0] = MateKiller(0) = MateKiller(-1) = Cases(m);
                    scoreRacine = s;
                    return Suite::Exit;
                }
                PlyBest[q] = s;
                MateBestMove[q] = Cases(m);
                if (s > PlyAlpha[q]) {
                    PlyAlpha[q] = s;
                    NodeFlags[q] &= ~1;
                    if (s < PlyBeta[q]) {
                        PlyBeta[q] = s + 1;
                        if (q < 9) RecordPvMove(q, m.from, m.to);
                    } else if (s < -PlyAlpha[q - 1]) {
                        PlyBeta[q] = -PlyAlpha[q - 1];
                        continue; // the same move again in the wider window
                    } else {
                        NodeFlags[q] |= 2;
                        if (q < 9) RecordPvMove(q, m.from, m.to);
                        return Suite::Exit;
                    }
                }
            }
            if (q == 0) {
                scoreRacine = s;
                return Suite::Exit;
            }
        }
        // The same promotion with the next piece: rook, bishop, knight. At
        // the root each piece is a root move of its own, scored for itself.
        if ((m.flags & kFlagPromotion) && q > 0) {
            const int32_t suivante = NextPromotionFlags(m.flags);
            if (suivante < 0) return Suite::Continue;
            m.flags = suivante;
            continue;
        }
        return Suite::Continue;
    }
}

int32_t MateNode(int p, int32_t side, const SearchMove& venu) {
    // 1-3. Entry.
    if (GivesCheckTest(side ^ kSearchSides)) return MateEvasionNode(p, side, venu);
    EntreeMat(p, venu, 1);
    MateRecaptureTarget[p] = venu.to;
    PlyBest[p] = -20000;
    MateBestMove[p] = PlyMove{};
    DepthLeft(p) = static_cast<int8_t>(DepthLeft(p - 1) - 1);

    // 4. Table.
    const HashProbe h = ProbeHash(p, side);
    MateHashMove[p] = h.hit ? h.move : PlyMove{};
    if (h.hit && h.depth >= DepthLeft(p - 1) && HashCutoff(p, h.score, h.bound)) return RetourParent(p);

    // 5-6. Moves: all of them, or on the last ply only the checks.
    const bool dernier = DepthLeft(p) == 0;
    SearchMove m;
    if (CoupValide(p, side, MateHashMove[p], false, m) && FiltreCoup(p, side, m, FiltreMat::None, dernier) == Suite::Exit)
        return MateNodeExit(p, side);
    if (Etape(p, side, SearchStage::Recapture, FiltreMat::Hash, dernier, MateRecaptureTarget[p]) == Suite::Exit)
        return MateNodeExit(p, side);
    if (CoupValide(p, side, MateKiller(p), false, m) && FiltreCoup(p, side, m, FiltreMat::Target, dernier) == Suite::Exit)
        return MateNodeExit(p, side);
    if (Etape(p, side, SearchStage::Capture, FiltreMat::All, dernier) == Suite::Exit) return MateNodeExit(p, side);
    if (!dernier) {
        if (Etape(p, side, SearchStage::Quiet, FiltreMat::All, false) == Suite::Exit) return MateNodeExit(p, side);
        if (HoteEnAttenteParfois()) {
            CurrentLinePly2 = 2 * p;
            AppelleHote(kAppelMat);
        }
    } else {
        // checksOnly is false although only checks count here: a promotion without check is made,
        // Enfant gives it no score, and MateTryMove goes on to the next piece, so a knight
        // promotion that checks is still found.
        for (SearchStage st : {SearchStage::PromotionPush, SearchStage::CheckingMoves, SearchStage::DiscoveredCheck})
            if (Etape(p, side, st, FiltreMat::All, false) == Suite::Exit) return MateNodeExit(p, side);
    }
    return MateNodeExit(p, side);
}

int32_t MateEvasionNode(int p, int32_t side, const SearchMove& venu) {
    // 1. Entry: mated unless an evasion is found.
    DepthLeft(p) = static_cast<int8_t>(DepthLeft(p - 1) - 1);
    EntreeMat(p, venu, 0x89);
    MateRecaptureTarget[p] = kNoSquare2;
    MateBestMove[p] = PlyMove{};
    // Mated until a move scores better. Counting the ply makes quicker mates worth more: mated at
    // ply 3 the parent sees 9997, at ply 5 only 9995.
    PlyBest[p] = p - 10000;

    // 2. Table.
    const HashProbe h = ProbeHash(p, side);
    MateHashMove[p] = h.hit ? h.move : PlyMove{};
    if (h.hit && (DepthLeft(p - 1) < 0 || h.depth >= DepthLeft(p - 1)) && HashCutoff(p, h.score, h.bound))
        return RetourParent(p);

    // 3. Hash move.
    SearchMove m;
    if (CoupValide(p, side, MateHashMove[p], true, m) && MateTryMove(p, side, m) == Suite::Exit)
        return MateNodeExit(p, side);

    // 4. Single check: take the checker, e.p., interpose.
    const int si = SearchSideIndex(side), ai = si ^ 1;
    const uint32_t echecs = static_cast<uint32_t>(AttackMap[ai][PieceList[si][0]]);
    // Each bit is a slot of the enemy PieceList, so mask 32 means that slot 5 gives check. With
    // two bits set only a king step can help, and these stages are skipped.
    if (__builtin_popcount(echecs) == 1) {
        const int32_t echeur2 = PieceList[ai][__builtin_ctz(echecs)] * 2;
        // The stages filtered by Target now leave out moves onto the checker, which the recapture
        // stage has covered. In double check this stays kNoSquare2, so the king may still take a
        // checker.
        MateRecaptureTarget[p] = echeur2;
        if (Etape(p, side, SearchStage::Recapture, FiltreMat::Hash, false, echeur2) == Suite::Exit ||
            Etape(p, side, SearchStage::EnPassant, FiltreMat::Hash, false) == Suite::Exit ||
            Etape(p, side, SearchStage::Interposition, FiltreMat::Target, false, echeur2) == Suite::Exit)
            return MateNodeExit(p, side);
    }

    // 5-6. King steps, exit.
    if (Etape(p, side, SearchStage::KingStep, FiltreMat::Target, false) == Suite::Exit) return MateNodeExit(p, side);
    return MateNodeExit(p, side);
}

} // namespace

int32_t RechercheMatRacine(int32_t from2, int32_t to2, int32_t flags, int32_t, int32_t beta, int32_t depth) {
    // 1-2. Window and depth.
    PlyAlpha[0] = PlyBest[0] = 0;
    PlyBeta[0] = beta;
    DepthLeft(0) = static_cast<int8_t>(depth + 1);
    DepthLeft(-1) = static_cast<int8_t>(depth + 2);
    NodeDepth[0] = static_cast<int8_t>(depth + 1);

    // 3. En-passant square, queen penalty, side and the empty square's attacks.
    if (flags == kFlagEnPassant) CurrentLineTo[0] = Trait == 1 ? to2 - 20 : to2 + 20;
    const int rootSide = Trait == 1 ? 0 : 1;
    SideQueenMovePenalty[rootSide] = QueenMovePenalty;
    SideQueenMovePenalty[1 - rootSide] = 0;
    const int32_t side = (rootSide == 0 ? kSearchWhite : kSearchBlack) | 128;
    AttackMap[0][0] = AttackMap[1][0] = 0;
    PlyMoveFlags[-1] = 0;

    // 4. The root move.
    scoreRacine = 0;
    MateTryMove(0, side, SearchMove{from2, to2, flags});
    return static_cast<int16_t>(scoreRacine);
}

void VideRechercheMat() {
    std::fill(std::begin(MateHashMove), std::end(MateHashMove), PlyMove{});
    std::fill(std::begin(MateBestMove), std::end(MateBestMove), PlyMove{});
    std::fill(std::begin(MateKillerStore), std::end(MateKillerStore), PlyMove{});
    // No square, so the Target filter matches no move until a node sets its own.
    std::fill(std::begin(MateRecaptureTarget), std::end(MateRecaptureTarget), kNoSquare2);
    std::fill(std::begin(MateSavedFlags), std::end(MateSavedFlags), uint8_t{0});
}
