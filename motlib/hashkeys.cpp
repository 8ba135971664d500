/*
 * Builds pseudo-random key terms and the hash keys of the position on Echiquier. GenereCles fills
 * the tables from two shift registers; CalculeCles then XORs together the terms of the men and
 * castling rights it finds, so the tables must be filled first. Because the terms are combined by
 * XOR, the order in which men are met does not matter.
 */
#include "motlib/hashkeys.h"

#include "motlib/moteur.h"
#include "motlib/pawnhash.h"
#include "motlib/searchboard.h"

uint32_t IndexKeyTable[2][7][120];
uint32_t CheckKeyTable[2][7][120];
uint32_t PawnKeyTable[2][120];
uint16_t PawnCheckTable[2][120];
uint32_t CleRoqueBlancRoi;
uint32_t CleRoqueBlancDame;
uint32_t CleRoqueNoirRoi;
uint32_t CleRoqueNoirDame;
uint32_t CleTrait;

uint32_t RegistreR7(int n) {
    uint32_t r = 1;
    for (int i = 0; i < n; ++i) {
        r <<= 1;
        // The eighth bit is folded back into the low ones, so the value stays within 1..127: after
        // 64 comes 128 ^ 0x83 = 3.
        if (r & 0x80) r ^= 0x83;
    }
    return r;
}

uint32_t RegistreR10(int n) {
    uint32_t r = 1;
    for (int i = 0; i < n; ++i) {
        r <<= 1;
        if (r & 0x400) r ^= 0x409;
    }
    return r;
}

int NumeroCase64(int square) {
    const int file = square % 10 - 1;
    const int rank = square / 10 - 2;
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return 0;
    return 8 * rank + file;
}

void GenereCles() {
    uint32_t t[128];
    uint32_t u[1024];
    for (int i = 0; i < 128; ++i) t[i] = RegistreR7(i);
    for (int i = 0; i < 1024; ++i) u[i] = RegistreR10(i);
    auto T = [&](int i) { return t[i & 127]; };
    auto U = [&](int i) { return u[i & 1023]; };

    for (int k = 0; k < 2; ++k)
        for (int s = 0; s < 120; ++s) {
            // Both colours' pawns from the second rank up get terms of their own.
            const int q = NumeroCase64(s);
            // White's second to seventh ranks give c 0..47 and black's 48..95: a black pawn on a7
            // has q = 48 and c = 88.
            const int c = q >= 8 ? 48 * k + q - 8 : 0;
            PawnKeyTable[k][s] =
                ((((((T(13 * c) << 7) ^ T(11 * c)) << 7 ^ T(9 * c)) << 7) ^ T(7 * c)) << 7) ^ T(5 * c);
            PawnCheckTable[k][s] = static_cast<uint16_t>(T(c) ^ (T(3 * c) << 7));
        }
    for (int k = 0; k < 2; ++k)
        for (int type = 1; type <= 6; ++type)
            for (int s = 0; s < 120; ++s) {
                // g differs for each colour, type and board square: the black king on e8 gives 60
                // + 640 + 64 = 764.
                const int g = NumeroCase64(s) + 128 * (type - 1) + 64 * k;
                IndexKeyTable[k][type][s] = U(g) ^ ((((U(7 * g) << 10) ^ U(5 * g)) << 10 ^ U(3 * g)) << 10);
                CheckKeyTable[k][type][s] =
                    ((((U(13 * g) << 10) ^ U(11 * g)) << 10 ^ U(9 * g)) << 8) ^ (U(7 * g) >> 2);
            }
    auto W = [&](int a, int b, int c, int d) {
        return ((((U(a) << 10) ^ U(b)) << 10 ^ U(c)) << 10) ^ U(d);
    };
    // The arguments are 7g, 5g, 3g and g modulo 1024 for g = 771 to 775, above the men's highest
    // 767: 7 x 771 = 5397 leaves 277.
    CleTrait = W(277, 783, 265, 771);
    CleRoqueBlancRoi = W(284, 788, 268, 772);
    CleRoqueBlancDame = W(291, 793, 271, 773);
    CleRoqueNoirRoi = W(298, 798, 274, 774);
    CleRoqueNoirDame = W(305, 803, 277, 775);
}

void CalculeCles() {
    HashIndexKey = HashCheckKey = PawnHashKey = 0;
    PawnCheckWord = 0;
    for (int s = 21; s <= 98; ++s) {
        const int man = Echiquier[s];
        if (man == 0 || man == 255) continue;
        const int k = (man >> 4) & 1;
        const int type = man & 7;
        if (type < 1 || type > 6) continue;
        HashIndexKey ^= IndexKeyTable[k][type][s];
        HashCheckKey ^= CheckKeyTable[k][type][s];
        if (type == 1) {
            PawnHashKey ^= PawnKeyTable[k][s];
            PawnCheckWord ^= PawnCheckTable[k][s];
        }
    }
    // Rights enter the index key alone, so positions that differ only in them share the check key.
    if (RoquesBlancs & 2) HashIndexKey ^= CleRoqueBlancDame;
    if (RoquesBlancs & 1) HashIndexKey ^= CleRoqueBlancRoi;
    if (RoquesNoirs & 2) HashIndexKey ^= CleRoqueNoirDame;
    if (RoquesNoirs & 1) HashIndexKey ^= CleRoqueNoirRoi;
    OubliePionsHashCache();
}
