#pragma once
// The layout of the words of the opening-line tree and the word-wise chaining
// that book.ope is stored with. The book generator writes through these very
// functions and the loader reads through them, so the two cannot drift apart.
//
// Chaining: the file is the magic word, then the chained words. Chained word
// i (counted from 1, after the magic) is the tree word i XOR the chained word
// i - 1, the magic standing as chained word 0. All words are little-endian.
#include <cstddef>
#include <cstdint>

constexpr uint16_t MAGIQUE_LIVRE = 0xA5DE;

// Bits of a tree word.
constexpr uint16_t MOT_ALTERNATIVE = 1u << 6; // opens an alternative block
constexpr uint16_t MOT_FIN_LIGNE = 1u << 7;   // ends a line, closes one block level

// Tree square number of a 10x12 square: file + 8 x (8 - rank), a8 = 0, a1 = 56.
inline int CaseArbre(int sq) { return (sq % 10 - 1) + 8 * (7 - (sq / 10 - 2)); }
// The 10x12 square of a tree square number.
inline int CaseDeArbre(int n) { return 21 + (n & 7) + 10 * (7 - (n >> 3)); }

// The 2-bit class field: (bit 15, bit 14) = (0,0) class 0, (1,0) class 1,
// (1,1) class 2, (0,1) class 3.
inline int ClasseMot(uint16_t w) {
    static const int classes[4] = {0, 3, 1, 2}; // indexed by bit 15 x 2 + bit 14
    return classes[(w >> 14) & 3];
}
inline uint16_t BitsClasse(int classe) {
    static const uint16_t bits[4] = {0x0000, 0x8000, 0xC000, 0x4000};
    return bits[classe & 3];
}

// A tree word from its parts; squares are 10x12 squares.
inline uint16_t MotArbre(int from, int to, int classe, bool alternative, bool finLigne) {
    return static_cast<uint16_t>(CaseArbre(from) | (CaseArbre(to) << 8) | BitsClasse(classe) |
                                 (alternative ? MOT_ALTERNATIVE : 0) | (finLigne ? MOT_FIN_LIGNE : 0));
}
inline int DepartMot(uint16_t w) { return CaseDeArbre(w & 63); }
inline int ArriveeMot(uint16_t w) { return CaseDeArbre((w >> 8) & 63); }

// Chains the n tree words that follow the magic, in place.
inline void ChaineLivre(uint16_t* mots, size_t n) {
    uint16_t precedent = MAGIQUE_LIVRE;
    for (size_t i = 0; i < n; ++i) precedent = mots[i] = static_cast<uint16_t>(mots[i] ^ precedent);
}

// Reverses ChaineLivre in place.
inline void DechaineLivre(uint16_t* mots, size_t n) {
    uint16_t precedent = MAGIQUE_LIVRE;
    for (size_t i = 0; i < n; ++i) {
        const uint16_t stocke = mots[i];
        mots[i] = static_cast<uint16_t>(stocke ^ precedent);
        precedent = stocke;
    }
}
