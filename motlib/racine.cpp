/*
 * Searches the root moves one depth deeper at a time and reorders them so that the best is tried
 * first in the next iteration. Iterations sets up the shared state; CoupRacine then makes a move,
 * searches it, searches again if the score left the window, takes it back and places it.
 * ScoresRacine, ReponsesRacine and TableVariantes run parallel to the list, so entries must move
 * together with them. RootLine holds the line just searched and is also the buffer for moving
 * lines. FinIteration sets the time and window for the next depth.
 */
#include "motlib/racine.h"

#include "motlib/enginehooks.h"
#include "motlib/etatpartie.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <algorithm>

// Moves root entry i to index j (j <= i) with its score, reply and line; the entries between move down one.
void InsereRacine(Coup* racine, int i, int j) {
    if (j >= i) return;
    const Coup m = racine[i];
    const int16_t s = ScoresRacine[i];
    const Coup r = ReponsesRacine[i];
    // The entry's line waits in RootLine while the others shift, so what RootLine held is lost.
    // With i = 3 and j = 1, entries 2 and 1 go to 3 and 2, then the old 3 lands on 1.
    ChargeVariante(i);
    for (int k = i; k > j; --k) {
        racine[k] = racine[k - 1];
        ScoresRacine[k] = ScoresRacine[k - 1];
        ReponsesRacine[k] = ReponsesRacine[k - 1];
        CopieVariante(k - 1, k);
    }
    racine[j] = m;
    ScoresRacine[j] = s;
    ReponsesRacine[j] = r;
    SauveVariante(j);
}

namespace {

Coup* racine;        // the root list (ply 0)
int nombre;          // its length
int profondeur;      // iteration depth
int32_t alpha, beta; // the window of the next root move
int32_t largeur;     // Fenetre during the iteration
BudgetTemps* budget;

inline int De(uint16_t w) {
    return w & 0xFF;
}
inline bool MotCoup(uint16_t w) {
    return De(w) != 0 && De(w) != 240;
}
inline Coup CoupDuMot(uint16_t w) {
    Coup c = CoupVide;
    c.from = static_cast<uint8_t>(De(w) / 2);
    c.to = static_cast<uint8_t>((w >> 8) / 2);
    return c;
}
inline int16_t Score16(int32_t s) {
    // The lower limit of -32767 keeps -32768 for root entries that have no score in this
    // iteration.
    return static_cast<int16_t>(std::clamp(s, -32767, 32767));
}

} // namespace

void LigneDuCoup(const Coup& m) {
    CoupChoisi[0] = m;
    int k = 1;
    // Ends at the first word without a move and leaves one place for the closing CoupVide.
    for (int w = 1; w < 13 && k < LIGNE_MAX - 1 && MotCoup(RootLine[w]); ++w)
        CoupChoisi[k++] = CoupDuMot(RootLine[w]);
    CoupChoisi[k] = CoupVide;
}

