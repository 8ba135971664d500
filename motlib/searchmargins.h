#pragma once
// The search core's extensions and margins in one place: depths in sixteenths
// of a ply, scores in centipawns. The nodes decide with these small functions
// so that each number is stated once.
#include <cstdint>

namespace marges {
constexpr int32_t kPly = 16;              // one ply
constexpr int32_t kRepriseRacine = 16;    // a recapture that restores the root's material
constexpr int32_t kPionSeptieme = 20;     // a pawn arriving on its seventh rank
constexpr int32_t kPionSixieme = 17;      // on its sixth rank, less with many pieces
constexpr int32_t kFutilite = 160;        // frontier estimate above the running score
constexpr int32_t kFutiliteFinale = 50;   // above the evaluation, in the endgame
constexpr int32_t kReductionNul = 32;     // the null move's child is two plies shallower
constexpr int32_t kSautNul = 20;          // a table score this close to beta skips the null move
constexpr int32_t kUnitesNul = 6;         // piece units each side needs for the null move
constexpr int32_t kDelta = 128;           // delta test margin of quiescence
constexpr int32_t kParesse = 250;         // lazy stand-pat margin
constexpr int32_t kEchec = 8;             // every check
constexpr int32_t kEchecDouble = 8;       // a second checking man
constexpr int32_t kEchecDecouvert = 4;    // a checking man that did not move
constexpr int32_t kEchecSansFuite = 16;   // a king with fewer than two ways out
constexpr int32_t kEvasionPlusProfonde = 8; // evasions that do not take the checker
constexpr int32_t kBorneMat = 9000;
} // namespace marges

// The extension of capturing the man of a search code (kind in the low four
// bits): pawn 1, knight 2, bishop 3, unmoved rook 4, moved rook 5, queen 6;
// more for a recapture that brings the material back to the root's balance.
inline int32_t ExtensionPrise(int32_t codeVictime, bool repriseRacine) {
    return (codeVictime & 15) / 2 + 1 + (repriseRacine ? marges::kRepriseRacine : 0);
}

// The extension of a pawn arriving on a rank counted from its own side (0 to
// 7), with `unites` piece units of both sides on the board.
inline int32_t ExtensionPion(int rangRelatif, int unites) {
    if (rangRelatif == 6) return marges::kPionSeptieme;
    if (rangRelatif != 5) return 0;
    const int32_t e = unites < 10 ? marges::kPionSixieme : marges::kPionSixieme - (unites - 10) / 3;
    return e > 0 ? e : 0;
}

// The depth a move made at ply q costs: a ply, and beyond ply `horizon` / 2
// two sixteenths more for every ply further.
inline int32_t CoutPly(int q, int32_t horizon) {
    return marges::kPly + (2 * q > horizon ? 2 * q - horizon : 0);
}

// The frontier node's estimate of its best score, from the running score
// (seen from the side that made the last move) or, in the endgame, from the
// evaluation of the position.
inline int32_t EstimationFrontiere(bool finale, int32_t scoreCourant, int32_t evaluation) {
    return finale ? -evaluation + marges::kFutiliteFinale : -scoreCourant + marges::kFutilite;
}

// The depth of an evasion node's move: captures of the checking man at the
// node's own depth, the other evasions half a ply deeper.
inline int32_t ProfondeurEvasion(int32_t profondeurNoeud, bool prendEcheur) {
    return profondeurNoeud + (prendEcheur ? 0 : marges::kEvasionPlusProfonde);
}

// Whether a full-width node may try the null move.
inline bool NullMovePermis(int profondeurRestante, bool sautTable, bool finale, int unitesBlanc, int unitesNoir,
                           bool venuParNul) {
    return profondeurRestante >= 1 && !sautTable && !finale && unitesBlanc >= marges::kUnitesNul &&
           unitesNoir >= marges::kUnitesNul && !venuParNul;
}

// Whether a table score that is not a lower bound tells the null move to stay away.
inline bool SautNullMove(int32_t scoreTable, int32_t beta) {
    return scoreTable - marges::kSautNul < beta;
}

// Whether quiescence drops a capture of a man worth `victime`: even winning
// it leaves the node's best below alpha, in a null window with pieces on both
// sides and no mate in sight.
inline bool DeltaCoupe(int32_t meilleur, int32_t alpha, int32_t beta, int32_t victime, bool piecesDesDeuxCotes) {
    return meilleur + marges::kDelta + victime <= alpha && alpha <= marges::kBorneMat && beta >= -marges::kBorneMat &&
           alpha == beta - 1 && piecesDesDeuxCotes;
}

// The lazy stand pat of a quiescence node in a null window: the running
// estimate e against the node's beta b; `sur` is false when only the full
// evaluation can tell.
inline int32_t StandPatParesseux(int32_t e, int32_t b, bool& sur) {
    sur = true;
    if (e - marges::kParesse > b) return e - marges::kParesse;
    if (e + marges::kParesse < b) return e + marges::kParesse;
    sur = false;
    return 0;
}
