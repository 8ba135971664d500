// The engine's book, opening keys, mate finders and hash table as the host
// reaches them.
#include "gamestate/engineresources.h"

#include "gamestate/enginehost.h"
#include "gamestate/hostservices.h"
#include "motlib/cherchemat.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/livre.h"
#include "motlib/moteur.h"
#include "platform/core/lcgrandom.h"
#include "platform/fs/datafilesearch.h"

#include <algorithm>
#include <cstdio>

namespace {

// Book files are data files: found by the data-file search, never in mbox.
FILE* openBookFile(const char* name) {
    std::string path;
    if (!name || !ChercheLeFichier(name, path)) return nullptr;
    return std::fopen(path.c_str(), "rb");
}

// The position book the engine's start looked for in vain, if any.
std::string g_missingPositionBook;

int noteBookError(int code) {
    if (code == 2000) g_missingPositionBook = NomFichierLivre(20, 0);
    return 0;
}

} // namespace

void InitEngineBook() {
    OuvreFichierLivre = openBookFile;
    // The program's one random sequence (novice moves, hints) starts here.
    pm::gameRandom().seedFromTimeOnce();
    g_missingPositionBook.clear();
    EngineHookError = noteBookError;
    InitLivre();
}

std::string MissingBookFile() {
    if (ArbreLivre.empty()) return "book.ope";
    return g_missingPositionBook;
}

void ReportMissingBook() {
    const std::string file = MissingBookFile();
    pm::IDialogHost* d = pm::host().dialogs;
    if (file.empty() || !d) return;
    char text[256];
    std::snprintf(text, sizeof text,
                  pm::localText("The opening book cannot be found (%s): the program plays without it.").c_str(),
                  file.c_str());
    d->messageBox(text, pm::localText("Pellomar II"), pm::MB_OK_ONLY);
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
    PrepareHashTableSoon();
    if (pm::IToolWindows* t = pm::host().tools)
        t->showHashSize(TailleHash > 0 ? static_cast<int>(NombreEntreesHash * TailleEntreeHash() / 1024) : 0);
    ProfondeurIteration = -1;
}
