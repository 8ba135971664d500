#pragma once
// Trace frame of one formation routine: enters with the routine's name, prints its
// line for the side examined at level 1, and leaves on every way out.
#include "motlib/sideview.h"
#include "motlib/trace.h"

class FormationScope {
public:
    FormationScope(const char* name, const char* line) : name_(name) {
        TraceEntree(name_);
        TraceMessage(1, line, Vue.side == 0 ? "blancs" : "noirs");
    }
    ~FormationScope() { TraceSortie(name_); }
    FormationScope(const FormationScope&) = delete;
    FormationScope& operator=(const FormationScope&) = delete;

private:
    const char* name_;
};
