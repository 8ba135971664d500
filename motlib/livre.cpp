/*
 * Loads the opening tree and the ECOKOD records into globals, and follows the game's moves through
 * the tree. ChargeLivre reads both files, and SuitLigne then matches the move history against the
 * tree words, setting ClasseLivre when the last move is found. LigneCourante carries the place in
 * the tree from one call to the next, so it has meaning only for the tree now loaded. VideLivre
 * resets both together.
 */
#include "motlib/livre.h"

#include "motlib/chainagelivre.h"
#include "motlib/enginehooks.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/trace.h"

#include <cstdlib>
#include <ctime>
#include <new>

std::string RepertoireLivre;
std::vector<uint16_t> ArbreLivre;
int32_t LigneCourante = -1;
PositionLivre TableEco[ECO_MAX];
int16_t NombreEco = -1;
pm::GameRandom HasardLivre;

namespace {
FILE* OuvreTelQuel(const char* name) {
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    return std::fopen(path.c_str(), "rb");
}
} // namespace

FILE* (*OuvreFichierLivre)(const char* name) = OuvreTelQuel;

void InitLivre() {
    const char* env = std::getenv("OPENING");
    RepertoireLivre = env ? env : REPERTOIRE_LIVRES;
    // The file is opened only to learn whether it is there; nothing is read from it.
    FILE* f = OuvreFichierLivre(NomFichierLivre(20, 0).c_str());
    if (!f) {
        EngineHookError(2000);
        return;
    }
    std::fclose(f);
}

int16_t ChargeLivre() {
    TraceBanniere("motlib/OPENING", 744);
    ChargeBookOpe();
    TraceBanniere("motlib/OPENING", 754);
    FILE* f = OuvreFichierLivre("ECOKOD");
    if (!f) {
        NombreEco = -1;
        TraceBanniere("motlib/OPENING", 758);
        return NombreEco;
    }
    NombreEco = 0;
    // A short record at the end of the file is not counted, and reading stops at ECO_MAX. An empty
    // file gives 0, a missing one -1.
    while (NombreEco < ECO_MAX &&
           std::fread(TableEco[NombreEco].octets, 1, TAILLE_POSITION_LIVRE, f) == TAILLE_POSITION_LIVRE)
        ++NombreEco;
    std::fclose(f);
    TraceBanniere("motlib/OPENING", 770);
    return NombreEco;
}

void ChargeBookOpe() {
    TraceBanniere("motlib/OPENING", 695);
    // Seeding comes before the early return, so a repeated call reseeds the draw even though it
    // keeps the tree already loaded.
    HasardLivre.seed(static_cast<uint32_t>(std::time(nullptr)));
    if (!ArbreLivre.empty()) {
        TraceBanniere("motlib/OPENING", 698);
        return;
    }
    FILE* f = OuvreFichierLivre("book.ope");
    if (!f) {
        TraceBanniere("motlib/OPENING", 705);
        EngineHookMessage("file book.ope not found.");
        return;
    }
    std::vector<uint8_t> octets;
    try {
        uint8_t bloc[4096];
        size_t n;
        while ((n = std::fread(bloc, 1, sizeof bloc, f)) > 0) octets.insert(octets.end(), bloc, bloc + n);
        std::fclose(f);
        if (octets.size() < 2 || (octets[0] | (octets[1] << 8)) != MAGIQUE_LIVRE) return;
        // An odd last byte is dropped: 7 bytes give the magic and 2 words.
        const size_t mots = (octets.size() - 2) / 2;
        std::vector<uint16_t> arbre(mots + 1);
        for (size_t i = 0; i < mots; ++i)
            arbre[i] = static_cast<uint16_t>(octets[2 + 2 * i] | (octets[3 + 2 * i] << 8));
        DechaineLivre(arbre.data(), mots);
        // The closing 0 stops ApresBloc and SuitLigne. The swap comes last, so ArbreLivre never
        // holds a half-built tree.
        arbre[mots] = 0;
        ArbreLivre.swap(arbre);
    } catch (const std::bad_alloc&) {
        TraceBanniere("motlib/OPENING", 720);
        ArbreLivre.clear();
        return;
    }
    TraceBanniere("motlib/OPENING", 734);
}

