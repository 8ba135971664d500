/*
 * Sets up the engine, runs single move selections on it and turns moves into UCI or SAN text and
 * back. The engine's state is global, so one search runs at a time and each call works on the
 * board the last one left. PrepareMoteur comes first: it allocates the hash table and installs the
 * hook through which Cherche's depth reaches ProfondeurAtteinte.
 */
#include "bench/enginebench.h"

#include "bench/fenrecord.h"
#include "motlib/enginehooks.h"
#include "motlib/generecoups.h"
#include "motlib/hashtable.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <algorithm>
#include <sstream>

namespace pmbench {

int ProfondeurAtteinte = 0;

namespace {
int NoteProfondeur() {
    // Keeps the maximum, so a later report from a shallower iteration does not lower it; Cherche
    // sets it back to 0.
    ProfondeurAtteinte = std::max<int>(ProfondeurAtteinte, ProfondeurIteration);
    return 1;
}
} // namespace

void PrepareMoteur(int hashUnits) {
    InitEngineHooks();
    EngineHookProgress = NoteProfondeur;
    ModeCadence = 0;
    MinutesParPeriode = 1;
    InitMoteur();
    // The size must be set before AlloueHash.
    TailleHash = hashUnits;
    AlloueHash();
    UtiliseLivre = 0;
    ProfondeurMax = 99;
    PollInterval = 5000;
    PollCallback = AttenteDefaut;
}

std::string EnUci(const Coup& m) {
    std::string s;
    for (int sq : {int(m.from), int(m.to)}) {
        // Ten squares to a row, with a1 at 21: square 55 has column 5, 'e', and row 5, '4', so it
        // reads e4.
        s += static_cast<char>('a' + sq % 10 - 1);
        s += static_cast<char>('1' + sq / 10 - 2);
    }
    if (m.flags & COUP_PROMOTION) s += "nbrq"[(m.flags >> COUP_PIECE_SHIFT) & 3];
    return s;
}

bool JoueUci(const std::string& text) {
    CalculeEchecs(Trait);
    GenereCoups(1);
    // The bounds are half open. Whole texts are compared, so a promotion needs its letter: "e7e8"
    // does not match e7e8q.
    for (int i = BornesCoups[1]; i < BornesCoups[2]; ++i) {
        Coup c = ListeCoups[i];
        if (EnUci(c) == text) return JoueCoup(&c);
    }
    return false;
}

std::string EnSan(const Coup& m) {
    char out[16];
    CoupEnAlgebrique(&m, out);
    if (m.flags & COUP_ROQUE) return std::string(m.to < m.from ? "O-O-O" : "O-O") + out;
    return out;
}

std::string SanNue(std::string san) {
    san.erase(std::remove_if(san.begin(), san.end(),
                             [](char c) { return c == '+' || c == '#' || c == '=' || c == '!' || c == '?'; }),
              san.end());
    // Castling written with zeros, 0-0, then equals O-O.
    for (char& c : san)
        if (c == '0') c = 'O';
    return san;
}

void Cherche(const Limite& limite) {
    ProfondeurAtteinte = 0;
    MarqueScore = -9000;
    ProfondeurIteration = -1;
    TempsEcoule = 0;
    if (limite.movetimeMs > 0) {
        ModeCadence = 0;
        // Whole tenths, rounded down but at least one: 250 ms gives 2, 50 ms gives 1.
        DixiemesParCoup = std::max(1, limite.movetimeMs / 100);
        ProfondeurMax = 99;
        ChoisitCoup(1);
    } else {
        ProfondeurMax = static_cast<int16_t>(limite.depth > 0 ? limite.depth : 99);
        ChoisitCoup(0);
    }
}

bool ReadSignatureLine(const std::string& line, SignatureLine& out) {
    std::istringstream fields(line);
    if (!(fields >> out.depth >> out.nodes >> out.move)) return false;
    // A FEN contains spaces, so it is the rest of the line and not one more field.
    std::getline(fields >> std::ws, out.fen);
    return true;
}

bool SearchFixedDepth(const std::string& fen, int depth, int& nodes, std::string& move) {
    InitMoteur();
    UtiliseLivre = 0;
    if (!ChargeFen(fen)) return false;
    Limite limite;
    limite.depth = depth;
    Cherche(limite);
    nodes = NodeCnt;
    // Square 0 is off the board, so a zero from means that no move was chosen.
    move = CoupChoisi[0].from ? EnUci(CoupChoisi[0]) : std::string("none");
    return true;
}

} // namespace pmbench
