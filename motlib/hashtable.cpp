#include "motlib/hashtable.h"

#include "motlib/appelhote.h"
#include "motlib/enginehooks.h"
#include "motlib/hashkeys.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/pawnhash.h"
#include "motlib/recherche.h"
#include "motlib/trace.h"
#include "motlib/transposition.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include <sys/mman.h>

EntreeHash* TableHash = nullptr;
bool TableARefaire = false;
int32_t TailleHash = -1;
int64_t NombreEntreesHash = 0;
int64_t HashHomeCount = 0;
uint32_t HashMask = 0;

namespace {

// One bit per 4 KB page of the table that a search wrote since it was last emptied.
constexpr int kEntriesPerPage = 256;
std::vector<uint64_t> PagesEcrites;
size_t OctetsTable = 0;
// Bytes from the table's start whose memory the system has handed out.
size_t OctetsPrets = 0;
// Bytes made ready or emptied at a time (2 MB, one large page).
constexpr size_t kTranche = size_t{1} << 21;
constexpr size_t kPagesParTranche = kTranche / (kEntriesPerPage * sizeof(EntreeHash));

// Zeroed memory straight from the system, in large pages where it has them:
// the probes land anywhere in the table, and small pages cost a TLB miss each.
EntreeHash* AlloueTable(size_t octets) {
    void* p = mmap(nullptr, octets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    return static_cast<EntreeHash*>(p);
}

// Has the system hand out the next slice, as a write would, without changing
// what it holds: the search that writes it later waits for no fault.
void PrepareTranche() {
    auto* octets = reinterpret_cast<unsigned char*>(TableHash) + OctetsPrets;
    const size_t n = std::min(kTranche, OctetsTable - OctetsPrets);
    // Large pages only as the slices hand them out: a few entries written
    // before, such as the game's positions, take one small page each.
    madvise(octets, n, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    if (madvise(octets, n, MADV_POPULATE_WRITE) != 0)
#endif
        for (size_t k = 0; k < n; k += 4096) {
            volatile unsigned char* c = octets + k;
            *c = *c;
        }
    OctetsPrets += n;
}

}  // namespace

bool TableHashPrete() { return !TableHash || OctetsPrets >= OctetsTable; }

bool AvanceTableHash(int64_t budgetUs) {
    const int64_t debut = HorlogeAppels();
    while (!TableHashPrete()) {
        PrepareTranche();
        if (HorlogeAppels() - debut >= budgetUs) break;
    }
    return TableHashPrete();
}

void AcheveTableHash() {
    while (!TableHashPrete()) {
        PrepareTranche();
        AppelleHoteSiAttente(kAppelTable);
    }
}

void MarqueHashEcrite(const EntreeHash* e) {
    const size_t page = static_cast<size_t>(e - TableHash) / kEntriesPerPage;
    PagesEcrites[page >> 6] |= uint64_t{1} << (page & 63);
}

int TailleEntreeHash() { return static_cast<int>(sizeof(EntreeHash)); }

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
    // Zeroed memory is an empty table; its pages are handed out by
    // AvanceTableHash or AcheveTableHash, before a search needs them.
    OctetsTable = static_cast<size_t>(NombreEntreesHash) * sizeof(EntreeHash);
    TableHash = AlloueTable(OctetsTable);
    const size_t pages = static_cast<size_t>((NombreEntreesHash + kEntriesPerPage - 1) / kEntriesPerPage);
    PagesEcrites.assign(TableHash ? (pages + 63) / 64 : 0, 0);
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
    if (TableHash) munmap(TableHash, OctetsTable);
    TableHash = nullptr;
    OctetsPrets = 0;
    PagesEcrites.clear();
    PagesEcrites.shrink_to_fit();
}

namespace {

bool irreversible(const Coup& c) {
    return (c.flags & (COUP_EP | COUP_PRISE | COUP_PROMOTION | COUP_ROQUE)) || TypePiece(Echiquier[c.to]) == PION;
}

}  // namespace

int PrepareHash() {
    // 1. The pawn table and 2. the transposition table start empty.
    if (PionsHashUtilise) VidePionsHash();
    // A large table takes many milliseconds to empty: the host is called
    // between slices so that its windows stay served.
    if (HashPresente && TableHash && TableARefaire) {
        // Memory that held another search's nodes is written over, not given
        // back: the system would hand it out again page by page, a fault each.
        auto* octets = reinterpret_cast<unsigned char*>(TableHash);
        for (size_t start = 0; start < OctetsTable; start += kTranche) {
            std::memset(octets + start, 0, std::min(kTranche, OctetsTable - start));
            AppelleHoteSiAttente(kAppelTable);
        }
        OctetsPrets = OctetsTable;
        std::fill(PagesEcrites.begin(), PagesEcrites.end(), 0);
    } else if (HashPresente && TableHash) {
        size_t videes = 0;
        for (size_t w = 0; w < PagesEcrites.size(); ++w) {
            for (uint64_t bits = PagesEcrites[w]; bits; bits &= bits - 1) {
                const int64_t first = static_cast<int64_t>(w * 64 + std::countr_zero(bits)) * kEntriesPerPage;
                const int64_t n = std::min<int64_t>(kEntriesPerPage, NombreEntreesHash - first);
                if (++videes % kPagesParTranche == 0) AppelleHoteSiAttente(kAppelTable);
                std::memset(static_cast<void*>(TableHash + first), 0, static_cast<size_t>(n) * sizeof(EntreeHash));
            }
            PagesEcrites[w] = 0;
        }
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
