/*
 * Turns the source text of the opening book into one record per line of play. Each line is
 * trimmed, split at '|' into six fields (class and ECO code, four names, moves) and checked field
 * by field. The first fault ends the parse with an error, so a caller never gets a partial list.
 * The file variant reads the whole file, hands it to the text parser and puts the path in front of
 * its error.
 */
#include "tools/book/sourcelivre.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

std::string Coupe(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool CodeEco(const std::string& s) {
    return s.size() == 3 && s[0] >= 'A' && s[0] <= 'E' && std::isdigit(static_cast<unsigned char>(s[1])) &&
           std::isdigit(static_cast<unsigned char>(s[2]));
}

// "12." and "12..." are move numbers; "12.e4" keeps its move.
std::string SansNumero(const std::string& t) {
    size_t i = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    // Text without leading digits, or with no dot right after them, comes back unchanged; this
    // keeps castling written "0-0" whole.
    if (i == 0 || i == t.size() || t[i] != '.') return t;
    while (i < t.size() && t[i] == '.') ++i;
    return t.substr(i);
}

} // namespace

pm::Result<std::vector<LigneSource>> LitSourceLivre(const std::string& texte) {
    std::vector<LigneSource> lignes;
    std::istringstream in(texte);
    std::string brut;
    int numero = 0;
    while (std::getline(in, brut)) {
        // Counted before blank and '#' lines are skipped, so errors give the true line of the
        // file.
        ++numero;
        const std::string s = Coupe(brut);
        if (s.empty() || s[0] == '#') continue;
        auto erreur = [&](const std::string& m) { return pm::fail("line " + std::to_string(numero) + ": " + m); };
        std::vector<std::string> champs;
        for (size_t debut = 0;;) {
            const size_t barre = s.find('|', debut);
            // The piece after the last bar is pushed too, so five bars give six fields, and empty
            // fields keep their place.
            champs.push_back(Coupe(s.substr(debut, barre == std::string::npos ? std::string::npos : barre - debut)));
            if (barre == std::string::npos) break;
            debut = barre + 1;
        }
        if (champs.size() != 6) return erreur("expected 6 fields separated by '|'");
        LigneSource l;
        l.numero = numero;
        std::istringstream tete(champs[0]);
        std::string classe, eco, reste;
        tete >> classe >> eco >> reste;
        if (classe.size() != 1 || classe[0] < '0' || classe[0] > '3') return erreur("class must be 0 to 3");
        l.classe = classe[0] - '0';
        if (!reste.empty() || eco.empty()) return erreur("expected a class and an ECO code or '-'");
        if (eco != "-") {
            if (!CodeEco(eco)) return erreur("bad ECO code '" + eco + "'");
            l.eco = eco;
        }
        for (int k = 0; k < 4; ++k) {
            l.noms[k] = champs[1 + k];
            if (l.nommee() && l.noms[k].empty()) return erreur("a named line needs its four names");
            if (!l.nommee() && !l.noms[k].empty()) return erreur("names without an ECO code");
        }
        std::istringstream cm(champs[5]);
        std::string t;
        bool barre = false;
        while (cm >> t) {
            if (t == "/") {
                if (barre) return erreur("more than one '/'");
                barre = true;
                // The name covers the moves before the slash: "e4 e5 / Nf3" gives 2.
                l.coupsNommes = static_cast<int>(l.coups.size());
                continue;
            }
            t = SansNumero(t);
            int classe = l.classe;
            // The suffix replaces the line's class for this move alone: "Nf3{2}" is stored as
            // "Nf3" with class 2.
            if (t.size() > 3 && t.back() == '}' && t[t.size() - 3] == '{') {
                const char c = t[t.size() - 2];
                if (c < '0' || c > '3') return erreur("a move's class must be 0 to 3");
                classe = c - '0';
                t.resize(t.size() - 3);
            }
            // A bare "12." is empty by now and adds nothing. Both vectors grow together, so they
            // match index for index.
            if (!t.empty()) {
                l.coups.push_back(t);
                l.classes.push_back(classe);
            }
        }
        if (l.coups.empty()) return erreur("no moves");
        // Without a slash the name belongs to the position after the last move.
        if (!barre) l.coupsNommes = static_cast<int>(l.coups.size());
        if (l.nommee() && l.coupsNommes == 0) return erreur("the name needs at least one move");
        lignes.push_back(std::move(l));
    }
    return lignes;
}

pm::Result<std::vector<LigneSource>> LitFichierSourceLivre(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return pm::fail(path + ": cannot be read");
    std::stringstream ss;
    ss << f.rdbuf();
    auto r = LitSourceLivre(ss.str());
    if (!r) return pm::fail(path + ": " + r.error());
    return r;
}