namespace {

void Echange(int i) {
    std::swap(racine[i], racine[i + 1]);
    std::swap(ScoresRacine[i], ScoresRacine[i + 1]);
    std::swap(ReponsesRacine[i], ReponsesRacine[i + 1]);
    ChargeVariante(i);
    CopieVariante(i + 1, i);
    SauveVariante(i + 1);
}

// Before depth 1: captures and checks move up behind the first move.
void TriCapturesEchecs() {
    // A bubble sort from index 1, so entry 0 stays. Behind it, quiet, check, capture becomes
    // capture, check, quiet in three exchanges. An entry scored -9000 or lower is not exchanged
    // with the one after it.
    for (int fin = nombre - 1; fin > 1; --fin)
        for (int i = 1; i < fin; ++i) {
            const Coup& a = racine[i];
            const Coup& b = racine[i + 1];
            if (ScoresRacine[i] > -9000 && !(a.flags & COUP_PRISE) &&
                ((b.flags & COUP_PRISE) || (!(a.flags & COUP_ECHEC) && (b.flags & COUP_ECHEC))))
                Echange(i);
        }
}

// Step 3 of a root move: its score, or Contempt for a repetition or bare kings.
int32_t Cherche(int i, int32_t alpha, int32_t beta, int32_t special) {
    // Cleared so that a search that records no line leaves no reply behind; NoteResultat and
    // NouveauMeilleur test this word.
    RootLine[1] = 0;
    SuitVariante(i);
    if (CompteRepetitions() < 2 && NombrePieces[0] + NombrePieces[1] > 0)
        return RechercheRacine(racine[i].from * 2, racine[i].to * 2, special, alpha, beta, profondeur - 1);
    racine[i].flags |= COUP_NULLE;
    return Contempt;
}

void NouveauMeilleur(int i, int32_t score) {
    const bool sansLigne = !MotCoup(RootLine[1]);
    // With a hash table present, the first move may come back without a line, and the one already
    // in CoupChoisi is then kept. Otherwise the old line is saved first, so that ReRecherches can
    // put it back.
    if (!(HashPresente && i == 0 && sansLigne && profondeur != 0)) {
        std::copy(CoupChoisi, CoupChoisi + LIGNE_MAX, LignePrecedente);
        LigneDuCoup(racine[i]);
    }
    ReponseDuMeilleur = ReponsesRacine[i];
    hiscore = score;
    EngineHookProgress();
}

void NoteResultat(int i, int32_t score) {
    if (MotCoup(RootLine[1])) ReponsesRacine[i] = CoupDuMot(RootLine[1]);
    ScoresRacine[i] = Score16(score);
    if (!ArretRecherche) SauveVariante(i);
}

// 3. The aspiration window of an iteration.
void FenetreIteration(int d) {
    if (d == 0) {
        alpha = -10000;
        beta = 10000;
    } else if (ProfondeurMat) {
        alpha = ProfondeurMat - 2;
        beta = 10000;
    } else {
        alpha = MarqueBasse;
        // MeilleurScore still holds the last iteration's result here, so the window must be
        // computed before the reset below.
        beta = MeilleurScore > MarqueBasse ? MeilleurScore + 50 : MarqueBasse + 100 + largeur;
    }
    std::fill(ScoresRacine, ScoresRacine + RACINE_MAX, int16_t{-32768});
    MeilleurScore = -32768;
}

// What a root move's search left for the placement of step 9.
struct Etat {
    int8_t e1, e2;   // check vectors after the move
    uint8_t ep;      // e.p. square after the move
    int32_t special; // flags byte for the search core
    bool meilleur;   // the move is now the best
};

// 7. Re-searches of a new best move that left the window; returns its last score.
int32_t ReRecherches(int i, int32_t score, Etat& e) {
    bool mateConnu;
    int passes = 0;
    do {
        // Read before this pass can set ProfondeurMat, so a newly found mate gets another pass
        // that begins with the mate known.
        mateConnu = ProfondeurMat != 0;
        const bool basPremier = i == 0 && score <= MarqueBasse;
        int32_t a2, b2;
        // The values noted right after the move was made go back before each search, since the
        // previous search may have changed them.
        Echec1 = e.e1;
        Echec2 = e.e2;
        CaseEnPassant = e.ep;
        if (basPremier) {
            a2 = -10000;
            b2 = score;
            EngineHookRootMove('-', i);
        } else {
            EngineHookRootMove('+', i);
            if (score > 9000) ProfondeurMat = static_cast<int16_t>(score);
            a2 = i == 0 ? score : ScoresRacine[0] + 2;
            b2 = ProfondeurMat ? 10000 : 9000;
        }
        const int32_t s2 = Cherche(i, a2, b2, e.special);
        if (ArretRecherche) break;
        // A later move that does not reach two points above the first is no longer best: line,
        // score and window return to the first move's, and Place then ranks this one 10 below it.
        if (i > 0 && s2 < a2) {
            // The first move stays best.
            MeilleurScore = alpha = ScoresRacine[0];
            beta = alpha + 1;
            ProfondeurMat = static_cast<int16_t>(MeilleurScore > 9000 ? MeilleurScore : 0);
            std::copy(LignePrecedente, LignePrecedente + LIGNE_MAX, CoupChoisi);
            ScoresRacine[i] = Score16(MeilleurScore);
            SauveVariante(i);
            hiscore = MeilleurScore;
            EngineHookProgress();
            e.meilleur = false;
            return MeilleurScore;
        }
        score = s2;
        NoteResultat(i, score);
        MeilleurScore = alpha = score;
        beta = score + 1;
        NouveauMeilleur(i, score);
    } while (!mateConnu && score > 9000 && score + profondeur < 9999 && !ArretRecherche && ++passes < 8);
    return score;
}

// 9. The move goes before the first earlier move that scored lower.
void Place(int i, int32_t score) {
    // With a best score of 100, a quiet move at 20 is ranked at 90 and one at -200 keeps its
    // score, while a capture at -200 also rises to 90 and so stays near the front.
    if (i > 0 && score <= ScoresRacine[0]) {
        if (((racine[i].flags & COUP_PRISE) && score > -9000) || score > ScoresRacine[0] - 250)
            ScoresRacine[i] = Score16(ScoresRacine[0] - 10);
    }
    // A new best less than 250 ahead pulls the old leaders up behind it: when 150 beats 100, the
    // old best and the entries at 90 all become 140.
    if (ScoresRacine[0] < score && score < ScoresRacine[0] + 250) {
        const int16_t ancien = static_cast<int16_t>(ScoresRacine[0] - 10);
        for (int k = 1; k < nombre; ++k)
            if (ScoresRacine[k] == ancien) ScoresRacine[k] = Score16(score - 10);
        ScoresRacine[0] = Score16(score - 10);
    }
    int j = 0;
    while (j < i && ScoresRacine[j] >= ScoresRacine[i])
        ++j;
    InsereRacine(racine, i, j);
}

// Steps 1-9 for root move i; true when a mate that cannot be bettered ends the iteration.
bool CoupRacine(int i, bool& cherche) {
    EngineHookRootMove(' ', i);
    // A refused move keeps the -32768 of the fill, so moves placed later go in front of it.
    if (!JoueCoup(&racine[i])) return false;
    Etat e{Echec1, Echec2, CaseEnPassant, 0, false};
    RootMoveBonus = GainS0Coup(racine[i]);
    e.special = CodeSpecialRacine(racine[i]);
    const BudgetTemps& b = *budget;
    int32_t score = -32768;
    bool finMat = false;
    if (!ArretRecherche) {
        // Once one move has been searched, the others only have to show whether they beat alpha:
        // with alpha 35 beta is 36, and a higher score leads to a re-search. Depth 0 keeps its
        // open window.
        if (cherche && profondeur > 0) beta = alpha + 1;
        cherche = true;
        score = Cherche(i, alpha, beta, e.special);
        NoteResultat(i, score);
        if (!ArretRecherche)
            TempsSupplementaire =
                i == 0 ? RegleExtension(b, score, 0, score <= MarqueBasse, ScorePrecedent, largeur)
                       : RegleExtension(b, MeilleurScore, MeilleurScore - score, MeilleurScore <= MarqueBasse,
                                        ScorePrecedent, largeur);
        if (score > MeilleurScore && !ArretRecherche) {
            // 6. A new best move, re-searched when it left the window.
            e.meilleur = true;
            MeilleurScore = score;
            alpha = std::max(alpha, score);
            NouveauMeilleur(i, score);
            if (score >= beta || (i == 0 && score <= MarqueBasse)) score = ReRecherches(i, score, e);
            // 8. A mate that cannot be bettered ends the iteration.
            if (!ArretRecherche && MeilleurScore > 9000) {
                ProfondeurMat = static_cast<int16_t>(score);
                // A score of 9997 at depth 2 makes 9999 and ends the iteration and, through
                // ArretRecherche, the loop in Iterations; at depth 1 it makes 9998 and the search
                // goes on.
                if (ProfondeurMat + profondeur >= 9999) {
                    MeilleurScore = score;
                    ArretRecherche = 1;
                    finMat = true;
                }
            }
            if (!ArretRecherche)
                TempsSupplementaire = RegleExtension(b, MeilleurScore, MeilleurScore - score,
                                                     MeilleurScore < MarqueBasse, ScorePrecedent, largeur);
        }
    }
    // Must come before Place, which may shift the list so that racine[i] is another move.
    DejoueCoup(&racine[i]);
    // An aborted search has no complete score, so its move is placed only if it had already become
    // the best.
    if (!finMat && !(ArretRecherche && !e.meilleur)) Place(i, score);
    return finMat;
}

// 5-6. Time for the next iteration, then the smoothed score and the next window.
void FinIteration(int d, bool& premiere) {
    const BudgetTemps& b = *budget;
    int32_t ext;
    if (MeilleurScore > ScorePrecedent - largeur && MeilleurScore > ScoresRacine[1] + 250)
        ext = 0;
    else if (MeilleurScore > ScorePrecedent - 3 * largeur)
        ext = b.alloue;
    else
        ext = 3 * b.alloue;
    // Keeps the total within max: with alloue 10 and max 25, an extension of 30 becomes 15.
    if (b.alloue + ext > b.max) ext = b.max - b.alloue;
    TempsSupplementaire = ext;
    // With a single root move, slot 1 still holds the -32768 of the fill, so the search also stops
    // after the first iteration.
    if (ScoresRacine[1] < -9000) ArretRecherche = 1;
    ControleTemps(0);
    // With alloue 10 and ext 10, no further iteration starts once more than 7.5 has passed.
    if (d != 0 && 4 * TempsEcoule > ext + 2 * b.alloue) ArretRecherche = 1;
    if (!ArretRecherche) {
        // A previous 100 and a new 140 average to 120; Fenetre becomes 120 / 12 + 20 = 30 and
        // MarqueBasse 120 - 30 - 50 = 40. The next window then runs from 40 to 140 + 50 = 190.
        ScorePrecedent = Score16(premiere ? MeilleurScore : (ScorePrecedent + MeilleurScore) / 2);
        premiere = false;
        Fenetre = static_cast<int16_t>(std::abs(ScorePrecedent / 12) + 20);
        MarqueBasse = std::min<int32_t>(ScorePrecedent, MeilleurScore) - Fenetre - 50;
    }
}

} // namespace

