/*
 * Picks a root move from the opening book at random. CandidatsLivre generates the moves of ply 0,
 * sorts them by the men left in place and looks each resulting position up in the tree or a
 * position book. PoidsCandidats turns the classes found into weights, and CoupDuLivre draws one
 * and moves it to the front of the root list. All three steps lean on ListeCoups and
 * BornesCoups[0..1], which the first one fills and reorders.
 */
#include "motlib/etatpartie.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/livre.h"
#include "motlib/moteur.h"
#include "motlib/trace.h"

#include <utility>

std::vector<CandidatLivre> CandidatsLivre() {
    std::vector<CandidatLivre> candidats;
    // Put back by hand after each undo, so that every root move is tried from the same en passant
    // state.
    const uint8_t ep = CaseEnPassant;
    CalculeEchecs(Trait);
    GenereCoups(0);
    const int debut = BornesCoups[0], fin = BornesCoups[1], n = fin - debut;
    if (n <= 0) return candidats;

    // 1. Men in place after each root move; the list sorted by that count.
    std::vector<int> compte(n, 0);
    for (int i = 0; i < n; ++i) {
        Coup c = ListeCoups[debut + i];
        // A refused move keeps count 0, sorts last and gets no book file.
        if (!JoueCoup(&c)) continue;
        compte[i] = PiecesEnPlace();
        DejoueCoup(&c);
        CaseEnPassant = ep;
    }
    // Moves and counts swap together, so index i means the same move in both.
    for (bool echange = true; echange;) {
        echange = false;
        for (int i = 0; i + 1 < n; ++i)
            if (compte[i + 1] > compte[i]) {
                std::swap(compte[i], compte[i + 1]);
                std::swap(ListeCoups[debut + i], ListeCoups[debut + i + 1]);
                echange = true;
            }
    }
    LigneCourante = -1;

    // 2. The tree first; the position books in the first pass only under
    // policy 1, else in a second pass when the tree gave nothing.
    const int cote = 1 - Trait;
    for (int passe = 1; passe <= 2 && candidats.empty(); ++passe) {
        if (passe == 2 && PolitiqueLivre == 1) break;
        for (int g = 0; g < n;) {
            int h = g;
            while (h < n && compte[h] == compte[g]) ++h;
            // One file serves a whole run of equal counts: 30, 30, 29 opens two. If it does not
            // open, the run is skipped, tree included.
            FILE* f = compte[g] >= 1 ? OuvreFichierLivre(NomFichierLivre(compte[g], cote).c_str()) : nullptr;
            for (int i = g; f && i < h; ++i) {
                Coup c = ListeCoups[debut + i];
                if (!JoueCoup(&c)) continue;
                bool trouve = false;
                if (i == 0 || LigneCourante >= 0 || DemiCoupCourant == 0) trouve = SuitLigne() != 0;
                if (!trouve && (passe == 2 || PolitiqueLivre == 1)) trouve = ChercheLivre(f);
                // The bound covers the copy written past the root moves at index fin + size.
                if (trouve && ClasseLivre != 3 && CompteRepetitions() == 0 && fin + candidats.size() < LISTE_COUPS_MAX) {
                    ListeCoups[fin + candidats.size()] = ListeCoups[debut + i];
                    candidats.push_back({ListeCoups[debut + i], ClasseLivre});
                }
                DejoueCoup(&c);
                CaseEnPassant = ep;
            }
            if (f) std::fclose(f);
            g = h;
        }
    }
    CaseEnPassant = ep;
    return candidats;
}

// Policy 1 with one candidate of each class 0, 1 and 2 gives 20, 100 and 1. Outside policies 1 and
// 2, just the best class present counts, in the order 1, 0, 2.
std::vector<int> PoidsCandidats(const std::vector<CandidatLivre>& candidats, int politique) {
    int nombre[4] = {0, 0, 0, 0};
    for (const auto& c : candidats) ++nombre[c.classe & 3];
    const int meilleure = nombre[1] ? 1 : nombre[0] ? 0 : 2;
    std::vector<int> poids;
    for (const auto& c : candidats) {
        int w;
        if (politique == 1)
            w = c.classe == 0 ? 10 * (nombre[2] + 1) : c.classe == 1 ? 25 * (nombre[2] + 1) * (nombre[0] + 1) : 1;
        else if (politique == 2)
            w = 1;
        else
            w = c.classe == meilleure ? 1 : 0;
        poids.push_back(w);
    }
    return poids;
}

int CoupDuLivre() {
    TraceBanniere("motlib/OPENING", 401);
    const std::vector<CandidatLivre> candidats = CandidatsLivre();
    if (candidats.empty()) return 0;
    const std::vector<int> poids = PoidsCandidats(candidats, PolitiqueLivre);
    long total = 0;
    for (int w : poids) total += w;
    // Also keeps the modulo below from dividing by zero.
    if (total <= 0) return 0;
    // With weights 20, 100, 1 and a draw of 50, the first fails and leaves 30, so the second is
    // taken.
    long reste = HasardLivre.next() % total;
    for (size_t k = 0; k < candidats.size(); ++k) {
        if (poids[k] > reste) {
            // Swapped to the front, so the root list keeps every move.
            for (int i = BornesCoups[0]; i < BornesCoups[1]; ++i)
                if (MemeCoup(ListeCoups[i], candidats[k].coup)) {
                    std::swap(ListeCoups[i], ListeCoups[BornesCoups[0]]);
                    break;
                }
            return 1;
        }
        reste -= poids[k];
    }
    return 0;
}
