#pragma once
// The hand-written source of the opening book: one line of play a text
// line, with its book class and, when it names an opening, its ECO code and
// its names in French, English, Spanish and Polish.
#include "platform/core/result.h"

#include <string>
#include <vector>

struct LigneSource {
    int numero = 0;      // line number in the source file
    int classe = 1;      // book class of the moves this line adds
    std::string eco;     // "C65", empty when the line names nothing
    std::string noms[4]; // French, English, Spanish, Polish
    std::vector<std::string> coups; // SAN
    std::vector<int> classes;       // class of each move: the line's, or its own "{c}"
    int coupsNommes = 0; // the name belongs to the position after this many moves
    bool nommee() const { return !eco.empty(); }
};

// Parses the source text; the error names the line at fault.
pm::Result<std::vector<LigneSource>> LitSourceLivre(const std::string& texte);
pm::Result<std::vector<LigneSource>> LitFichierSourceLivre(const std::string& path);
