#pragma once
// Set-up shared by the root-analysis and evaluation tests.
#include "aidetest.h"
#include "motlib/rootanalysis.h"
#include "motlib/roottables.h"

namespace motlibtest {

// Engine at the FEN position with every root-analysis table cleared.
inline void PositionVide(const std::string& fen) {
    Position(fen);
    VideAnalyseRacine();
}

// The FEN with colours swapped and the board turned top to bottom.
inline std::string MiroirCouleurs(const std::string& fen) {
    std::string placement, side, castling, ep;
    std::istringstream in(fen);
    in >> placement >> side >> castling >> ep;
    std::vector<std::string> ranks;
    std::string cur;
    for (char c : placement) {
        if (c == '/') ranks.push_back(cur), cur.clear();
        else cur += static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
    }
    ranks.push_back(cur);
    std::string out;
    for (int i = static_cast<int>(ranks.size()) - 1; i >= 0; --i) out += ranks[i] + (i ? "/" : "");
    std::string rights;
    for (char c : castling)
        rights += c == '-' ? '-' : static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
    std::string mirroredEp = ep == "-" ? "-" : std::string{ep[0], static_cast<char>('1' + '8' - ep[1])};
    return out + (side == "w" ? " b " : " w ") + (rights.empty() ? "-" : rights) + " " + mirroredEp + " 0 1";
}

} // namespace motlibtest

#include "motlib/searchboard.h"

namespace motlibtest {

// Engine and search board at the FEN position, root tables cleared.
inline void PlateauRecherche(const std::string& fen) {
    PositionVide(fen);
    BuildSearchBoard();
    AttackMap[0][0] = AttackMap[1][0] = 0;
}

} // namespace motlibtest
