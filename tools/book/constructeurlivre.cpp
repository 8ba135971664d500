/*
 * Builds an opening book from source lines of moves and writes it as the files the engine reads.
 * ConstruitLivre plays each line on the engine's global board and merges the lines into one tree
 * of moves. From that tree it draws the move tree, the position books by side and piece count, and
 * the named positions. EcritLivre then chains the tree words and writes everything below one
 * folder. The board is shared global state, so a position's key must be taken right after its move
 * is played.
 */
#include "tools/book/constructeurlivre.h"

#include "motlib/chainagelivre.h"
#include "motlib/coefficients.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/livre.h"
#include "motlib/moteur.h"
#include "tools/book/coupsan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Classes ranked by preference: the main move, a good alternative, a rare
// move, a move never to be played.
int Rang(int classe) {
    // Class 1 ranks best, then 0, 2 and 3. With ranks, the better of two classes is simply the
    // smaller number.
    static const int rangs[4] = {1, 0, 2, 3};
    return rangs[classe & 3];
}
int ClasseDeRang(int rang) { return Rang(rang); } // the mapping is its own inverse

// Nodes name their children by index in the node vector, since pointers would break when the
// vector grows. Rank 3, the worst, is the start value, so the first line through a node sets its
// rank.
struct Noeud {
    int from = 0, to = 0;
    int rang = 3;
    std::vector<int> enfants;
    PositionLivre cle{};  // position after the move, class bits clear
    std::string plateau;  // the board and side after the move, to tell keys apart
    int cote = 0, enPlace = 0;
};

// Resets the engine's global game to the start, checks included, before a line is played;
// otherwise the line would go on from the end of the one before.
void PartieInitiale() {
    InitEngineHooks();
    VideCoefficients();
    InitMoteur();
    CompteMateriel();
    CalculeEchecs(Trait);
}

// Bytes 21 to 98 of the engine's board plus the side to move as a digit.
std::string Plateau() {
    std::string s(reinterpret_cast<const char*>(Echiquier) + 21, 78);
    s += static_cast<char>('0' + Trait);
    return s;
}

// Bits 6 and 7 of the last byte hold the class. They are masked off, so one position gives one
// string whatever its class.
std::string Octets(const PositionLivre& r) {
    PositionLivre c = r;
    c.octets[19] &= 0x3F;
    return std::string(reinterpret_cast<const char*>(c.octets), 20);
}

// Declared ahead because Emet and EmetEnfants call each other.
void Emet(const std::vector<Noeud>& n, int i, bool alternative, std::vector<uint16_t>& out);

// The alternatives as blocks, then the main continuation (the best class,
// the earliest on a tie).
void EmetEnfants(const std::vector<Noeud>& n, int i, std::vector<uint16_t>& out) {
    const auto& e = n[i].enfants;
    if (e.empty()) return;
    int principal = e[0];
    // The strict comparison keeps the earliest child on a tie.
    for (int c : e)
        if (n[c].rang < n[principal].rang) principal = c;
    for (int c : e)
        if (c != principal) Emet(n, c, true, out);
    Emet(n, principal, false, out);
}

void Emet(const std::vector<Noeud>& n, int i, bool alternative, std::vector<uint16_t>& out) {
    // A node's word comes before those of its children, and a node without children is marked as
    // the end of its line.
    out.push_back(MotArbre(n[i].from, n[i].to, ClasseDeRang(n[i].rang), alternative, n[i].enfants.empty()));
    EmetEnfants(n, i, out);
}

bool Ecrit(const std::string& path, const std::string& octets) {
    std::ofstream f(path, std::ios::binary);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    return static_cast<bool>(f);
}

} // namespace

