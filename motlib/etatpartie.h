#pragma once
// Game status, repetition count and attack questions on the engine board.
#include <cstdint>

enum CodeEtatPartie : int {
    ETAT_NORMAL = 0,
    ETAT_MAT = 1,
    ETAT_ECHEC = 2,
    ETAT_PAT = 3,
    ETAT_CINQUANTE = 4,
    ETAT_REPETITION = 5,
    // 6 is the game record's loss on time.
    ETAT_POSITION_MORTE = 7, // no series of moves can mate: a draw
};

int EtatPartie();
// The same once GenereCoups(1) has listed the position's moves, with its
// piece lists and check vectors current.
int EtatPartieListee();
// The same from the piece lists alone, listing at most one man's moves in
// the list of ply 1, as a game read from a file ends.
int EtatPartiePosition();
// The same with the check vectors already current.
int EtatPartiePositionEchecsConnus();
// Occurrences of the current position by its men alone (castling rights and
// en passant aside), as the searches and the book avoid repeats; 0 when new.
int16_t CompteRepetitions();
// Occurrences of the current position as the rules of the game count them:
// the same men, side to move, castling rights and en-passant capture.
int16_t CompteRepetitionsStrictes();
// King against king, king and one minor piece against king, or bishops only,
// all on squares of one colour.
bool PositionMorte();
// Whether a status ends the game: mate, stalemate, the fifty-move rule,
// repetition or a dead position.
bool PartieTerminee(int etat);
bool RoisVoisins(int a, int b);
bool CaseAttaquee(int square, int side);
bool EnEchec(int side);
