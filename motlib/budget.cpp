#include "motlib/budget.h"

#include "motlib/moteur.h"
#include "motlib/selection.h"

namespace {
int32_t Coupe(const BudgetTemps& b, int32_t ext) {
    return b.alloue + ext > b.max ? b.max - b.alloue : ext;
}
} // namespace

BudgetTemps CalculeBudget(int callType, int side) {
    BudgetTemps b{99999999, 99999999};
    if (callType != 1) return b;
    // A period can be overdrawn (the weak levels never refill it): no moves
    // left then counts as none rather than dividing by zero.
    const int32_t n = CoupsRestants[side] < 0 ? 0 : CoupsRestants[side], t = TempsRestant[side];
    switch (ModeCadence) {
    case 0:
        b.alloue = DixiemesParCoup;
        b.max = 10 * b.alloue;
        break;
    case 2:
        b.alloue = t / 50 - TempsOperateur;
        b.max = 4 * b.alloue - TempsOperateur;
        break;
    default: {
        const int32_t base = t / (n + 3) - TempsOperateur;
        const int32_t planned = PeriodePlanifiee > 0 ? 2 * PeriodePlanifiee + 1 : 1;
        b.alloue = base + (n * base) / planned;
        b.max = t - n;
        break;
    }
    }
    return b;
}

int32_t RegleExtension(const BudgetTemps& b, int32_t r, int32_t g, bool bas, int32_t p, int32_t w) {
    const int32_t a = b.alloue;
    int32_t ext;
    const int32_t d = r - p;
    if (bas)
        ext = 7 * a;
    else if (d > -w)
        ext = g > 4 * w ? -(a - a / 3) / 2 : 0;
    else if (d > -3 * w)
        ext = a;
    else if (d > -7 * w)
        ext = 3 * a;
    else
        ext = 5 * a;
    return Coupe(b, ext);
}

int32_t ExtensionReprise(BudgetTemps& b, int32_t s, int32_t p, int32_t w, int32_t marqueBasse,
                         int32_t pondere) {
    const int32_t d = s - p;
    int32_t ext;
    if (s < marqueBasse) {
        ext = 5 * b.alloue;
    } else if (d > -w) {
        ext = 0;
        b.alloue -= pondere;
    } else if (d > -3 * w) {
        ext = 0;
    } else if (d > -7 * w) {
        ext = b.alloue;
    } else {
        ext = 3 * b.alloue;
    }
    return Coupe(b, ext);
}
