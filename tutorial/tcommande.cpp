/*
 * Owns the single lesson record and walks its command tree, both to free it and to search it.
 * Whoever holds a pointer into the list must let go of it before DeleteLecons runs.
 */
#include "tutorial/tcommande.h"

LeconRecord& Lecon() {
    static LeconRecord lecon;
    return lecon;
}

void DeleteCommande(TCommande* command) {
    // The list is walked, not recursed, so a long lesson cannot exhaust the stack.
    while (command) {
        // Read before the delete below, after which command->next is gone.
        TCommande* next = command->next;
        for (size_t i = 0; i < command->subLists.size(); ++i) {
            TCommande* sub = command->subLists[i];
            // Cells {A, A, B} free A once, then B; equal pointers must therefore stand side by
            // side.
            if (!sub || (i > 0 && command->subLists[i - 1] == sub))
                continue;
            DeleteCommande(sub);
        }
        delete command;
        command = next;
    }
}

void DeleteLecons() {
    LeconRecord& lecon = Lecon();
    if (!lecon.loaded)
        return;
    DeleteCommande(lecon.head);
    lecon.head = nullptr;
    lecon.loaded = false;
}

void InitLecons() {
    LeconRecord& lecon = Lecon();
    lecon.title.clear();
    lecon.loaded = false;
    lecon.head = nullptr;
}

bool HoldsCommand(const TCommande* list, int code) {
    for (; list; list = list->next) {
        if (list->code == code) return true;
        for (const TCommande* sub : list->subLists)
            if (HoldsCommand(sub, code)) return true;
    }
    return false;
}
