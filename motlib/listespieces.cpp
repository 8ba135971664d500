#include "motlib/listespieces.h"

#include "motlib/coefficients.h"
#include "motlib/moteur.h"

#include <bit>
#include <cstring>

uint8_t ListePieces[2][16];
uint8_t NombrePieces[2];
uint8_t IndicePiece[120];

namespace {

void ListeEchiquier() {
    std::memset(ListePieces, 0, sizeof ListePieces);
    uint8_t nombre[2] = {0, 0};
    // A rank's eight squares at a time: most are empty. The high bit of each
    // byte of `occupied` says that its square holds something.
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
    for (int rank = 20; rank <= 90; rank += 10) {
        uint64_t squares;
        std::memcpy(&squares, &Echiquier[rank + 1], sizeof squares);
        uint64_t occupied = (((squares & kLow) + kLow) | squares) & kHigh;
        while (occupied) {
            const int sq = rank + 1 + std::countr_zero(occupied) / 8;
            occupied &= occupied - 1;
            const uint8_t p = Echiquier[sq];
            if (p == HORS) continue;
            const int side = CouleurPiece(p);
            int slot = 0;
            if (TypePiece(p) != ROI) {
                if (nombre[side] >= 15) continue; // refused by VerifiePosition
                slot = ++nombre[side];
            }
            ListePieces[side][slot] = static_cast<uint8_t>(sq);
            IndicePiece[sq] = static_cast<uint8_t>(slot);
        }
    }
    NombrePieces[0] = nombre[0];
    NombrePieces[1] = nombre[1];
}

// The standard start, rank 1 to rank 8.
constexpr uint8_t kDepart[8][8] = {
    {TOUR, CAVALIER, FOU, DAME, ROI, FOU, CAVALIER, TOUR},
    {PION, PION, PION, PION, PION, PION, PION, PION},
    {},
    {},
    {},
    {},
    {PION | NOIR, PION | NOIR, PION | NOIR, PION | NOIR, PION | NOIR, PION | NOIR, PION | NOIR, PION | NOIR},
    {TOUR | NOIR, CAVALIER | NOIR, FOU | NOIR, DAME | NOIR, ROI | NOIR, FOU | NOIR, CAVALIER | NOIR, TOUR | NOIR},
};

// The ranks that hold the men of the standard start.
constexpr int kRangsOccupes[4] = {0, 1, 6, 7};

// The lists of the standard start once worked out: most boards listed are a
// game's first. The men's indices are kept by rank, as the board holds them.
struct ListesDepart {
    bool pretes = false;
    uint8_t liste[2][16];
    uint8_t nombre[2];
    uint8_t indices[4][8];
} depart;

} // namespace

void InitListesPieces() {
    for (int r = 0; r < 8; ++r)
        if (std::memcmp(&Echiquier[21 + 10 * r], kDepart[r], 8) != 0) return ListeEchiquier();
    if (!depart.pretes) {
        ListeEchiquier();
        std::memcpy(depart.liste, ListePieces, sizeof depart.liste);
        std::memcpy(depart.nombre, NombrePieces, sizeof depart.nombre);
        for (int k = 0; k < 4; ++k) std::memcpy(depart.indices[k], &IndicePiece[21 + 10 * kRangsOccupes[k]], 8);
        depart.pretes = true;
        return;
    }
    std::memcpy(ListePieces, depart.liste, sizeof ListePieces);
    std::memcpy(NombrePieces, depart.nombre, sizeof NombrePieces);
    for (int k = 0; k < 4; ++k) std::memcpy(&IndicePiece[21 + 10 * kRangsOccupes[k]], depart.indices[k], 8);
}

void RetirePieceListe(int side, int square) {
    int slot = IndicePiece[square];
    int last = NombrePieces[side];
    uint8_t moved = ListePieces[side][last];
    ListePieces[side][slot] = moved;
    IndicePiece[moved] = static_cast<uint8_t>(slot);
    NombrePieces[side] = static_cast<uint8_t>(last - 1);
}

void AjoutePieceListe(int side, int square) {
    int slot = ++NombrePieces[side];
    ListePieces[side][slot] = static_cast<uint8_t>(square);
    IndicePiece[square] = static_cast<uint8_t>(slot);
}
