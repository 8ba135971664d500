#include "motlib/hashkeys.h"
#include "motlib/jouecoup.h"
#include "motlib/livre.h"
#include "motlib/moteur.h"
#include "motlib/trace.h"

int ChercheEco() {
    TraceBanniere("motlib/OPENING", 783);
    if (NombreEco < 0) return -1;
    // The latest position of the game that has a name; the position before
    // the first move is never looked up.
    std::vector<Coup> repris;
    int trouve = -1;
    while (DemiCoupCourant >= 0) {
        PositionLivre cle;
        ClePosition(&cle, 0);
        for (int i = 0; i < NombreEco && trouve < 0; ++i)
            if (ComparePositionLivre(TableEco[i], cle) == 0) trouve = i;
        if (trouve >= 0 || DemiCoupCourant == 0) break;
        Coup c = Historique[DemiCoupCourant];
        DejoueCoup(&c);
        repris.push_back(c);
    }
    for (auto it = repris.rbegin(); it != repris.rend(); ++it) JoueCoup(&*it);
    CalculeCles();
    return trouve;
}
