/*
 * Packs the men on the engine board into a fixed-layout key and looks that key up in a sorted file
 * of such keys. Side to move, castling rights and en-passant square are not in the key; the side
 * and the count of men at home select the file name instead. Building the key and comparing two
 * keys must keep the layout and order the files were written with, or the binary search goes
 * astray. A match leaves its class in ClasseLivre.
 */
#include "motlib/positionlivre.h"

#include "motlib/livre.h"
#include "motlib/moteur.h"

#include <cstring>

uint8_t ClasseLivre;

namespace {

const uint8_t RangeeInitiale[8] = {TOUR, CAVALIER, FOU, DAME, ROI, FOU, CAVALIER, TOUR};

// Only sets bits, so the field must be zero beforehand. Fields may cross bytes: six bits from 76
// fill bits 4-7 of byte 9 and bits 0-1 of byte 10.
void MetBits(PositionLivre* r, int first, int width, unsigned value) {
    for (int k = 0; k < width; ++k)
        if (value & (1u << k)) r->octets[(first + k) >> 3] |= static_cast<uint8_t>(1u << ((first + k) & 7));
}

unsigned LitBits(const PositionLivre* r, int first, int width) {
    unsigned v = 0;
    for (int k = 0; k < width; ++k)
        if (r->octets[(first + k) >> 3] & (1u << ((first + k) & 7))) v |= 1u << k;
    return v;
}

// Overwrites a field with a value.
void EcritChamp(PositionLivre* r, int first, int width, unsigned value) {
    for (int k = 0; k < width; ++k) r->octets[(first + k) >> 3] &= static_cast<uint8_t>(~(1u << ((first + k) & 7)));
    MetBits(r, first, width, value);
}

} // namespace

// The starting position gives 32; after a single pawn move it gives 31.
int PiecesEnPlace() {
    int n = 0;
    for (int f = 0; f < 8; ++f) {
        n += Echiquier[Case(f, 1)] == PION;
        n += Echiquier[Case(f, 6)] == (PION | NOIR);
        n += Echiquier[Case(f, 0)] == RangeeInitiale[f];
        n += Echiquier[Case(f, 7)] == (RangeeInitiale[f] | NOIR);
    }
    return n;
}

// Bits 0-47 mark pawn squares, 48-63 pawn colours in scan order, 64-87 rooks, 88-111 knights,
// 112-131 bishops, 132-143 queens and 144-155 kings, with white's field before black's.
void ClePosition(PositionLivre* r, int classe) {
    std::memset(r->octets, 0, sizeof r->octets);
    int pions = 0;
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const uint8_t p = Echiquier[Case(file, rank)];
            if (p == VIDE || p == HORS) continue;
            const unsigned q = static_cast<unsigned>(8 * rank + file);
            const int noir = CouleurPiece(p);
            switch (TypePiece(p)) {
            case PION:
                // Pawns need only ranks 2 to 7, hence the 8 taken off: e2 has q = 12 and sets bit
                // 4.
                if (rank >= 1 && rank <= 6) MetBits(r, static_cast<int>(q) - 8, 1, 1);
                // The limit of 16 keeps colour bits from running into the rook fields at bit 64.
                if (pions < 16) MetBits(r, 48 + pions++, 1, static_cast<unsigned>(noir));
                break;
            case TOUR: {
                const int first = noir ? 76 : 64;
                if (LitBits(r, first, 6) == 0) EcritChamp(r, first, 6, q);
                else EcritChamp(r, first + 6, 6, q);
                break;
            }
            // Knights on b1 and g1 (q 1 and 6) fill bits 88-93 and 94-99.
            case CAVALIER: {
                const int first = noir ? 100 : 88;
                if (LitBits(r, first, 6) == 0) EcritChamp(r, first, 6, q);
                else EcritChamp(r, first + 6, 6, q);
                break;
            }
            // Each square colour has its own slot, so half the square number is enough and fits
            // five bits: c1 (q = 2) is dark and stores 1 at bit 112, f1 (q = 5) is light and
            // stores 2 at bit 117.
            case FOU: {
                const bool sombre = (q & 1) == ((q >> 3) & 1);
                EcritChamp(r, (noir ? 122 : 112) + (sombre ? 0 : 5), 5, q / 2);
                break;
            }
            case DAME: EcritChamp(r, noir ? 138 : 132, 6, q); break;
            case ROI: EcritChamp(r, noir ? 150 : 144, 6, q); break;
            }
        }
    }
    r->octets[19] = static_cast<uint8_t>((r->octets[19] & 0x3F) | ((classe & 3) << 6));
}

int ComparePositionLivre(const PositionLivre& a, const PositionLivre& b) {
    for (int i = 0; i < 19; ++i) {
        // As signed bytes, 0x80 counts as -128 and sorts below 0x00.
        const int x = static_cast<int8_t>(a.octets[i]), y = static_cast<int8_t>(b.octets[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    const int x = a.octets[19] & 0x3F, y = b.octets[19] & 0x3F;
    return x < y ? -1 : x > y ? 1 : 0;
}

namespace {
bool LitRecord(FILE* f, long index, PositionLivre* r) {
    return std::fseek(f, index * TAILLE_POSITION_LIVRE, SEEK_SET) == 0 &&
           std::fread(r->octets, 1, TAILLE_POSITION_LIVRE, f) == TAILLE_POSITION_LIVRE;
}
} // namespace

// Returns false for a null file, a failed read or a file shorter than one record, and ClasseLivre
// then keeps its earlier value.
bool ChercheLivre(FILE* f) {
    if (!f || std::fseek(f, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f);
    if (size < TAILLE_POSITION_LIVRE) return false;
    const long count = size / TAILLE_POSITION_LIVRE;
    PositionLivre cle, r;
    // Class 0 will do, because the comparison ignores the class bits.
    ClePosition(&cle, 0);
    long low = 0, high = count;
    // Records before low sort above the key, and those from high onwards sort below it.
    while (low < high) {
        const long mid = (low + high) / 2;
        if (!LitRecord(f, mid, &r)) return false;
        const int c = ComparePositionLivre(r, cle);
        if (c == 0) {
            ClasseLivre = static_cast<uint8_t>(ClasseDe(r));
            return true;
        }
        if (c > 0) low = mid + 1; // descending order: the key lies further on
        else high = mid;
    }
    if (low >= count || !LitRecord(f, low, &r) || ComparePositionLivre(r, cle) != 0) return false;
    ClasseLivre = static_cast<uint8_t>(ClasseDe(r));
    return true;
}

// Count 32 with white to move gives w32.che; the remainder keeps the number to two digits.
std::string NomFichierLivre(int count, int side) {
    char nom[16];
    std::snprintf(nom, sizeof nom, "%s%02d.che", side ? "b" : "w", count % 100);
    return RepertoireLivre + nom;
}
