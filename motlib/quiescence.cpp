// Quiescence nodes (captures on a stand-pat score, checks on the first level)
// and evasion nodes (every way out of check, with the check extension).
#include "motlib/bitcount.h"
#include "motlib/moteur.h"
#include "motlib/noeuds.h"
#include "motlib/recherche.h"
#include "motlib/roottables.h"
#include "motlib/searchmargins.h"
#include "motlib/searchtables.h"
#include "motlib/transposition.h"

namespace {

// Which captures quiescence drops before trying them.
enum class Risque { Classe, Aucun };

// Classe allows a risk up to the class of the capture, Aucun allows none: with a CaptureClass of
// 3, a risk of 3 passes the first test and fails the second.
bool Perdante(int p, int32_t side, const SearchMove& m, Risque r) {
    // The risk never exceeds the mover's own class, so a move whose class is
    // at least the mover's is never dropped.
    if (r == Risque::Classe && CaptureClassOf(SearchBoard[m.from >> 1]) <= CaptureClass[p]) return false;
    const int risk = CaptureRisk(side, m.from >> 1, m.to >> 1);
    return r == Risque::Classe ? risk > CaptureClass[p] : risk > 0;
}

// Runs one stage to its end. Exit means the node is finished and the caller hands the move in
// SortieCoup[p] to NodeExit; a stage that cannot begin counts as one without moves.
Suite EtapeQuiescence(int p, int32_t side, SearchStage stage, Filtre entree, int32_t delta, Risque r,
                      int32_t target2 = kNoSquare2) {
    if (!BeginStage(p, stage, side, target2)) return Suite::Continue;
    SearchMove m;
    while (NextStageMove(p, side, m)) {
        // Set again for each move, because searching the one before may have entered
        // QuiescenceNode, which clears it.
        DeltaTestPending = delta;
        if (Perdante(p, side, m, r)) continue;
        if (Filtrer(p, side, m, entree) == Suite::Exit) return Suite::Exit;
    }
    return Suite::Continue;
}

// A stored move for quiescence: a capture or special move, or a check on the first level.
bool StockeQuiescence(int p, int32_t side, const PlyMove& pm, SearchMove& m) {
    if (AucunCoup(pm) || pm.from == 0) return false;
    int32_t flags = 0;
    const int genre = ValidateSearchMove(p, side, pm.from, pm.to, false, flags);
    if (genre == kMoveInvalid) return false;
    m = SearchMove{pm.from, pm.to, flags};
    if (genre == kMoveCaptureOrSpecial) return true;
    // A quiet move is kept only at depth 0 and only if it checks, the same limit that the checking
    // stages of QuiescenceNode obey.
    return NodeDepth[p] == 0 && GivesCheckMove(p, side, m.from, m.to, m.flags);
}

inline bool SeveralBits(uint32_t x) { return (x & (x - 1)) != 0; }

} // namespace

// Counts ways out from 2 down: two or more return the extension as it stands, fewer add
// kEchecSansFuite. One free king square and one defender of the checker's square give 2 - 1 - 1 =
// 0, so nothing is added.
int32_t ExtensionEchec(int p, int32_t side, const SearchMove& venu) {
    const int si = SearchSideIndex(side), ai = si ^ 1;
    const int roi = PieceList[si][0];
    const uint32_t echecs = static_cast<uint32_t>(AttackMap[ai][roi]);
    if (echecs == 0) return marges::kEchec;
    const bool double_ = SeveralBits(echecs);
    int32_t ext = marges::kEchec;
    // A bit of AttackMap is an index into the attacker's PieceList, so the lowest one gives the
    // checker. The 0 of a double check is never used as a square, since that case returns before
    // the defenders are counted.
    const int echeur = double_ ? 0 : PieceList[ai][__builtin_ctz(echecs)];
    if (double_)
        ext += marges::kEchecDouble;
    else if (echeur != (venu.to >> 1))
        ext += marges::kEchecDecouvert;

    // Ways out: free flight squares first.
    int compteur = 2;
    static const int kDirs[8] = {-1, 1, -10, 10, -9, 9, 11, -11};
    const int32_t couleur = si == 0 ? kSearchWhite : kSearchBlack;
    for (int d : kDirs) {
        const int s = roi + d;
        const int32_t c = SearchBoard[s];
        if (c < 0 || (c > 0 && SearchColour(c) == couleur) || AttackMap[ai][s] != 0) continue;
        if (--compteur == 0) return ext;
    }
    // In a double check only the king can move, so defenders and interpositions cannot help and
    // the count ends here.
    if (double_) return ext + marges::kEchecSansFuite;
    (void)p;

    // Defenders of the checker's square, the king excluded.
    compteur -= BitsIn16(static_cast<uint32_t>(AttackMap[si][echeur]) & ~1u);
    if (compteur <= 0) return ext;
    const int pas = StepTowards(roi, echeur);
    if (pas == 0) return ext + marges::kEchecSansFuite;
    for (int s = roi + pas; s != echeur; s += pas) {
        const int n = BitsIn16(static_cast<uint32_t>(AttackMap[si][s]));
        // A square with n own attackers counts n - 1, so a lone attacker counts nothing and three
        // count two. A set PawnPushMap entry counts one more.
        if (n > 0) compteur -= n - 1;
        if (PawnPushMap[s][si]) compteur -= 1;
        if (compteur <= 0) return ext;
    }
    return ext + marges::kEchecSansFuite;
}

