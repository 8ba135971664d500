// The proof-number mate finder: a tree of nodes built in the memory of the
// transposition table, expanded at its most proving frontier node until the
// root is proven (a mate) or disproven.
#include "motlib/cherchemat.h"

#include "motlib/appelhote.h"
#include "motlib/enginehooks.h"
#include "motlib/etatpartie.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

namespace {

constexpr int kChemin = 256;

// The nodes live in the transposition table's memory, taken as they are
// needed: a large table is never touched all at once.
NoeudPN* pool = nullptr;  // ReserveNoeuds; index 0 is "no node"
uint32_t NoeudsPris;      // nodes handed out so far, index 0 included
uint32_t NoeudsMax;       // nodes the memory holds, less the last one
uint32_t NoeudsLibres;    // head of the free list, 0 when empty
uint32_t CheminPN[kChemin];
uint32_t CheminElagage[kChemin];
Coup meilleurRacine;

NoeudPN& N(uint32_t i) { return pool[i]; }

void Terminal(NoeudPN& n, int depth) {
    // The attacker (odd depths) has failed; the defender has reached its goal.
    if (depth & 1) {
        n.Preuve = PN_INFINI;
        n.Refutation = 0;
    } else {
        n.Preuve = 0;
        n.Refutation = PN_INFINI;
    }
}

uint32_t NouveauNoeud(const Coup& m) {
    uint32_t i = NoeudsLibres;
    if (i != 0) {
        NoeudsLibres = N(i).enfant;
    } else if (NoeudsPris < NoeudsMax) {
        i = NoeudsPris++;
        new (&pool[i]) NoeudPN{};
    } else {
        return 0;
    }
    N(i) = NoeudPN{0, 0, m, 1, 1, 0};
    ++NodeCnt;
    return i;
}

// Returns a node's whole subtree to the pool.
void RendSousArbre(uint32_t i) {
    std::vector<uint32_t> pile = {i};
    while (!pile.empty()) {
        const uint32_t k = pile.back();
        pile.pop_back();
        for (uint32_t c = N(k).enfant; c; c = N(c).suivant) pile.push_back(c);
        N(k).enfant = NoeudsLibres;
        N(k).suivant = 0;
        NoeudsLibres = k;
    }
}

void RendEnfants(uint32_t i) {
    for (uint32_t c = N(i).enfant; c;) {
        const uint32_t s = N(c).suivant;
        RendSousArbre(c);
        c = s;
    }
    N(i).enfant = 0;
}

void Detache(uint32_t parent, uint32_t i) {
    uint32_t* lien = &N(parent).enfant;
    while (*lien && *lien != i) lien = &N(*lien).suivant;
    if (*lien) *lien = N(i).suivant;
    N(i).suivant = 0;
}

// Numbers of a node from its children; true when the node is out of step
// (disproven while it still could be refuted), which ends the search.
bool Recalcule(uint32_t i, bool racine) {
    NoeudPN& n = N(i);
    uint32_t plusPetit = PN_INFINI, somme = 0, meilleur = 0;
    int hauteur = 0;
    for (uint32_t c = n.enfant; c; c = N(c).suivant) {
        if (N(c).Refutation < plusPetit) {
            plusPetit = N(c).Refutation;
            meilleur = c;
        }
        somme = std::min<uint32_t>(somme + N(c).Preuve, PN_INFINI);
        hauteur = std::max<int>(hauteur, N(c).Hauteur);
    }
    if (racine && meilleur) meilleurRacine = N(meilleur).coup;
    n.Preuve = static_cast<uint16_t>(plusPetit);
    n.Refutation = static_cast<uint16_t>(somme);
    n.Hauteur = static_cast<uint8_t>(std::min(hauteur + 1, 255));
    if (somme == 0) n.Preuve = PN_INFINI;
    if (plusPetit == 0) n.Refutation = PN_INFINI;
    return n.Preuve == PN_INFINI && n.Refutation != 0;
}

// Numbers of a node whose move has just been made.
void EvalueNoeud(NoeudPN& n, int depth, int limite) {
    GenereCoups(1);
    n.Hauteur = 0;
    const int coups = BornesCoups[2] - BornesCoups[1];
    if (coups == 0) {
        if (Echec1 || Echec2) {
            n.Preuve = PN_INFINI;
            n.Refutation = 0;
        } else {
            Terminal(n, depth);
        }
        return;
    }
    if (CompteRepetitions() != 0 || depth > limite) {
        Terminal(n, depth);
        return;
    }
    n.Preuve = 1;
    n.Refutation = static_cast<uint16_t>(std::min<int>(coups, PN_INFINI - 1));
}

// Pool exhausted: gives up the most hopeless line, away from the current
// path. False when nothing can be given up.
bool Elague(uint32_t racine, int longueurChemin) {
    int n = 0;
    uint32_t i = racine;
    CheminElagage[n++] = i;
    while (N(i).enfant) {
        uint32_t choisi = 0;
        for (uint32_t c = N(i).enfant; c; c = N(c).suivant) {
            if (N(c).Refutation >= PN_INFINI) continue;
            if (!choisi || N(c).Refutation > N(choisi).Refutation ||
                (N(c).Refutation == N(choisi).Refutation && N(c).Hauteur >= N(choisi).Hauteur))
                choisi = c;
        }
        if (!choisi || n >= kChemin) return false;
        i = choisi;
        CheminElagage[n++] = i;
    }
    // A node of the current path is being worked on: it cannot be given up.
    for (int k = 0; k < longueurChemin; ++k)
        if (CheminPN[k] == i) return false;
    const int depth = n;
    Terminal(N(i), depth);
    for (int k = n - 2; k >= 0; --k) Recalcule(CheminElagage[k], k == 0);
    if (N(racine).Preuve == PN_INFINI) return false;
    if ((depth & 1) == 0 && n >= 2) {
        Detache(CheminElagage[n - 2], i);
        RendSousArbre(i);
    }
    return true;
}

int RecherchePN(int limite) {
    // 1. Clock and the root.
    NodeCnt = 0;
    TempsAlloue = TempsSupplementaire = 99999;
    ControleTemps(1);
    ProfondeurIteration = 2;
    const uint32_t racine = NouveauNoeud(CoupVide);
    if (!racine) return -1;
    CalculeEchecs(Trait);
    EvalueNoeud(N(racine), 1, limite);
    ArretRecherche = 0;
    meilleurRacine = CoupVide;

    // 2. Proving loop.
    while (N(racine).Preuve != 0 && N(racine).Preuve != PN_INFINI && !ArretRecherche) {
        // 2.1 Down to the most proving frontier node.
        CalculeEchecs(Trait);
        int longueur = 0;
        uint32_t i = racine;
        CheminPN[longueur++] = i;
        while (N(i).enfant && longueur < kChemin) {
            uint32_t choisi = N(i).enfant;
            for (uint32_t c = N(choisi).suivant; c; c = N(c).suivant)
                if (N(c).Refutation < N(choisi).Refutation ||
                    (N(c).Refutation == N(choisi).Refutation && N(c).Hauteur < N(choisi).Hauteur))
                    choisi = c;
            JoueCoup(&N(choisi).coup);
            i = choisi;
            CheminPN[longueur++] = i;
        }
        const int depth = longueur;

        // 2.2 The host sees the line.
        if (HoteEnAttente()) {
            int k = 1;
            for (; k < longueur && k < PLIS_RECHERCHE; ++k) {
                CurrentLineFrom[k] = N(CheminPN[k]).coup.from * 2;
                CurrentLineTo[k] = N(CheminPN[k]).coup.to * 2;
            }
            if (k <= PLIS_RECHERCHE) CurrentLineFrom[k] = CurrentLineTo[k] = 0xF0;
            CurrentLinePly2 = std::min(2 * longueur - 2, 70);
            AppelleHote(kAppelMat);
        }

        // 2.3-2.5 Terminal, or expansion with the pool's limits.
        GenereCoups(0);
        N(i).Hauteur = 0;
        const int debut = BornesCoups[0], fin = BornesCoups[1];
        const bool echec = Echec1 || Echec2;
        if (CompteRepetitions() != 0 || depth > limite || (fin == debut && !echec)) {
            Terminal(N(i), depth);
        } else if (fin == debut) {
            N(i).Preuve = PN_INFINI;
            N(i).Refutation = 0;
        } else {
            const std::vector<Coup> coups(ListeCoups + debut, ListeCoups + fin);
            uint32_t dernier = 0;
            for (const Coup& m : coups) {
                uint32_t c = NouveauNoeud(m);
                while (!c && Elague(racine, longueur)) c = NouveauNoeud(m);
                if (!c) {
                    for (int k = longueur - 1; k >= 1; --k) DejoueCoup(&N(CheminPN[k]).coup);
                    ControleTemps(0);
                    return -1;
                }
                if (dernier) N(dernier).suivant = c;
                else N(i).enfant = c;
                dernier = c;
                JoueCoup(&N(c).coup);
                EvalueNoeud(N(c), depth + 1, limite);
                DejoueCoup(&N(c).coup);
                if (N(c).Refutation == 0) break;
            }
        }

        // 2.6 Numbers back up the path, each move taken back on the way.
        bool abandon = false;
        for (int k = longueur - 1; k >= 0; --k) {
            const uint32_t n = CheminPN[k];
            if (N(n).enfant && Recalcule(n, k == 0)) abandon = true;
            bool refute = false;
            if (N(n).Preuve == 0 || N(n).Refutation == 0) {
                RendEnfants(n);
                // A refuted move of the parent goes, unless it is the parent's only move.
                refute = N(n).Preuve == 0 && k > 0 && (N(CheminPN[k - 1]).enfant != n || N(n).suivant != 0);
            }
            if (k > 0) DejoueCoup(&N(n).coup);
            if (refute) {
                Detache(CheminPN[k - 1], n);
                RendSousArbre(n);
            }
        }
        if (abandon) N(racine).Preuve = N(racine).Refutation = PN_INFINI;
    }

    // 3. Result.
    ControleTemps(0);
    if (N(racine).Preuve == 0 && meilleurRacine.from) {
        ListeCoups[BornesCoups[1]] = meilleurRacine;
        return N(racine).Hauteur / 2 + 1;
    }
    // The tree is not walked back into the pool: the pool goes as a whole.
    return 0;
}

} // namespace

