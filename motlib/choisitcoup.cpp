// Move selection: the book, the root list, the root analysis and iterative
// deepening over the root moves with aspiration windows and a time budget.
#include "motlib/appelhote.h"
#include "motlib/budget.h"
#include "motlib/enginehooks.h"
#include "motlib/etatpartie.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/racine.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "motlib/trace.h"

namespace {

// The e.p. square the last move of the history allows, 0 when none.
uint8_t EnPassantDeLHistorique() {
    if (DemiCoupCourant < 0) return CaseEnPassant;
    const Coup& c = Historique[DemiCoupCourant];
    const int d = c.to - c.from;
    if (TypePiece(Echiquier[c.to]) == PION && (d == 20 || d == -20))
        return static_cast<uint8_t>((c.from + c.to) / 2);
    return 0;
}

bool EstExclu(const Coup& c) {
    if (PlyCoupsExclus != DemiCoupCourant + 1) return false;
    for (int k = 0; k < NombreCoupsExclus; ++k)
        if (CoupsExclus[k].from == c.from && CoupsExclus[k].to == c.to &&
            (CoupsExclus[k].flags & COUP_PIECE_MASK) == (c.flags & COUP_PIECE_MASK))
            return true;
    return false;
}

// The move the engine ponders on, made on the board; false when there is none.
bool JoueCoupAttendu() {
    if (CoupAttendu.from == 0) return false;
    CalculeEchecs(Trait);
    GenereCoups(0);
    for (int i = BornesCoups[0]; i < BornesCoups[1]; ++i) {
        Coup m = ListeCoups[i];
        if (m.from != CoupAttendu.from || m.to != CoupAttendu.to) continue;
        if (m.flags & COUP_PROMOTION) m.flags = (m.flags & ~COUP_PIECE_MASK) | (3u << COUP_PIECE_SHIFT);
        if (!JoueCoup(&m)) return false;
        CoupAttendu = m;
        return true;
    }
    return false;
}

// After the selection: the chosen move is made and the clocks charged.
void JoueCoupChoisi(bool livre, int side) {
    CoupAttendu = (CoupChoisi[1].from && !livre) ? CoupChoisi[1] : ReponseDuMeilleur;
    ControleTemps(1);
    if (CoupChoisi[0].from == 0) return;
    Coup m = CoupChoisi[0];
    const bool pion = TypePiece(Echiquier[m.from]) == PION;
    if (!JoueCoup(&m)) return;
    CoupChoisi[0] = m;
    if (m.flags & COUP_ROQUE)
        EngineHookSearchDone(m.from, m.to, 0, 1);
    else if (m.flags & COUP_EP)
        EngineHookSearchDone(0, 0, 1, 0);
    else
        EngineHookSearchDone(m.from, m.to, 0, 0);
    if (pion || (m.flags & (COUP_ROQUE | COUP_PRISE))) DernierIrreversible = DemiCoupCourant;
    DernierCoupMoteur = DemiCoupCourant;
    if (ModeCadence != 0) {
        TempsRestant[side] -= TempsOperateur + TempsEcoule;
        --CoupsRestants[side];
    }
}

} // namespace