// Reads CaseEnPassant and Trait as they stand after the move, so it must be called between
// JoueCoup and DejoueCoup. A capture with victim type 5 and Trait set gives 10 + 32 = 42; a
// promotion adds its own bits to that.
int32_t CodeSpecialRacine(const Coup& m) {
    static const int32_t codeType[7] = {0, 0, 2, 4, 6, 10, 12};
    if (m.flags & COUP_EP) return 0x40;
    int32_t f = 0;
    if (CaseEnPassant)
        f = 0x41;
    else if (m.flags & COUP_PRISE)
        f = codeType[VictimeCoup(m)] + (Trait ? 32 : 16);
    if (m.flags & COUP_PROMOTION) {
        static const int32_t selecteur[4] = {0x41, 0x40, 0x01, 0};
        f += 0x80 + selecteur[(m.flags >> COUP_PIECE_SHIFT) & 3];
    }
    if (m.flags & COUP_ROQUE) f += 1;
    return f;
}

void Iterations(int type, BudgetTemps& b, bool enEchec, bool fresh) {
    racine = ListeCoups + BornesCoups[0];
    nombre = BornesCoups[1] - BornesCoups[0];
    budget = &b;
    if (fresh) std::fill(ReponsesRacine, ReponsesRacine + RACINE_MAX, CoupVide);
    bool premiere = fresh;
    while (!ArretRecherche) {
        // ProfondeurIteration must come in one below the first depth wanted, so -1 begins at depth
        // 0.
        const int d = ProfondeurIteration + 1;
        // Type 3 ignores ProfondeurMax but not the limit of 99. A known mate of 9995 stops the
        // loop before depth 2.
        if ((type != 3 && d >= ProfondeurMax) || d > 99 || ProfondeurMat + d >= 9997) break;
        ProfondeurIteration = static_cast<int16_t>(d);
        profondeur = d;
        // Held fixed for the iteration, because FinIteration changes Fenetre for the next one.
        largeur = Fenetre;
        ExtendFrontierPv = d > 5;
        // Must run before FenetreIteration, which wipes the depth 0 scores that the sort reads.
        if (d == 1) TriCapturesEchecs();
        FenetreIteration(d);
        bool cherche = false;
        for (int i = 0; i < nombre; ++i)
            if (CoupRacine(i, cherche)) break;
        // 7. An empty list: mate or stalemate at the root.
        if (nombre == 0) {
            CoupChoisi[0] = CoupVide;
            MeilleurScore = hiscore = enEchec ? -9999 : Contempt;
            break;
        }
        FinIteration(d, premiere);
    }
}
