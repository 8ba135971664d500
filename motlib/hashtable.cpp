#include "motlib/hashtable.h"

#include "motlib/enginehooks.h"
#include "motlib/hashkeys.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/pawnhash.h"
#include "motlib/recherche.h"
#include "motlib/trace.h"
#include "motlib/transposition.h"

#include <algorithm>
#include <memory>
#include <new>

EntreeHash* TableHash = nullptr;
bool TableARefaire = false;
int32_t TailleHash = -1;
int64_t NombreEntreesHash = 0;
int64_t HashHomeCount = 0;
uint32_t HashMask = 0;

namespace {
// Entries built or cleared between two polls of the host (2 MB).
constexpr int64_t kTranche = int64_t{1} << 17;
} // namespace

int TailleEntreeHash() { return static_cast<int>(sizeof(EntreeHash)); }

int64_t HashHomeIndex(uint32_t indexKey) {
    int64_t i = indexKey & HashMask;
    if (i >= HashHomeCount) i -= HashHomeCount;
    return i;
}

void DimensionneHash() {
    // Sizes in 64 bits: a large request must neither wrap nor exceed the cap.
    TailleHash = std::clamp<int32_t>(TailleHash, 1, kTailleHashMax);
    NombreEntreesHash = static_cast<int64_t>(TailleHash) * kEntriesPerUnit;
    HashHomeCount = NombreEntreesHash - 16;
    uint64_t mask = 1;
    while (static_cast<int64_t>(mask) < HashHomeCount + 1) mask <<= 1;
    HashMask = static_cast<uint32_t>(mask - 1);
}

int32_t AlloueHash() {
    TraceBanniere("motlib/hash386", 215);
    PionsHashUtilise = 1;
    LibereHash();
    DimensionneHash();
    TableHash = new (std::nothrow) EntreeHash[static_cast<size_t>(NombreEntreesHash)];
    TableARefaire = false;
    if (!TableHash) {
        EngineHookMessage(" No Hash Table : not enough memory");
        HashPresente = 0;
    } else {
        HashPresente = 1;
    }
    GenereCles();
    return TableHash ? TailleHash : -1;
}

void LibereHash() {
    delete[] TableHash;
    TableHash = nullptr;
}

namespace {

bool irreversible(const Coup& c) {
    return (c.flags & (COUP_EP | COUP_PRISE | COUP_PROMOTION | COUP_ROQUE)) || TypePiece(Echiquier[c.to]) == PION;
}

}  // namespace

int PrepareHash() {
    // 1. The pawn table and 2. the transposition table start empty.
    if (PionsHashUtilise) VidePionsHash();
    // A large table takes many milliseconds to clear: the host is polled
    // between slices so that its windows stay served.
    // Memory that held another search's nodes gets whole entries again.
    if (HashPresente && TableHash)
        for (int64_t start = 0; start < NombreEntreesHash; start += kTranche) {
            const int64_t end = std::min(NombreEntreesHash, start + kTranche);
            if (TableARefaire) {
                std::uninitialized_default_construct(TableHash + start, TableHash + end);
            } else {
                for (int64_t i = start; i < end; ++i) {
                    TableHash[i].checkKey = TableHash[i].indexKey = 0;
                    TableHash[i].depth = kHashEmpty;
                }
            }
            if (end < NombreEntreesHash && PollCallback) PollCallback(0);
        }
    TableARefaire = false;
    // 3. Back to the position after the last irreversible move.
    const int16_t entry = DemiCoupCourant;
    while (DemiCoupCourant >= 0 && !irreversible(Historique[DemiCoupCourant])) {
        Coup c = Historique[DemiCoupCourant];
        DejoueCoup(&c);
    }
    // 4. Each position from there on is marked on the path.
    CalculeCles();
    for (;;) {
        ProbeRootHash();
        if (DemiCoupCourant >= entry) break;
        Coup c = Historique[DemiCoupCourant + 1];
        JoueCoup(&c);
        CalculeCles();
    }
    return 0;
}