// Each line needs a class for each of its moves and four names if it is named. An illegal move
// fails the whole build, with the line and the move counted from 1.
pm::Result<DonneesLivre> ConstruitLivre(const std::vector<LigneSource>& lignes) {
    DonneesLivre d;
    // Node 0 is the start position and has no move of its own, so the loops over book moves begin
    // at 1.
    std::vector<Noeud> noeuds(1);
    struct Nom {
        PositionLivre cle;
        std::string plateau;
        const LigneSource* ligne;
    };
    std::vector<Nom> noms;

    // 1. Every line played into the tree.
    for (const LigneSource& l : lignes) {
        PartieInitiale();
        int courant = 0;
        for (size_t k = 0; k < l.coups.size(); ++k) {
            Coup c;
            // The move text is read against the board as it stands, so this comes before JoueCoup.
            if (!CoupDeSan(l.coups[k], &c))
                return pm::fail("line " + std::to_string(l.numero) + ": move " + std::to_string(k + 1) + " '" +
                                l.coups[k] + "' is not legal");
            int enfant = -1;
            for (int e : noeuds[courant].enfants)
                if (noeuds[e].from == c.from && noeuds[e].to == c.to) enfant = e;
            JoueCoup(&c);
            // The new side's checks are worked out before the key is taken and before the next
            // move is read.
            CalculeEchecs(Trait);
            if (enfant < 0) {
                enfant = static_cast<int>(noeuds.size());
                noeuds.emplace_back();
                // This reference is valid only until the vector grows again, so it stays inside
                // the block.
                Noeud& n = noeuds.back();
                n.from = c.from;
                n.to = c.to;
                ClePosition(&n.cle, 0);
                n.plateau = Plateau();
                n.cote = Trait;
                n.enPlace = PiecesEnPlace();
                noeuds[courant].enfants.push_back(enfant);
            }
            // Lines that share a move keep its best class: class 2 in one line and 0 in another
            // give ranks 2 and 1, so 1 stays and is written as class 0.
            noeuds[enfant].rang = std::min(noeuds[enfant].rang, Rang(l.classes[k]));
            if (l.nommee() && static_cast<int>(k + 1) == l.coupsNommes)
                noms.push_back({noeuds[enfant].cle, noeuds[enfant].plateau, &l});
            courant = enfant;
        }
    }
    // Done before ranks are merged across transpositions below, so the tree keeps the class each
    // move has on its own path.
    EmetEnfants(noeuds, 0, d.arbre);

    // 2. Position books: the position after every book move, with that
    // move's class. Keys that two different positions share are left out.
    std::map<std::string, size_t> vus[2][33];
    std::vector<bool> ambigu(noeuds.size(), false);
    std::vector<size_t> premier(noeuds.size(), 0);
    for (size_t i = 1; i < noeuds.size(); ++i) {
        const Noeud& n = noeuds[i];
        // emplace keeps the entry that is already there, so premier[i] is the first node with this
        // key, or i itself.
        auto [it, nouveau] = vus[n.cote][n.enPlace].emplace(Octets(n.cle), i);
        premier[i] = it->second;
        // Marking the first node is enough to drop the key, since later nodes with the same key
        // are skipped anyway.
        if (!nouveau && noeuds[it->second].plateau != n.plateau) ambigu[it->second] = true;
    }
    // One position reached by several move orders gets one record with the best class among them.
    for (size_t i = 1; i < noeuds.size(); ++i)
        if (premier[i] != i) noeuds[premier[i]].rang = std::min(noeuds[premier[i]].rang, noeuds[i].rang);
    for (size_t i = 1; i < noeuds.size(); ++i) {
        const Noeud& n = noeuds[i];
        if (premier[i] != i) continue;
        if (ambigu[i]) {
            d.avertissements.push_back("a position book key stands for two positions; left out");
            continue;
        }
        PositionLivre r = n.cle;
        // Rank 0 is class 1, which sets the top two bits to 0x40.
        r.octets[19] = static_cast<uint8_t>((r.octets[19] & 0x3F) | (ClasseDeRang(n.rang) << 6));
        d.livres[n.cote][n.enPlace].push_back(r);
    }
    for (auto& cote : d.livres)
        for (auto& livre : cote)
            std::sort(livre.begin(), livre.end(), [](const PositionLivre& a, const PositionLivre& b) {
                // Largest key first.
                return ComparePositionLivre(a, b) > 0;
            });

    // 3. Opening names: the first line that names a position keeps it.
    std::map<std::string, const Nom*> nommes;
    for (const Nom& n : noms) {
        auto [it, nouveau] = nommes.emplace(Octets(n.cle), &n);
        if (!nouveau) {
            d.avertissements.push_back("line " + std::to_string(n.ligne->numero) + ": position already named by line " +
                                       std::to_string(it->second->ligne->numero) + "; name left out");
            continue;
        }
        // eco and variantes grow together, so entry i of one belongs to entry i of the other. A
        // name left out must skip both.
        d.eco.push_back(n.cle);
        const LigneSource& l = *n.ligne;
        // Line 0 the Polish name, then the French, English and Spanish ones.
        std::string record = l.eco + " " + l.noms[3] + "\n";
        for (int k = 0; k < 3; ++k) record += l.eco + " " + l.noms[k] + "\n";
        d.variantes.push_back(record);
    }
    if (d.eco.size() > NOMS_MAX)
        return pm::fail("more than " + std::to_string(NOMS_MAX) + " named positions");
    return d;
}

pm::Result<void> EcritLivre(const DonneesLivre& d, const std::string& dossier) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(dossier) / "che", ec);
    if (ec) return pm::fail(dossier + ": " + ec.message());

    // Worked on as a copy, because the chaining changes the words in place and d is const.
    std::vector<uint16_t> mots = d.arbre;
    ChaineLivre(mots.data(), mots.size());
    // The magic number and each word are written low byte first, whatever the byte order of the
    // machine.
    std::string ope = {static_cast<char>(MAGIQUE_LIVRE & 0xFF), static_cast<char>(MAGIQUE_LIVRE >> 8)};
    for (uint16_t w : mots) {
        ope += static_cast<char>(w & 0xFF);
        ope += static_cast<char>(w >> 8);
    }
    auto enOctets = [](const std::vector<PositionLivre>& records) {
        std::string s;
        for (const auto& r : records) s.append(reinterpret_cast<const char*>(r.octets), 20);
        return s;
    };
    std::string variantes;
    for (const auto& v : d.variantes) variantes += v;

    // The first failure stops the writing through the && chain; files already written stay in the
    // folder.
    bool ok = Ecrit(dossier + "/book.ope", ope) && Ecrit(dossier + "/ECOKOD", enOctets(d.eco)) &&
              Ecrit(dossier + "/VARI_WIN.ECO", variantes);
    // The global is overwritten below, so its value is saved as a string and put back before ok is
    // tested. A failed write restores it too.
    const std::string repertoire = RepertoireLivre;
    RepertoireLivre = "";
    // One file for each side and count from 1 to 32. A book with no positions still gets its file,
    // an empty one.
    for (int cote = 0; cote < 2; ++cote)
        for (int n = 1; n <= 32; ++n)
            ok = ok && Ecrit(dossier + "/che/" + NomFichierLivre(n, cote), enOctets(d.livres[cote][n]));
    RepertoireLivre = repertoire;
    if (!ok) return pm::fail(dossier + ": a book file could not be written");
    return {};
}
