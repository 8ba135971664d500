/*
 * Estimates the knight moves between two squares from their sorted file and rank gaps, ignoring
 * board edges; 3 means three or more.
 */
#include <cstdlib>

#include "motlib/pawnplans.h"

int DistanceCavalier(int file1, int rank1, int file2, int rank2) {
    int a = std::abs(file1 - file2), b = std::abs(rank1 - rank2);
    int e = a > b ? a : b, f = a > b ? b : a;
    if (e == 0 && f == 0) return 0;
    if (e == 2 && f == 1) return 1;
    if ((e == 1 && f == 1) || (e == 2 && f == 0) || (e == 3 && f == 1) || (e == 3 && f == 3) || (e == 4 && f == 0) ||
        (e == 4 && f == 2))
        return 2;
    return 3;
}
