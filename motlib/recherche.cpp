// The full-width alpha-beta search: root entry, move trial with extensions,
// the full-width, futile and null-move nodes, and the node exit.
#include "motlib/recherche.h"

#include "motlib/appelhote.h"
#include "motlib/moteur.h"
#include "motlib/noeuds.h"
#include "motlib/pvtable.h"
#include "motlib/roottables.h"
#include "motlib/searchmargins.h"
#include "motlib/selection.h"
#include "motlib/transposition.h"

#include <algorithm>
#include <iterator>

// Remaining depth of the node at each ply in sixteenths, so fractional extensions add up over
// several plies; TryMove derives the whole-ply NodeDepth from it.
int32_t DepthSixteenths[kSearchPlies + 1];
int8_t DepthLeftStore[kSearchPlies + 1];
PlyMove HashMove[kSearchPlies];
PlyMove BestMove[kSearchPlies];
// One entry more than the plies: Killer is also used at index -1, which the root writes and ply 1
// reads as Killer(p - 2).
PlyMove KillerStore[kSearchPlies + 1];
int32_t RecaptureTarget[kSearchPlies];
int32_t SavedAlpha[kSearchPlies];
int32_t SavedBeta[kSearchPlies];
int32_t EvasionDepth[kSearchPlies];
// Number of null moves open on the current line. SearchNode spends PvHint only while it is 0, so
// each increment needs its decrement before NullMoveSearch returns.
int16_t NullMoveNesting;
uint8_t SkipNullMove;
int8_t RootUnits;
int32_t ExtensionHorizon;
int32_t DeltaTestPending;
// Move that made TryMove return Suite::Exit, per ply. Callers hand it to NodeExit, because TryMove
// itself only returns whether to go on.
SearchMove SortieCoup[kSearchPlies];

