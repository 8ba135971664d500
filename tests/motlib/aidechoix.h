#pragma once
// Shared set-up of the move-selection tests: the engine on a FEN position
// with a small table, no book and no clock, and a node limit that stops the search.
#include "motlib/etatpartie.h"
#include "motlib/hashtable.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "tests/motlib/aidetest.h"

namespace motlibtest {

// Nodes after which the poll stops the search; 0 for no limit.
inline int32_t limiteNoeuds = 0;
inline int ArretAuxNoeuds(int32_t) {
    if (limiteNoeuds && NodeCnt >= limiteNoeuds) ArretRecherche = 1;
    return 0;
}

// The engine on a FEN position with a small table, no book, no clock, no node limit.
inline void Moteur(const std::string& fen) {
    Position(fen);
    HorlogeMoteur = HorlogeSysteme;
    if (TailleHash != 16 || !TableHash) {
        TailleHash = 16;
        AlloueHash();
    }
    UtiliseLivre = 0;
    ModeCadence = 0;
    PollInterval = 1;
    PollCallback = ArretAuxNoeuds;
    limiteNoeuds = 0;
    MarqueScore = -9000; // as the host sets it before every search
    VideSelection();
}

} // namespace motlibtest
