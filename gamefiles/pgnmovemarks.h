#pragma once
// The reader's own cheap forms of two engine steps it takes at every ply:
// a move's algebraic text and its check mark. They give exactly what the
// engine's functions give, from the position loaded in the engine.
#include <string>

#include "motlib/coup.h"
#include "motlib/generecoups.h"
#include "motlib/moteur.h"

namespace pgnmarks {
// The file letter and rank digit of each square of the 10x12 board, without a division.
struct SquareNames {
    char file[120] = {}, rank[120] = {};
    constexpr SquareNames() {
        for (int sq = 0; sq < 120; ++sq) {
            file[sq] = static_cast<char>('a' + sq % 10 - 1);
            rank[sq] = static_cast<char>('0' + sq / 10 - 1);
        }
    }
};
inline constexpr SquareNames kNames;
// The text of a move that needs the forms weighed, or a castling, a promotion or an e.p. capture.
void writeWeighed(const Coup& move, const Coup* legal, int count, std::string& out);
} // namespace pgnmarks

// The move's text without its check mark, as MoveToTextWithoutCheck writes
// it: legal holds the moves the disambiguation tells it from (any list that
// holds every legal move to the same square). Inline for the commonest
// move, the only one of its kind onto its square, neither castling nor promoting.
inline void WriteMoveTextWithoutCheck(const Coup& move, const Coup* legal, int count, std::string& out) {
    using pgnmarks::kNames;
    if (count != 1 || legal[0].from != move.from || legal[0].to != move.to ||
        (move.flags & (COUP_ROQUE | COUP_PROMOTION | COUP_EP)))
        return pgnmarks::writeWeighed(move, legal, count, out);
    const int type = TypePiece(Echiquier[move.from]);
    const bool capture = (move.flags & COUP_PRISE) != 0;
    // At most four characters, which the string holds in place: written one by
    // one, without the copy of a general assign.
    out.clear();
    if (type != PION) out.push_back("XPNBRQK"[type]);
    else if (capture) out.push_back(kNames.file[move.from]);
    if (capture) out.push_back('x');
    out.push_back(kNames.file[move.to]);
    out.push_back(kNames.rank[move.to]);
}

// After a move made by JoueCoup, which leaves the check vectors current:
// '+' for a check, '#' for a mate, else 0, as MarqueEchecJoue tells. A check
// the king can step out of costs a few square tests; the rest lists the
// moves onto the checking line in the level 2 move list, and a double check
// asks MarqueEchecJoue, which overwrites the check vectors (engineAsked says
// that the level 2 list or the check vectors were used). CheckMarkOfCheck
// is the same for a move that gives check (a check vector is set).
// Inline: most moves give no check, told where the move is made.
char CheckMarkOfCheck(bool* engineAsked);
inline char CheckMarkOfMoveMade(bool* engineAsked = nullptr) {
    if (engineAsked) *engineAsked = false;
    return Echec1 || Echec2 ? CheckMarkOfCheck(engineAsked) : 0;
}