int ChoisitCoup(int type) {
    // 1. Sides and clock.
    TraceBanniere("motlib/selectmo", 99);
    // A stop asked before this search is stale; one asked while the tables
    // are prepared (the host is polled then) holds.
    ArretRecherche = 0;
    // An earlier search's nodes are not this one's: a host reading the count
    // when called before the search proper must not see them. The counters
    // of step 8, set early where they are known to start again.
    if (type > 1 || ProfondeurIteration == -1 || TableARefaire) PollMark = NodeCnt = 0;
    // The table is made ready before the clock starts: its memory is no
    // search time, and the plan of an earlier search must not stop it.
    if (!TableHashPrete()) {
        TempsAlloue = TempsSupplementaire = 99999999;
        AcheveTableHash();
    }
    const int sideEntree = Trait;
    if (type == 2 || type >= 4) {
        CouleurMoteur = static_cast<int16_t>(1 - Trait);
        CouleurAppel = CouleurAdverse = Trait;
    } else {
        CouleurAppel = CouleurMoteur = Trait;
        CouleurAdverse = static_cast<int16_t>(1 - Trait);
    }
    ControleTemps(1);

    // 2. A pondered search continues only after a ponder hit.
    if (type == 3) {
        ProfondeurIteration = -1;
    } else if (type == 1 && ProfondeurIteration != -1) {
        const bool hit =
            TempsPondere != 0 && DemiCoupCourant >= 0 && MemeCoup(Historique[DemiCoupCourant], CoupAttendu) &&
            (Historique[DemiCoupCourant].flags & COUP_PIECE_MASK) == (CoupAttendu.flags & COUP_PIECE_MASK);
        if (!hit) {
            TempsPondere = 0;
            ProfondeurIteration = -1;
        }
    }

    // 3. Pondering searches the position after the expected reply.
    const uint8_t epAvantAttendu = CaseEnPassant;
    if (type == 2) {
        TempsPondere = 0;
        ProfondeurIteration = -1;
        if (!JoueCoupAttendu()) {
            CaseEnPassant = epAvantAttendu;
            return 1;
        }
    }
    const uint8_t ep = CaseEnPassant;

    // 4. Root analysis.
    CompteMateriel();
    remplirquarn();
    NoteS0Racine(Trait);
    RootMoveBonus = 0;
    AppelleHoteSiAttente(kAppelRacine);

    // 5. Keys, lines and table for a fresh search (always after the table's
    // memory served another search).
    if (TableARefaire) ProfondeurIteration = -1;
    const bool fresh = ProfondeurIteration == -1;
    if (fresh) {
        CalculeCles();
        VideVariantes();
        PrepareHash();
        ReponseDuMeilleur = CoupVide;
    } else if (CoupChoisi[1].from) {
        CoupAttendu = CoupChoisi[1];
    }

    // 6. Time budget.
    BudgetTemps budget = CalculeBudget(type, sideEntree);

    // 7. The book, which must not answer with an excluded move.
    TempsSupplementaire = 0;
    bool livre = false;
    if (UtiliseLivre && fresh && CoupDuLivre() && !EstExclu(ListeCoups[BornesCoups[0]])) {
        livre = true;
        ArretRecherche = 1;
        CoupChoisi[0] = ListeCoups[BornesCoups[0]];
        CoupChoisi[1] = CoupVide;
        RecherchesHorsLivre = 0;
    } else if (++RecherchesHorsLivre >= 5) {
        UtiliseLivre = 0;
    }
    CaseEnPassant = ep;
    AppelleHoteSiAttente(kAppelLivre);

    // 8-9. Counters and the root list.
    if (fresh || type > 1) {
        PollMark = NodeCnt = 0;
        ScorePrecedent = 0;
        Fenetre = 20;
    }
    bool enEchec = false;
    if (!livre) {
        enEchec = CalculeEchecs(Trait) != 0;
        if (fresh) {
            const uint8_t calcule = EnPassantDeLHistorique();
            if (calcule != CaseEnPassant) {
                EngineHookMessage("incompatibilite prise en passant");
                CaseEnPassant = calcule;
            }
            GenereCoups(0);
            if (type != 2) RetireCoupsExclus(0);
            ScorePrecedent = 0;
            MarqueBasse = -50;
            // An early abort plays the first root move rather than a stale one.
            CoupChoisi[0] = BornesCoups[1] > BornesCoups[0] ? ListeCoups[BornesCoups[0]] : CoupVide;
            CoupChoisi[1] = CoupVide;
        }
        MeilleurScore = 0;
    }

    // 10. A continued search under the clock adapts the budget to its score.
    if (!fresh && type == 1)
        TempsSupplementaire =
            ExtensionReprise(budget, hiscore, ScorePrecedent, Fenetre, MarqueBasse, TempsPondere);
    if (budget.alloue < 5) budget.alloue = 5;
    if (TempsSupplementaire < 0) TempsSupplementaire = 0;
    TempsAlloue = budget.alloue;
    if (!fresh) EngineHookProgress();

    // 11-12. Iterations.
    MeilleurScore = -32768;
    if (fresh) ProfondeurMat = 0;
    if (!livre) {
        InitRecherche(0);
        AppelleHoteSiAttente(kAppelRacine);
        Iterations(type, budget, enEchec, fresh);
    }

    // 13. Pondering and analysis leave the board as they found it.
    if (type == 2) {
        ControleTemps(0);
        TempsPondere = TempsEcoule;
        if (ProfondeurIteration != -1) --ProfondeurIteration;
        DejoueCoup(&CoupAttendu);
        CaseEnPassant = epAvantAttendu;
        return 0;
    }
    if (type == 3) {
        ControleTemps(0);
        return 0;
    }

    // 14. The move is played.
    JoueCoupChoisi(livre, sideEntree);
    ProfondeurIteration = -1;
    return 0;
}