int ChercheMatPN(int n) {
    if (n < 1) return 0;
    if (n > MAT_PN_MAX || DemiCoupCourant + 2 * n + 2 >= HISTORIQUE_MAX) {
        char texte[96];
        std::snprintf(texte, sizeof texte, "Mate search: %d moves is beyond what this search can hold.", n);
        EngineHookMessage(texte);
        return 0;
    }
    const int64_t nombre = TableHash && HashPresente
                               ? std::min<int64_t>(NombreEntreesHash * int64_t{sizeof(EntreeHash)} / int64_t{sizeof(NoeudPN)},
                                                   0xFFFFFFF0LL)
                               : 0;
    if (nombre < 3) return 0;
    // A stop asked while the table is made ready holds; no earlier plan stops it.
    ArretRecherche = 0;
    NodeCnt = 0;
    TempsAlloue = TempsSupplementaire = 99999;
    AcheveTableHash();
    if (ArretRecherche) return 0;
    TableARefaire = true;
    pool = reinterpret_cast<NoeudPN*>(TableHash);
    new (&pool[0]) NoeudPN{};
    NoeudsPris = 1;
    NoeudsMax = static_cast<uint32_t>(nombre - 1);
    NoeudsLibres = 0;
    PollMark = 0;
    CoupAttendu = CoupVide;
    const uint8_t ep = CaseEnPassant;
    const int r = RecherchePN(2 * n - 1);
    CaseEnPassant = ep;
    CalculeEchecs(Trait);
    pool = nullptr;
    return r;
}
