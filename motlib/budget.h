#pragma once
// Time planning of the move selection: the budget of a move and the
// extension rules that stretch or shrink it by the score's behaviour.
#include <cstdint>

struct BudgetTemps {
    int32_t alloue; // planned tenths for this move
    int32_t max;    // never spend more
};

// The budget of a move for the call type, from the clock of `side`.
BudgetTemps CalculeBudget(int callType, int side);
// Extension from reference score r and gap g to the next best move; `bas`
// marks the fail-low case. Cut so that alloue + extension <= max.
int32_t RegleExtension(const BudgetTemps& b, int32_t r, int32_t g, bool bas, int32_t precedent,
                       int32_t fenetre);
// Extension of a continued (pondered) search from the last score; may shorten alloue.
int32_t ExtensionReprise(BudgetTemps& b, int32_t score, int32_t precedent, int32_t fenetre,
                         int32_t marqueBasse, int32_t tempsPondere);
