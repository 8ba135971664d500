#pragma once
// Engine set-up and move texts shared by the search benchmarks and the UCI front.
#include "motlib/coup.h"

#include <string>

namespace pmbench {

// A fresh engine with a table of `hashUnits` x 64 KB and no book.
void PrepareMoteur(int hashUnits);
// The legal move named in UCI form (e2e4, e7e8q) made on the board; false when none.
bool JoueUci(const std::string& text);
std::string EnUci(const Coup& m);
// Standard algebraic text of a legal move of the side to move, O-O style castling.
std::string EnSan(const Coup& m);
// SAN without check marks, "=" and annotations, for comparisons.
std::string SanNue(std::string san);

// Deepest iteration that reported a line in the last selection.
extern int ProfondeurAtteinte;

// One selection under a time or depth limit; the move is left made on the board.
struct Limite {
    int depth = 0;      // iterations 0..depth-1 when > 0
    int movetimeMs = 0; // tenths of a second per move when > 0
};
void Cherche(const Limite& limite);

// One line of a signature file, "depth nodes move FEN"; false for any other line.
struct SignatureLine {
    int depth = 0, nodes = 0;
    std::string move, fen;
};
bool ReadSignatureLine(const std::string& line, SignatureLine& out);
// One search as the signature runs it: a fresh engine, no book, to depth; its
// nodes and chosen move (UCI, "none"). False when the position is refused.
bool SearchFixedDepth(const std::string& fen, int depth, int& nodes, std::string& move);

} // namespace pmbench
