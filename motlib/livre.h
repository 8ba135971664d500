#pragma once
// The opening book: the opening-line tree of book.ope followed along the
// game, the position books searched on disk and the opening-name keys of
// ECOKOD, with the book policy that weights the candidates of a draw.
#include "motlib/coup.h"
#include "motlib/positionlivre.h"
#include "platform/core/lcgrandom.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr int ECO_MAX = 3000;
// Where the position books come with the program, unless OPENING names a folder.
inline constexpr const char* REPERTOIRE_LIVRES = "che\\";

extern std::string RepertoireLivre;        // folder prefix of the position books
extern std::vector<uint16_t> ArbreLivre;   // the tree words after the magic, 0 at the end
extern int32_t LigneCourante;              // tree index after the game's moves, -1 none
extern PositionLivre TableEco[ECO_MAX];
extern int16_t NombreEco;                  // records of ECOKOD, -1 when missing
// The book draw's generator, seeded from the clock by ChargeBookOpe.
extern pm::GameRandom HasardLivre;
// Opens a book file by its name ("book.ope", "ECOKOD", "che\w20.che") for
// binary reading. The default maps backslashes to slashes and opens it as
// it stands; the host installs one that runs the data-file search.
extern FILE* (*OuvreFichierLivre)(const char* name);

// One candidate of the book draw: a root move and its class.
struct CandidatLivre {
    Coup coup;
    int classe;
};

void InitLivre();
int16_t ChargeLivre();
void ChargeBookOpe();
int CoupDuLivre();
int SuitLigne();
int ChercheEco();

// The candidates that CoupDuLivre draws from, in the order it walks them;
// they are also copied behind the root list. The root list is generated.
std::vector<CandidatLivre> CandidatsLivre();
// Weight of each candidate under the book policy.
std::vector<int> PoidsCandidats(const std::vector<CandidatLivre>& candidats, int politique);
// Empties the tree, ECOKOD and the book state; puts the default opener back.
void VideLivre();
