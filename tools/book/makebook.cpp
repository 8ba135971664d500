// Writes the opening book, the position books and the opening-name files
// from the hand-written source: makebook SOURCE FOLDER.
#include "tools/book/constructeurlivre.h"

#include <cstdio>

// Reads, builds and writes in that order, each step only if the one before succeeded. The exit
// status is 2 for a wrong argument count and 1 when a step fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE FOLDER\n", argv[0]);
        return 2;
    }
    auto lignes = LitFichierSourceLivre(argv[1]);
    if (!lignes) {
        std::fprintf(stderr, "%s\n", lignes.error().c_str());
        return 1;
    }
    auto donnees = ConstruitLivre(*lignes);
    if (!donnees) {
        std::fprintf(stderr, "%s: %s\n", argv[1], donnees.error().c_str());
        return 1;
    }
    // Positions left out are reported but do not stop the build, so the status can still be 0.
    for (const auto& a : donnees->avertissements) std::fprintf(stderr, "%s: %s\n", argv[1], a.c_str());
    if (auto ok = EcritLivre(*donnees, argv[2]); !ok) {
        std::fprintf(stderr, "%s\n", ok.error().c_str());
        return 1;
    }
    // Adds up both sides to move over every count of men.
    size_t positions = 0;
    for (const auto& cote : donnees->livres)
        for (const auto& livre : cote) positions += livre.size();
    std::printf("book: %zu lines, %zu tree words, %zu book positions, %zu opening names\n", lignes->size(),
                donnees->arbre.size(), positions, donnees->eco.size());
    return 0;
}
