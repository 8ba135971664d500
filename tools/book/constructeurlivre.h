#pragma once
// Builds the book files from the source lines by playing them on the engine:
// the line tree of book.ope, the 64 position books, ECOKOD and VARI_WIN.ECO.
#include "motlib/positionlivre.h"
#include "platform/core/result.h"
#include "tools/book/sourcelivre.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int NOMS_MAX = 2023; // records the host indexes in VARI_WIN.ECO

struct DonneesLivre {
    std::vector<uint16_t> arbre;             // tree words before chaining, no magic, no final 0
    std::vector<PositionLivre> livres[2][33]; // [side to move][men in place], sorted descending
    std::vector<PositionLivre> eco;           // ECOKOD, record k named by VARI_WIN.ECO record k
    std::vector<std::string> variantes;       // the four-line records of VARI_WIN.ECO
    std::vector<std::string> avertissements;  // positions left out, with the reason
};

// Plays every line from the initial position; a move that is not legal
// fails the build with the line number.
pm::Result<DonneesLivre> ConstruitLivre(const std::vector<LigneSource>& lignes);
// book.ope (magic and chained words), ECOKOD, VARI_WIN.ECO and che/w01.che
// .. b32.che into the folder.
pm::Result<void> EcritLivre(const DonneesLivre& donnees, const std::string& dossier);
