#include "bench/benchcommands.h"

#include <cmath>
#include <cstdio>

namespace pmbench {

// Whole numbers in full, so that counts can be compared between runs.
void report(const char* name, double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) std::printf("%s %.0f\n", name, value);
    else std::printf("%s %.6g\n", name, value);
}
void report(const char* name, const std::string& value) { std::printf("%s %s\n", name, value.c_str()); }

} // namespace pmbench