int32_t QuiescenceNode(int p, int32_t side, const SearchMove& venu) {
    // 1-2. Entry.
    DeltaTestPending = 0;
    // A side in check may not stand pat, so EvasionNode takes over before any score is estimated.
    if (GivesCheckTest(side ^ kSearchSides)) return EvasionNode(p, side, venu);
    DepthLeft(p) = static_cast<int8_t>(NodeDepth[p] - 1);

    // 3. Stand pat, with a lazy estimate in null windows.
    int32_t standPat;
    const int32_t dernier = side ^ kSearchSides;
    // When the parent's window is one point wide, the estimate only has to fall on the right side
    // of beta. If it reports itself unsure, the full evaluation replaces it.
    if (EndgameFlag == 0 && PlyBeta[p - 1] - 1 == PlyAlpha[p - 1]) {
        bool sur;
        standPat = StandPatParesseux(-PlyScore[p], -PlyAlpha[p - 1], sur);
        if (!sur) standPat = -EvalueFeuille(dernier, PlyScore[p], p);
    } else {
        standPat = -EvalueFeuille(dernier, PlyScore[p], p);
    }

    // 4. Window.
    PlyBest[p] = standPat;
    NodeFlags[p] = 1;
    // The parent's window is negated and swapped: alpha 20 and beta 21 there give -21 and -20
    // here. A stand pat of -15 then reaches beta and returns 15, because scores go back as the
    // parent sees them.
    PlyBeta[p] = -PlyAlpha[p - 1];
    int32_t a = -PlyBeta[p - 1];
    if (standPat > a) {
        a = standPat;
        NodeFlags[p] = 0;
        if (standPat >= PlyBeta[p]) return -standPat;
    }
    PlyAlpha[p] = a;

    // 5-6. Keys, line and table.
    KeyStack[p] = KeyPair{HashIndexKey, HashCheckKey};
    CurrentLineFrom[p] = venu.from;
    CurrentLineTo[p] = venu.to;
    RecaptureTarget[p] = venu.to;
    HashProbe h = ProbeHash(p, side);
    HashMove[p] = BestMove[p] = h.hit ? h.move : PlyMove{};
    // Below depth 0 an entry of whatever stored depth may cut; from depth 0 up it must be at least
    // as deep as this node.
    if (h.hit && (NodeDepth[p] <= -1 || h.depth >= NodeDepth[p]) && HashCutoff(p, h.score, h.bound))
        return RetourCoupure(p);
    if (h.hit) PrechargeSearchMove(p, side, h.move.from, h.move.to);

    // 7. Moves.
    SearchMove m;
    // The table move comes first, then recaptures on the square just moved to, the killer, other
    // captures and promotions. The first Exit ends the node, so later stages are not even begun.
    if (StockeQuiescence(p, side, HashMove[p], m) && !Perdante(p, side, m, Risque::Classe) &&
        TryMove(p, side, m) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    if (EtapeQuiescence(p, side, SearchStage::Recapture, Filtre::Hash, 1, Risque::Classe,
                        RecaptureTarget[p]) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    if (StockeQuiescence(p, side, Killer(p), m)) {
        // The recapture stage leaves this at 1 once it has offered a move; the killer is tried
        // with it off.
        DeltaTestPending = 0;
        if (!Perdante(p, side, m, Risque::Classe) && Filtrer(p, side, m, Filtre::Target) == Suite::Exit)
            return NodeExit(p, side, Cases(SortieCoup[p]));
    }
    if (EtapeQuiescence(p, side, SearchStage::Capture, Filtre::Killer, 1, Risque::Classe) == Suite::Exit ||
        EtapeQuiescence(p, side, SearchStage::PromotionPush, Filtre::Killer, 0, Risque::Aucun) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    if (NodeDepth[p] == 0 && (EtapeQuiescence(p, side, SearchStage::CheckingMoves, Filtre::Killer, 0,
                                              Risque::Aucun) == Suite::Exit ||
                              EtapeQuiescence(p, side, SearchStage::DiscoveredCheck, Filtre::Killer, 0,
                                              Risque::Aucun) == Suite::Exit))
        return NodeExit(p, side, Cases(SortieCoup[p]));

    // 8. Exit.
    return NodeExit(p, side, BestMove[p]);
}

int32_t EvasionNode(int p, int32_t side, const SearchMove& venu) {
    // 1. Check extension.
    DepthSixteenths[p] += ExtensionEchec(p, side, venu);

    // 2-3. Entry: mated unless an evasion is found.
    DepthLeft(p) = static_cast<int8_t>(NodeDepth[p] - 1);
    // Saved after the extension has been added, because the steps below overwrite DepthSixteenths
    // and each starts again from this value.
    EvasionDepth[p] = DepthSixteenths[p];
    NodeFlags[p] = 0x89;
    EntreeNoeud(p, venu);
    RecaptureTarget[p] = kNoSquare2;
    BestMove[p] = PlyMove{};
    // The score of being mated at ply p: -9996 at ply 4, so a mate further from the root is better
    // for the side in check.
    PlyBest[p] = p - 10000;

    // 4. Table.
    HashProbe h = ProbeHash(p, side);
    HashMove[p] = h.hit ? h.move : PlyMove{};
    if (h.hit && (NodeDepth[p] <= -1 || h.depth >= NodeDepth[p]) && HashCutoff(p, h.score, h.bound))
        return RetourCoupure(p);
    if (h.hit) PrechargeSearchMove(p, side, h.move.from, h.move.to);

    // 5. Hash move, half a ply deeper unless it takes the checking man.
    if (!AucunCoup(HashMove[p]) && HashMove[p].from != 0) {
        int32_t flags = 0;
        if (ValidateSearchMove(p, side, HashMove[p].from, HashMove[p].to, true, flags) != kMoveInvalid) {
            DepthSixteenths[p] = ProfondeurEvasion(EvasionDepth[p], HashMove[p].to == CurrentLineTo[p]);
            const Suite r = TryMove(p, side, SearchMove{HashMove[p].from, HashMove[p].to, flags});
            DepthSixteenths[p] = EvasionDepth[p];
            if (r == Suite::Exit) return NodeExit(p, side, Cases(SortieCoup[p]));
        }
    }

    // 6. Single check: take the checker, e.p., interpose.
    const int si = SearchSideIndex(side), ai = si ^ 1;
    const uint32_t echecs = static_cast<uint32_t>(AttackMap[ai][PieceList[si][0]]);
    // Two checkers cannot both be taken or blocked, so a double check goes straight to the king
    // steps.
    if (echecs != 0 && !SeveralBits(echecs)) {
        // PieceList holds plain board indices while moves and targets use doubled ones: square 34
        // becomes 68.
        const int32_t echeur2 = PieceList[ai][__builtin_ctz(echecs)] * 2;
        RecaptureTarget[p] = echeur2;
        if (LanceEtape(p, side, SearchStage::Recapture, Filtre::Hash, echeur2) == Suite::Exit ||
            LanceEtape(p, side, SearchStage::EnPassant, Filtre::Hash) == Suite::Exit)
            return NodeExit(p, side, Cases(SortieCoup[p]));
        // Captures of the checker ran at EvasionDepth itself; interpositions and the king steps
        // after them share this adjusted depth.
        DepthSixteenths[p] = ProfondeurEvasion(EvasionDepth[p], false);
        if (LanceEtape(p, side, SearchStage::Interposition, Filtre::Target, echeur2) == Suite::Exit)
            return NodeExit(p, side, Cases(SortieCoup[p]));
    } else {
        DepthSixteenths[p] = ProfondeurEvasion(EvasionDepth[p], false);
    }

    // 7. King steps.
    if (LanceEtape(p, side, SearchStage::KingStep, Filtre::Target) == Suite::Exit)
        return NodeExit(p, side, Cases(SortieCoup[p]));
    return NodeExit(p, side, BestMove[p]);
}
