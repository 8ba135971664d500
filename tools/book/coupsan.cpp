/*
 * Resolves a SAN text by writing each generated move of the current engine position back as text
 * and comparing the two normalised strings.
 */
#include "tools/book/coupsan.h"

#include "motlib/generecoups.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"

#include <vector>

namespace {

// The text without check marks, comments, the promotion "=" and " ep.".
std::string Normalise(std::string s) {
    const size_t ep = s.find(" ep.");
    if (ep != std::string::npos) s.erase(ep);
    std::string out;
    // Zeros become the letter O, so "0-0+" equals the "O-O" built for castling.
    for (char c : s)
        if (c != '+' && c != '#' && c != '!' && c != '?' && c != '=') out += c == '0' ? 'O' : c;
    return out;
}

} // namespace

bool CoupDeSan(const std::string& san, Coup* out) {
    const std::string voulu = Normalise(san);
    CalculeEchecs(Trait);
    GenereCoups(0);
    const std::vector<Coup> legaux(ListeCoups + BornesCoups[0], ListeCoups + BornesCoups[1]);
    for (const Coup& c : legaux) {
        std::string texte;
        if (c.flags & COUP_ROQUE) {
            // A destination ending in the digit 7 means the king's side.
            texte = c.to % 10 == 7 ? "O-O" : "O-O-O";
        } else {
            char buffer[16];
            CoupEnAlgebrique(&c, buffer);
            texte = Normalise(buffer);
        }
        if (texte == voulu) {
            *out = c;
            return true;
        }
    }
    // No match leaves *out untouched.
    return false;
}
