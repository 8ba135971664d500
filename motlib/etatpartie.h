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
};

int EtatPartie();
int16_t CompteRepetitions();
bool RoisVoisins(int a, int b);
bool CaseAttaquee(int square, int side);
bool EnEchec(int side);
