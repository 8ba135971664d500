#include "motlib/listespieces.h"

#include "motlib/coefficients.h"
#include "motlib/moteur.h"

#include <bit>
#include <cstring>

uint8_t ListePieces[2][16];
uint8_t NombrePieces[2];
uint8_t IndicePiece[120];

void InitListesPieces() {
    std::memset(ListePieces, 0, sizeof ListePieces);
    NombrePieces[0] = NombrePieces[1] = 0;
    // A rank's eight squares at a time: most are empty.
    for (int rank = 20; rank <= 90; rank += 10) {
        uint64_t squares;
        std::memcpy(&squares, &Echiquier[rank + 1], sizeof squares);
        while (squares) {
            const int file = std::countr_zero(squares) / 8;
            squares &= ~(uint64_t{0xFF} << (file * 8));
            const int sq = rank + 1 + file;
            uint8_t p = Echiquier[sq];
            if (p == HORS) continue;
            int side = CouleurPiece(p);
            int slot = 0;
            if (TypePiece(p) != ROI) {
                if (NombrePieces[side] >= 15) continue; // refused by VerifiePosition
                slot = ++NombrePieces[side];
            }
            ListePieces[side][slot] = static_cast<uint8_t>(sq);
            IndicePiece[sq] = static_cast<uint8_t>(slot);
        }
    }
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
