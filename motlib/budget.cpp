#include "motlib/budget.h"

#include <algorithm>

#include "motlib/moteur.h"
#include "motlib/selection.h"

namespace {
// The budget of an unlimited search; more counts as that much.
constexpr int64_t kSansLimite = 99999999;

int32_t Borne(int64_t v) { return static_cast<int32_t>(std::clamp(v, -kSansLimite, kSansLimite)); }

int32_t Coupe(const BudgetTemps& b, int32_t ext) {
    return b.alloue + ext > b.max ? b.max - b.alloue : ext;
}
} // namespace

BudgetTemps CalculeBudget(int callType, int side) {
    BudgetTemps b{Borne(kSansLimite), Borne(kSansLimite)};
    if (callType != 1) return b;
    // A period can be overdrawn (the weak levels never refill it): no moves
    // left then counts as none rather than dividing by zero.
    const int32_t n = CoupsRestants[side] < 0 ? 0 : CoupsRestants[side], t = TempsRestant[side];
    switch (ModeCadence) {
    case 0:
        // The time of a saved game may be anything; held, the extensions
        // worked out from it cannot overflow either.
        b.alloue = Borne(DixiemesParCoup);
        b.max = Borne(10 * int64_t{DixiemesParCoup});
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
