// Interim phase fillers and home-square count, defined weak so that the full
// fillers and the opening book's count replace them at link time; until then the
// root analysis runs the knowledge that exists and the engine plays on it.
#include "motlib/coefficients.h"
#include "motlib/moteur.h"
#include "motlib/phasefillers.h"
#include "motlib/rootanalysis.h"
#include "motlib/roottables.h"
#include "motlib/strategie.h"

namespace {

void CommonSteps() {
    Init_Cases();
    strategie();
    InitBonus();
}

} // namespace

__attribute__((weak)) int PiecesEnPlace() {
    static const uint8_t kHome[8] = {TOUR, CAVALIER, FOU, DAME, ROI, FOU, CAVALIER, TOUR};
    int count = 0;
    for (int file = 0; file < 8; ++file) {
        count += Echiquier[Case(file, 0)] == kHome[file];
        count += Echiquier[Case(file, 1)] == PION;
        count += Echiquier[Case(file, 6)] == NOIR + PION;
        count += Echiquier[Case(file, 7)] == NOIR + kHome[file];
    }
    return count;
}

__attribute__((weak)) void Debut() {
    CommonSteps();
    QueenMovePenalty = 8;
}

__attribute__((weak)) void Milieu() {
    CommonSteps();
    QueenMovePenalty = 4;
}

__attribute__((weak)) void finale() { CommonSteps(); }

__attribute__((weak)) void RoiEtPions(int) { CommonSteps(); }

__attribute__((weak)) void Matsimple(int) { VideQuarn(); }
