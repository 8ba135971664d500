// The alpha-beta mate finder: the root loop of the move selection without
// book or clock, over the mate search, two plies per iteration.
#include "motlib/cherchemat.h"

#include "motlib/appelhote.h"
#include "motlib/enginehooks.h"
#include "motlib/etatpartie.h"
#include "motlib/generecoups.h"
#include "motlib/hashkeys.h"
#include "motlib/hashtable.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/pvtable.h"
#include "motlib/racine.h"
#include "motlib/recherche.h"
#include "motlib/recherchemat.h"
#include "motlib/rootanalysis.h"
#include "motlib/selection.h"

#include <algorithm>
#include <cstdio>

int16_t LimiteMat;

namespace {

// Moves root entry i up to its place by score, its line going with it.
void Place(Coup* racine, int i) {
    // An equal score is passed over, so ties keep the order in which they were searched: after 9
    // and 4, a 4 stays third while a 7 goes second.
    int j = 0;
    while (j < i && ScoresRacine[j] >= ScoresRacine[i]) ++j;
    InsereRacine(racine, i, j);
}

// Runs depths 0, 2 and so on up to 2n - 2 over one root list, whose order by score carries into
// the next depth, and leaves the result in MeilleurScore.
void ChercheMatAB(int n) {
    // 1. Sides, clock, tables and the root list.
    CouleurAppel = CouleurMoteur = Trait;
    CouleurAdverse = static_cast<int16_t>(1 - Trait);
    // For n = 3 this is 10: the loop ends after depth 4 and alpha opens at 9980, below the 9995 of
    // a mate in three.
    LimiteMat = static_cast<int16_t>(4 * n - 2);
    ControleTemps(1);
    TempsAlloue = 99999999;
    TempsPondere = 0;
    CompteMateriel();
    remplirquarn();
    CalculeCles();
    VideVariantes();
    // Cleared before AcheveTableHash, during which the host is polled; clearing it later would
    // lose a stop asked meanwhile.
    ArretRecherche = 0;
    PollMark = NodeCnt = 0;
    AcheveTableHash();
    PrepareHash();
    Fenetre = 20;
    const bool enEchec = CalculeEchecs(Trait) != 0;
    GenereCoups(0);
    RetireCoupsExclus(0);
    std::fill(ReponsesRacine, ReponsesRacine + RACINE_MAX, CoupVide);
    CoupChoisi[0] = CoupVide;
    int32_t mat = 0;
    InitRecherche(0);
    AppelleHoteSiAttente(kAppelRacine);
    ProfondeurIteration = -2;

    Coup* racine = ListeCoups + BornesCoups[0];
    const int nombre = BornesCoups[1] - BornesCoups[0];
    int32_t meilleur = -32768;
    bool fin = false;
    // mat outlives a depth and so limits the next ones: 9993 found at depth 0 still allows depth 2
    // (9995), but not depth 4 (9997).
    while (!fin && !ArretRecherche && ProfondeurIteration <= LimiteMat / 2 - 2 && mat + ProfondeurIteration + 2 < 9997) {
        const int d = ProfondeurIteration + 2;
        ProfondeurIteration = static_cast<int16_t>(d);

        // 3. Window.
        int32_t alpha = 2 * (5000 - LimiteMat), beta = 10000;
        std::fill(ScoresRacine, ScoresRacine + RACINE_MAX, int16_t{-32768});
        meilleur = -32768;
        bool cherche = false;

        // 4. Root moves.
        for (int i = 0; i < nombre && !fin; ++i) {
            EngineHookRootMove(' ', i);
            if (!JoueCoup(&racine[i])) continue;
            const int8_t e1 = Echec1, e2 = Echec2;
            const uint8_t epApres = CaseEnPassant;
            const int32_t special = CodeSpecialRacine(racine[i]);
            // Beyond depth 0 the moves after the first need only show whether they beat alpha. The
            // test is on cherche, not i, since JoueCoup may refuse entry 0.
            if (cherche && d > 0) beta = alpha + 1;
            cherche = true;
            RootLine[1] = 0;
            SuitVariante(i);
            int32_t score;
            if (CompteRepetitions() < 2 && NombrePieces[0] + NombrePieces[1] > 0) {
                score = RechercheMatRacine(racine[i].from * 2, racine[i].to * 2, special, alpha, beta, d - 1);
            } else {
                racine[i].flags |= COUP_NULLE;
                score = Contempt;
            }
            // After a stop the score comes from an unfinished search, so it must not reach the
            // ordering or the saved lines.
            if (!ArretRecherche) {
                // The floor of -32767 ranks a searched move above the -32768 of one without a
                // score.
                ScoresRacine[i] = static_cast<int16_t>(std::clamp(score, -32767, 32767));
                SauveVariante(i);
            }
            const bool meilleurLigne = score > meilleur && !ArretRecherche;
            if (meilleurLigne) {
                meilleur = score;
                alpha = std::max(alpha, score);
                LigneDuCoup(racine[i]);
                hiscore = MeilleurScore = score;
                if (score >= beta) {
                    if (score > 9000) mat = score;
                    Echec1 = e1;
                    Echec2 = e2;
                    CaseEnPassant = epApres;
                    alpha = score;
                    beta = mat ? 10000 : 9000;
                }
                if (meilleur > 9000) {
                    mat = meilleur;
                    // 9997 at depth 2 sums to 9999 and ends the search; at depth 0 it sums to
                    // 9997, and the remaining moves may still give 9999.
                    if (mat + d >= 9999) {
                        // A mate, once found, is never deepened.
                        fin = true;
                    }
                }
            }

            // 5. Take back and place the move by its score; the host reads
            // the new line from the root position.
            DejoueCoup(&racine[i]);
            if (meilleurLigne) EngineHookProgress();
            // The take-back comes first because it needs the move at index i, which Place may
            // shift.
            if (!fin) Place(racine, i);
        }

        // 6. No root move at all.
        if (nombre == 0) {
            // enEchec was taken on the root position before the loop; it tells mate from
            // stalemate.
            CoupChoisi[0] = CoupVide;
            meilleur = hiscore = enEchec ? -9999 : Contempt;
            break;
        }
    }
    MeilleurScore = meilleur;

    // 7. End.
    CoupAttendu = CoupVide;
    ControleTemps(1);
}

} // namespace

int ChercheMat(int n) {
    if (n < 1) return 0;
    if (n > MAT_AB_MAX) {
        char texte[96];
        std::snprintf(texte, sizeof texte, "Mate search: %d moves is beyond the %d this search can hold.", n, MAT_AB_MAX);
        EngineHookMessage(texte);
        return 0;
    }
    ChercheMatAB(n);
    CoupAttendu = CoupVide;
    // Written even when no mate was found, so the caller must go by the return value.
    ListeCoups[BornesCoups[1]] = CoupChoisi[0];
    // Integer division turns 9999 into one move, 9997 into two and 9995 into three.
    return MeilleurScore > 9000 ? (10000 - MeilleurScore) / 2 + 1 : 0;
}
