// The engine's book, opening keys, mate finders and hash table as the host
// reaches them.
#include "gamestate/engineresources.h"

#include "gamestate/enginehost.h"
#include "gamestate/hostservices.h"
#include "motlib/cherchemat.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/livre.h"
#include "motlib/moteur.h"
#include "platform/fs/datafilesearch.h"

#include <algorithm>

namespace {

// Book files are data files: found by the data-file search, never in mbox.
FILE* openBookFile(const char* name) {
    std::string path;
    if (!name || !ChercheLeFichier(name, path)) return nullptr;
    return std::fopen(path.c_str(), "rb");
}

} // namespace

void InitEngineBook() {
    OuvreFichierLivre = openBookFile;
    InitLivre();
}

void SetBookFolder(const char* folder) { RepertoireLivre = folder; }
int LoadEcoTable() {
    OuvreFichierLivre = openBookFile;
    return ChargeLivre();
}
int FindEcoRecord() { return ChercheEco(); }
int FindMate(int n, bool proofNumber) { return proofNumber ? ChercheMatPN(n) : ChercheMat(n); }
Coup MateFinderMove() { return ListeCoups[BornesCoups[1]]; }

void SetHashSize(int units) {
    LibereHash();
    TailleHash = std::min(units, kTailleHashMax);
    if (AlloueHash() == -1) {
        LibereHash();
        TailleHash = 1;
        if (AlloueHash() == -1) {
            TailleHash = 0;
            HashPresente = 0;
        }
    }
    if (TailleHash > 0) HashPresente = 1;
    if (pm::IToolWindows* t = pm::host().tools)
        t->showHashSize(TailleHash > 0 ? static_cast<int>(NombreEntreesHash * TailleEntreeHash() / 1024) : 0);
    ProfondeurIteration = -1;
}