namespace {

constexpr int kPlafondPly = 36;
const SearchMove kCoupNul{kNoSquare2, kNoSquare2, 0};

int32_t scoreRacine;

void PollHost(int ply) {
    CurrentLinePly2 = 2 * ply;
    AppelleHote(kAppelRecherche);
}

// The host is called every PollInterval nodes, and sooner when the nodes are slow.
inline void TestePoll(int ply) {
    if (NodeCnt >= PollMark || HoteEnAttenteParfois()) {
        PollMark = NodeCnt + PollInterval;
        PollHost(ply);
    }
}

inline int Unites(int side) {
    return KindMask[side].PawnCount + KindMask[side].PieceUnits;
}

// Extensions of the move just made from ply q, in sixteenths of a ply.
int32_t Extension(int q, int32_t flags, int to) {
    int32_t ext = 0;
    if (flags & kFlagCaptureMask) {
        // A recapture that restores the balance: the move before was a capture too, and the unit
        // difference is back at the root's value. At q = 0 this reads PlyMoveFlags[-1], which
        // RechercheRacine zeroes.
        const bool reprise = (PlyMoveFlags[q - 1] & kFlagCaptureMask) &&
                             static_cast<int8_t>(Unites(0) - Unites(1)) == RootUnits;
        ext += ExtensionPrise(flags & kFlagCaptureMask, reprise);
    }
    const int32_t code = SearchBoard[to];
    if (code > 0 && (code & 15) == SK_PAWN) {
        // Squares run ten to a rank, so square 75 gives 5, counted from 0. For black it is
        // mirrored to 2, the pawn's progress seen from its own side.
        const int rank = to / 10 - 2;
        const bool blanc = (code & kSearchWhite) != 0;
        ext += ExtensionPion(blanc ? rank : 7 - rank, KindMask[0].PieceUnits + KindMask[1].PieceUnits);
    }
    return ext;
}

// Delta test of quiescence: a capture that cannot lift the score to alpha.
bool DeltaInutile(int p, const SearchMove& m) {
    const int32_t victime = SearchBoard[m.to >> 1];
    if (victime <= 0) return false;
    return DeltaCoupe(PlyBest[p], PlyAlpha[p], PlyBeta[p], SearchPieceValue[victime],
                      KindMask[0].PieceUnits > 0 && KindMask[1].PieceUnits > 0);
}

// A stored move (hash, killer) when it is valid here; its flags come from the validation.
bool CoupStocke(int p, int32_t side, const PlyMove& pm, bool enEchec, SearchMove& m, int& genre) {
    if (AucunCoup(pm) || pm.from == 0) return false;
    int32_t flags = 0;
    genre = ValidateSearchMove(p, side, pm.from, pm.to, enEchec, flags);
    if (genre == kMoveInvalid) return false;
    m = SearchMove{pm.from, pm.to, flags};
    return true;
}

// The child of a move: full width, frontier or quiescence.
int32_t Enfant(int q, int32_t side, const SearchMove& m) {
    const int32_t enfant = side ^ kSearchSides;
    if (NodeDepth[q + 1] > 0) return SearchNode(q + 1, enfant, m);
    // At exactly 0, a node with an open window still gets one full-width ply. Once a move has
    // raised alpha the window is one point wide, and later moves go to quiescence.
    if (NodeDepth[q + 1] == 0 && ExtendFrontierPv && PlyBeta[q] - PlyAlpha[q] > 1) {
        NodeDepth[q + 1] = 1;
        return SearchNode(q + 1, enfant, m);
    }
    return QuiescenceNode(q + 1, enfant, m);
}

// Frontier node that cannot reach alpha by quiet moves: only moves that can change the score.
int32_t FutileNode(int p, int32_t side, int32_t estimation) {
    // The estimate stands in for the quiet moves left out: if no tried move beats it, the node
    // returns it, and it is at or below alpha.
    PlyBest[p] = estimation;
    HashProbe h = ProbeHash(p, side);
    HashMove[p] = BestMove[p] = h.hit ? h.move : PlyMove{};
    if (h.hit && h.depth >= NodeDepth[p] && HashCutoff(p, h.score, h.bound)) return RetourCoupure(p);
    if (h.hit) PrechargeSearchMove(p, side, h.move.from, h.move.to);
    SearchMove m;
    int genre;
    if (CoupStocke(p, side, HashMove[p], false, m, genre) && TryMove(p, side, m) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    if (LanceEtape(p, side, SearchStage::Recapture, Filtre::Hash, RecaptureTarget[p]) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    const PlyMove tueurs[2] = {Killer(p), Killer(p - 2)};
    const Filtre filtres[2] = {Filtre::Target, Filtre::Killer};
    for (int k = 0; k < 2; ++k) {
        if (!CoupStocke(p, side, tueurs[k], false, m, genre)) continue;
        if (genre != kMoveCaptureOrSpecial && !GivesCheckMove(p, side, m.from, m.to, m.flags)) continue;
        DeltaTestPending = 0;
        if (Filtrer(p, side, m, filtres[k]) == Suite::Exit) return NodeExit(p, side, Cases(SortieCoup[p]));
    }
    for (SearchStage st : {SearchStage::Capture, SearchStage::PromotionPush, SearchStage::CheckingMoves,
                           SearchStage::DiscoveredCheck})
        if (LanceEtape(p, side, st, Filtre::All) == Suite::Exit)
            return NodeExit(p, side, Cases(SortieCoup[p]));
    TestePoll(p);
    return NodeExit(p, side, BestMove[p]);
}

// The null move: the other side moves twice; true when it ends the node, with the score in *out.
bool NullMoveSearch(int p, int32_t side, int32_t* out) {
    ++NullMoveNesting;
    // PlyScore is seen from the side that moved into the node, so passing the turn changes its
    // sign.
    PlyScore[p + 1] = -PlyScore[p];
    SavedAlpha[p] = PlyAlpha[p];
    SavedBeta[p] = PlyBeta[p];
    // One-point window just under beta, since only reaching beta matters: with beta 50, alpha
    // becomes 49 and the child searches -50 to -49.
    PlyBeta[p] = -PlyAlpha[p - 1];
    PlyAlpha[p] = PlyBeta[p] - 1;
    ClearPvMoveWord(p + 1);
    DepthSixteenths[p + 1] = DepthSixteenths[p] - marges::kReductionNul;
    // The child's own depth comes from here, while the sixteenths serve its children: a node of
    // depth 5 has DepthLeft 4, so the child gets 3.
    DepthLeft(p) = static_cast<int8_t>(DepthLeft(p) - 1);
    NodeDepth[p + 1] = DepthLeft(p);
    PlyMoveFlags[p] = 0; // no capture or double step leads to the child
    // EntreeNoeud in the child copies these globals into its KeyStack entry. No move is made here,
    // so they must hold this node's own keys.
    HashIndexKey = KeyStack[p].index;
    HashCheckKey = KeyStack[p].check;
    const int32_t enfant = side ^ kSearchSides;
    const int32_t s =
        NodeDepth[p + 1] > 0 ? SearchNode(p + 1, enfant, kCoupNul) : QuiescenceNode(p + 1, enfant, kCoupNul);
    --NullMoveNesting;
    if (s >= PlyBeta[p]) {
        PlyBest[p] = s;
        NodeFlags[p] = (NodeFlags[p] & ~3) | 2;
        if (p < kPvPlies) RecordPvMove(p, kNoSquare2, kNoSquare2);
        *out = NodeExit(p, side, PlyMove{});
        return true;
    }
    // The null move did not reach beta: depth and window must be as before, because the real moves
    // are searched next.
    DepthLeft(p) = static_cast<int8_t>(NodeDepth[p] - 1);
    PlyAlpha[p] = SavedAlpha[p];
    PlyBeta[p] = SavedBeta[p];
    return false;
}

} // namespace

int32_t EvalueFeuille(int32_t side, int32_t score, int ply) {
    // Stays below 9000, from where TryMove checks alpha for a mate: an evaluation of 9500 becomes
    // 8999.
    return std::clamp<int32_t>(Evaluation(side, score, ply), -8999, 8999);
}

// Gives the child its parent's window turned round: 20 to 50 at ply p - 1 becomes -50 to -20 here.
// The key globals must already describe the new position. Needs p of at least 1.
void EntreeNoeud(int p, const SearchMove& m) {
    PlyBeta[p] = -PlyAlpha[p - 1];
    PlyAlpha[p] = -PlyBeta[p - 1];
    KeyStack[p] = KeyPair{HashIndexKey, HashCheckKey};
    CurrentLineFrom[p] = m.from;
    CurrentLineTo[p] = m.to;
}

// Makes, searches and takes back one move at ply q, looping for a wider window or the next
// promotion piece. Exit means the node is finished, by a cutoff, a stop or because ply 0 has a
// single move; Continue lets the caller try its next one. Child nodes return scores already
// negated, so s is from the view of the side at q.
Suite TryMove(int q, int32_t side, SearchMove m) {
    // An illegal king move is known without making it.
    if ((SearchBoard[m.from >> 1] & 15) >= SK_KING && m.flags != kFlagCastling &&
        KingMoveIllegal(side, m.from >> 1, m.to >> 1))
        return Suite::Continue;
    for (;;) {
        int32_t flags = m.flags;
        const int32_t course = MakeSearchMove(q, side, m.from, m.to, flags);
        if (MoverKingAttacked(side)) {
            UnmakeSearchMove(q, side, m.from, m.to);
            return Suite::Continue;
        }
        ++NodeCnt;
        TestePoll(q);
        ClearPvMoveWord(q + 1);

        int32_t s;
        if (q >= kPlafondPly) {
            NodeDepth[q + 1] = -1; // a leaf, evaluated as in quiescence
            s = EvalueFeuille(side, course, q + 1);
        } else {
            PlyScore[q + 1] = course;
            // alpha already holds a mate that no move from here can beat. On the ply - 10000
            // scale, mating at once from ply 5 gives 9994; with alpha at 9995 the sum is 10000 and
            // the move simply fails low.
            if (PlyAlpha[q] >= 9000 && q + PlyAlpha[q] >= 10000) {
                s = PlyAlpha[q] - 1;
            } else {
                const int32_t ext = Extension(q, flags, m.to >> 1);
                // With 48 sixteenths, an extension of 8 and a ply cost of 16, 40 are left:
                // NodeDepth is 2 and the spare 8 pass on to later plies.
                DepthSixteenths[q + 1] = DepthSixteenths[q] + ext - CoutPly(q, ExtensionHorizon);
                // The shift rounds down, so -1 sixteenth gives -1, not 0, and cannot earn the
                // frontier extension in Enfant. The clamp keeps the value within int8_t.
                NodeDepth[q + 1] = static_cast<int8_t>(std::clamp(DepthSixteenths[q + 1] >> 4, -100, 100));
                s = Enfant(q, side, SearchMove{m.from, m.to, flags});
            }
        }

        // What the node does with the score.
        m.flags = UnmakeSearchMove(q, side, m.from, m.to);
        // After a stop the score is not compared with the best. The test comes after the move is
        // taken back, so the board is restored as the plies unwind.
        if (ArretRecherche) {
            if (q == 0) {
                scoreRacine = s;
                return Suite::Exit;
            }
            SortieCoup[q] = m;
            return Suite::Exit;
        }
        if (s > PlyBest[q]) {
            if (q == 0) {
                RecordPvMove(0, m.from, m.to);
                BestMove[0] = Killer(0) = Killer(-1) = Cases(m);
                scoreRacine = s;
                return Suite::Exit;
            }
            PlyBest[q] = s;
            BestMove[q] = Cases(m);
            if (s > PlyAlpha[q]) {
                PlyAlpha[q] = s;
                NodeFlags[q] &= ~1;
                if (s < PlyBeta[q]) {
                    // Later moves need only show whether they beat this one: in a window of 10 to
                    // 100, a first score of 30 leaves 30 to 31.
                    PlyBeta[q] = s + 1;
                    if (q < kPvPlies) {
                        RecordPvMove(q, m.from, m.to);
                        return Suite::Continue;
                    }
                } else if (s < -PlyAlpha[q - 1]) {
                    // The score beat the narrow window but not the real beta, so it is only a
                    // lower bound and the move is searched again. In the example 45 opens 45 to
                    // 100; if the repeat does not exceed 45, that window stays open for the next
                    // moves.
                    PlyBeta[q] = -PlyAlpha[q - 1];
                    continue;
                } else {
                    NodeFlags[q] |= 2;
                    if (q < kPvPlies) RecordPvMove(q, m.from, m.to);
                    SortieCoup[q] = m;
                    return Suite::Exit;
                }
            }
        }
        if (q == 0) {
            scoreRacine = s;
            return Suite::Exit;
        }
        // The same promotion with the next piece: rook, bishop, knight.
        if (m.flags & kFlagPromotion) {
            const int32_t suivante = NextPromotionFlags(m.flags);
            if (suivante < 0) return Suite::Continue;
            m.flags = suivante;
            continue;
        }
        return Suite::Continue;
    }
}

int32_t NodeExit(int p, int32_t side, PlyMove m) {
    StoreHash(p, side, m);
    // A move onto the square just moved to is no killer: the recapture stage tries it earlier, and
    // Filtre::Target would drop it.
    if (m.to != CurrentLineTo[p]) Killer(p) = m;
    int32_t s = -PlyBest[p];
    // PlyBest still at its starting value means no legal move. SearchNode sends positions in check
    // elsewhere, so from there this is stalemate.
    if (s == 20000) s = DrawScore(p - 1);
    return s;
}

int32_t RetourCoupure(int p) {
    int32_t s = -PlyBest[p];
    if (s == 20000) s = DrawScore(p - 1);
    return s;
}

// entree names what has already been tried, and each case falls through to the weaker ones. All
// drops both killers, the recapture square and the hash move; Killer spares Killer(p - 2), since
// that is the move being tried. Too weak a level searches moves twice, too strong a one loses
// them.
Suite Filtrer(int p, int32_t side, const SearchMove& m, Filtre entree) {
    switch (entree) {
    case Filtre::All:
        if (MemeCases(Killer(p - 2), m)) return Suite::Continue;
        [[fallthrough]];
    case Filtre::Killer:
        if (MemeCases(Killer(p), m)) return Suite::Continue;
        [[fallthrough]];
    case Filtre::Target:
        if (m.to == RecaptureTarget[p]) return Suite::Continue;
        [[fallthrough]];
    case Filtre::Hash:
        if (DeltaTestPending) {
            DeltaTestPending = 0;
            if (DeltaInutile(p, m)) return Suite::Continue;
        }
        if (MemeCases(HashMove[p], m)) return Suite::Continue;
        [[fallthrough]];
    case Filtre::None:
        break;
    }
    return TryMove(p, side, m);
}

Suite LanceEtape(int p, int32_t side, SearchStage stage, Filtre entree, int32_t target2) {
    if (!BeginStage(p, stage, side, target2)) return Suite::Continue;
    SearchMove m;
    while (NextStageMove(p, side, m)) {
        DeltaTestPending = 0;
        if (Filtrer(p, side, m, entree) == Suite::Exit) return Suite::Exit;
    }
    return Suite::Continue;
}

int32_t SearchNode(int p, int32_t side, const SearchMove& venu) {
    // 1-4. Entry.
    DeltaTestPending = 0;
    if (GivesCheckTest(side ^ kSearchSides)) return EvasionNode(p, side, venu);
    DepthLeft(p) = static_cast<int8_t>(NodeDepth[p] - 1);
    NodeFlags[p] = 1;
    EntreeNoeud(p, venu);
    // Below any real score, so the first legal move becomes the best; left unchanged, it tells
    // NodeExit that there was none.
    PlyBest[p] = -20000;
    RecaptureTarget[p] = venu.to;
    BestMove[p] = PlyMove{};

    // 5. Frontier futility.
    if (DepthLeft(p) == 0 && PlyBeta[p] - PlyAlpha[p] == 1 && KindMask[0].PieceUnits > 0 &&
        KindMask[1].PieceUnits > 0) {
        const int32_t estimation = EstimationFrontiere(
            EndgameFlag != 0, PlyScore[p], EndgameFlag ? EvalueFeuille(side ^ kSearchSides, PlyScore[p], p) : 0);
        if (estimation <= PlyAlpha[p]) return FutileNode(p, side, estimation);
    }

    // 6. Table.
    SkipNullMove = 0;
    HashProbe h = ProbeHash(p, side);
    HashMove[p] = h.hit ? h.move : PlyMove{};
    if (h.hit) {
        if (h.bound != 2) SkipNullMove = SautNullMove(h.score, PlyBeta[p]);
        // A table score counts only when searched at least as deep: an entry of depth 4 at a node
        // of depth 5 gives just its move.
        if (h.depth >= NodeDepth[p] && HashCutoff(p, h.score, h.bound)) return RetourCoupure(p);
        // The stored move is tried first: its child's entries load meanwhile.
        PrechargeSearchMove(p, side, h.move.from, h.move.to);
    }

    // 7. Null move.
    if (NullMovePermis(DepthLeft(p), SkipNullMove != 0, EndgameFlag != 0, KindMask[0].PieceUnits,
                       KindMask[1].PieceUnits, CurrentLineTo[p] == kNoSquare2)) {
        int32_t s;
        if (NullMoveSearch(p, side, &s)) return s;
    }

    // 8. The previous iteration's line.
    if (NullMoveNesting == 0) {
        if (AucunCoup(HashMove[p])) {
            HashMove[p] = PvHint[p];
            PrechargeSearchMove(p, side, HashMove[p].from, HashMove[p].to);
        }
        // Spent by the first node that gets here at this ply, even when the table had a move, so
        // later nodes do not try a line that is not theirs.
        PvHint[p] = PlyMove{};
    }

    // 9. Moves.
    SearchMove m;
    int genre;
    DeltaTestPending = 0;
    if (CoupStocke(p, side, HashMove[p], false, m, genre) && TryMove(p, side, m) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    if (LanceEtape(p, side, SearchStage::Recapture, Filtre::Hash, RecaptureTarget[p]) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    DeltaTestPending = 0;
    if (CoupStocke(p, side, Killer(p), false, m, genre) && Filtrer(p, side, m, Filtre::Target) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    DeltaTestPending = 0;
    if (CoupStocke(p, side, Killer(p - 2), false, m, genre) &&
        Filtrer(p, side, m, Filtre::Killer) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    if (LanceEtape(p, side, SearchStage::Capture, Filtre::All) == Suite::Exit ||
        LanceEtape(p, side, SearchStage::Quiet, Filtre::All) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));

    // 10-11. Poll and exit.
    TestePoll(p);
    return NodeExit(p, side, BestMove[p]);
}

void VideNoeuds() {
    std::fill(std::begin(DepthSixteenths), std::end(DepthSixteenths), 0);
    std::fill(std::begin(DepthLeftStore), std::end(DepthLeftStore), 0);
    std::fill(std::begin(HashMove), std::end(HashMove), PlyMove{});
    std::fill(std::begin(BestMove), std::end(BestMove), PlyMove{});
    std::fill(std::begin(KillerStore), std::end(KillerStore), PlyMove{});
    std::fill(std::begin(RecaptureTarget), std::end(RecaptureTarget), kNoSquare2);
    std::fill(std::begin(SortieCoup), std::end(SortieCoup), SearchMove{});
    NullMoveNesting = 0;
    SkipNullMove = 0;
    DeltaTestPending = 0;
}

void InitRecherche(int32_t) {
    BuildSearchBoard();
    VideNoeuds();
    std::fill(std::begin(PvHint), std::end(PvHint), PlyMove{});
    VideTranspositionPlies();
}

int32_t RechercheRacine(int32_t from2, int32_t to2, int32_t flags, int32_t alpha, int32_t beta,
                        int32_t depth) {
    const int8_t d = static_cast<int8_t>(depth);
    PlyAlpha[0] = PlyBest[0] = static_cast<int16_t>(alpha);
    PlyBeta[0] = static_cast<int16_t>(beta);
    DepthLeft(0) = static_cast<int8_t>(d + 1);
    DepthLeft(-1) = static_cast<int8_t>(d + 2);
    NodeDepth[0] = static_cast<int8_t>(d + 1);
    ExtensionHorizon = 4 * (d + 2);
    DepthSixteenths[0] = 16 * (d + 2);
    // Square of the pawn taken en passant, one rank behind the target: 10 squares, 20 when
    // doubled. White taking on 76 has to2 152 and gets 132, which is square 66.
    if (flags == kFlagEnPassant) CurrentLineTo[0] = Trait == 1 ? to2 - 20 : to2 + 20;
    const int rootSide = Trait == 1 ? 0 : 1;
    SideQueenMovePenalty[rootSide] = QueenMovePenalty;
    SideQueenMovePenalty[1 - rootSide] = 0;
    const int32_t side = (rootSide == 0 ? kSearchWhite : kSearchBlack) | 128;
    RootUnits = static_cast<int8_t>(Unites(0) - Unites(1));
    AttackMap[0][0] = AttackMap[1][0] = 0;
    DeltaTestPending = 0;
    PlyMoveFlags[-1] = 0;
    NullMoveNesting = 0;
    // Returned as it is when the root move proves illegal, since TryMove then writes no score.
    scoreRacine = -20000;
    TryMove(0, side, SearchMove{from2, to2, flags});
    return scoreRacine;
}
