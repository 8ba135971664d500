#pragma once
// The 20-byte position key of the position books and of the opening-name
// table, and the binary search of a position book on disk.
#include <cstdint>
#include <cstdio>
#include <string>

// A 160-bit string kept as its little-endian bytes: bit i of the string is
// bit (i mod 8) of byte (i div 8), i.e. bit (i mod 16) of word (i div 16).
struct PositionLivre {
    uint8_t octets[20];
};
static_assert(sizeof(PositionLivre) == 20, "a book record is 20 bytes");

constexpr int TAILLE_POSITION_LIVRE = 20;

extern uint8_t ClasseLivre; // class of the last book match

// Men on their initial squares in the engine position (0..32).
int PiecesEnPlace();
// The key of the engine position with the class in bits 158-159.
void ClePosition(PositionLivre* record, int classe);
// Order of book records: bytes 0-18 as signed bytes, then the low six bits
// of byte 19; the class bits take no part. Negative when a sorts below b.
int ComparePositionLivre(const PositionLivre& a, const PositionLivre& b);
inline int ClasseDe(const PositionLivre& r) { return r.octets[19] >> 6; }
// Binary search of the engine position in a position book sorted in
// descending order; sets ClasseLivre from the record found.
bool ChercheLivre(FILE* fichier);
// RepertoireLivre, "w" or "b" for the side to move (0 white), two digits of
// the count of men in place, ".che".
std::string NomFichierLivre(int count, int side);
