#pragma once
// The reader's own cheap forms of two engine steps it takes at every ply:
// a move's algebraic text and its check mark. They give exactly what the
// engine's functions give, from the position loaded in the engine.
#include <string>

#include "motlib/coup.h"
#include "motlib/generecoups.h"

// The move's text without its check mark, as MoveToTextWithoutCheck writes
// it: legal holds the moves the disambiguation tells it from (any list that
// holds every legal move to the same square).
void WriteMoveTextWithoutCheck(const Coup& move, const Coup* legal, int count, std::string& out);

// After a move made by JoueCoup, which leaves the check vectors current:
// '+' for a check, '#' for a mate, else 0, as MarqueEchecJoue tells. A check
// the king can step out of costs a few square tests; the rest lists the
// moves onto the checking line in the level 2 move list, and a double check
// asks MarqueEchecJoue, which overwrites the check vectors (engineAsked says
// that the level 2 list or the check vectors were used).
char CheckMarkOfMoveMade(bool* engineAsked = nullptr);
// The same for a move that gives check (a check vector is set).
char CheckMarkOfCheck(bool* engineAsked);

// Most moves give no check: told where the move is made.
inline char CheckMarkOfMoveMade(bool* engineAsked) {
    if (engineAsked) *engineAsked = false;
    return Echec1 || Echec2 ? CheckMarkOfCheck(engineAsked) : 0;
}
