#pragma once
// Loads a FEN position into the engine for benchmarks and tests (the
// product's FEN reader lives with the game files).
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/positionrecord.h"

#include <cstring>
#include <sstream>
#include <string>

namespace pmbench {

// Sets the engine to the FEN position, history empty; false on bad text
// or a position the engine refuses.
inline bool ChargeFen(const std::string& fen, std::string* error = nullptr) {
    static PositionRecord r;
    SauvePosition(&r);
    std::istringstream in(fen);
    std::string placement, side = "w", castling = "-", ep = "-";
    in >> placement >> side >> castling >> ep;
    std::memset(r.Echiquier, HORS, sizeof r.Echiquier);
    int rank = 7, file = 0;
    for (char c : placement) {
        if (c == '/') {
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            for (int k = 0; k < c - '0' && file < 8; ++k)
                r.Echiquier[Case(file++, rank)] = VIDE;
        } else {
            const char* letters = "PNBRQK";
            const char* hit = std::strchr(letters, c >= 'a' ? c - 32 : c);
            if (!hit || !*hit || file > 7 || rank < 0) return false;
            r.Echiquier[Case(file++, rank)] =
                static_cast<uint8_t>((hit - letters + 1) | (c >= 'a' ? NOIR : 0));
        }
    }
    r.Trait = side == "b" ? 1 : 0;
    r.RoquesBlancs = static_cast<uint8_t>((castling.find('K') != std::string::npos ? 1 : 0) |
                                          (castling.find('Q') != std::string::npos ? 2 : 0));
    r.RoquesNoirs = static_cast<uint8_t>((castling.find('k') != std::string::npos ? 1 : 0) |
                                         (castling.find('q') != std::string::npos ? 2 : 0));
    r.CaseEnPassant = ep.size() == 2 ? static_cast<uint8_t>(Case(ep[0] - 'a', ep[1] - '1')) : 0;
    r.DemiCoupCourant = -1;
    auto ok = VerifiePosition(r);
    if (!ok) {
        if (error) *error = ok.error();
        return false;
    }
    ChargePosition(&r);
    return true;
}

// Leaves of the legal-move tree, the last ply counted from the list size.
// The check vectors must be valid for the side to move.
inline uint64_t Perft(int depth, int ply) {
    GenereCoups(ply);
    const int begin = BornesCoups[ply], end = BornesCoups[ply + 1];
    if (depth <= 1) return static_cast<uint64_t>(end - begin);
    uint64_t n = 0;
    for (int i = begin; i < end; ++i) {
        Coup c = ListeCoups[i];
        JoueCoup(&c);
        n += Perft(depth - 1, ply + 1);
        DejoueCoup(&c);
    }
    return n;
}

} // namespace pmbench