namespace {

// Index of the word after the alternative block opened at i; -1 when the
// tree ends inside the block.
int32_t ApresBloc(int32_t i) {
    const int32_t n = static_cast<int32_t>(ArbreLivre.size());
    int niveau = 0;
    // A word may both open and end a block, which then is that single word. Otherwise the level
    // rises and falls: an opening word followed by an ending one goes 1, 0, and the index after
    // the second is returned.
    do {
        if (i >= n || ArbreLivre[i] == 0) return -1;
        const uint16_t w = ArbreLivre[i++];
        if (w & MOT_ALTERNATIVE) ++niveau;
        if (w & MOT_FIN_LIGNE) --niveau;
    } while (niveau > 0);
    return i;
}

// True when the game's moves were played from the initial position: the
// tree's lines start there, and a set-up position must not follow them.
bool PartieDepuisDepart() {
    static const uint8_t rangee[8] = {TOUR, CAVALIER, FOU, DAME, ROI, FOU, CAVALIER, TOUR};
    // The moves are copied before being taken back, then replayed from the copies. The checks
    // below clear a flag instead of returning, because leaving before the replay would strand the
    // board at the start of the game.
    std::vector<Coup> coups(Historique, Historique + DemiCoupCourant + 1);
    for (int k = DemiCoupCourant; k >= 0; --k) {
        Coup c = Historique[k];
        DejoueCoup(&c);
    }
    bool depart = Trait == 0;
    for (int f = 0; f < 8 && depart; ++f) {
        depart = Echiquier[Case(f, 0)] == rangee[f] && Echiquier[Case(f, 1)] == PION &&
                 Echiquier[Case(f, 6)] == (PION | NOIR) && Echiquier[Case(f, 7)] == (rangee[f] | NOIR);
        for (int r = 2; r < 6 && depart; ++r) depart = Echiquier[Case(f, r)] == VIDE;
    }
    for (Coup& c : coups) JoueCoup(&c);
    return depart;
}

} // namespace

int SuitLigne() {
    const int32_t n = static_cast<int32_t>(ArbreLivre.size());
    if (n == 0 || DemiCoupCourant < 0) return 0;
    int32_t i = 0;
    int k = 0;
    if (LigneCourante >= 0) {
        // With a place already known, only the last move is matched, so the index must point at
        // the candidates for that move.
        i = LigneCourante;
        k = DemiCoupCourant;
    } else if (!PartieDepuisDepart()) {
        return 0;
    }
    uint16_t w = 0;
    for (; k <= DemiCoupCourant; ++k) {
        const Coup& c = Historique[k];
        for (;;) {
            if (i < 0 || i >= n || (w = ArbreLivre[i]) == 0) return 0;
            if (DepartMot(w) == c.from && ArriveeMot(w) == c.to) break;
            // Without the alternative flag this was the last choice at this point, so the game has
            // left the book. With it, the whole block is skipped to reach the next choice.
            if (!(w & MOT_ALTERNATIVE)) return 0;
            i = ApresBloc(i);
        }
        // A line may end on the game's last move, but not before it.
        if ((w & MOT_FIN_LIGNE) && k != DemiCoupCourant) return 0;
        ++i;
        // Keeps the index where the last move is looked up, which is where a later call at the
        // same ply starts.
        if (k == DemiCoupCourant - 1) LigneCourante = i;
    }
    ClasseLivre = static_cast<uint8_t>(ClasseMot(w));
    return 1;
}

void VideLivre() {
    ArbreLivre.clear();
    ArbreLivre.shrink_to_fit();
    LigneCourante = -1;
    NombreEco = -1;
    ClasseLivre = 0;
    RepertoireLivre.clear();
    OuvreFichierLivre = OuvreTelQuel;
    // A fixed seed makes the draws repeatable until ChargeBookOpe seeds from the clock again.
    HasardLivre.seed(1);
}
