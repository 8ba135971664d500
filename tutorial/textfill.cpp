/*
 * Substitutes in one left-to-right pass, so a % inside an inserted value is not expanded.
 */
#include "tutorial/textfill.h"

std::string FillText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        // args.size() means no match: with two values, %2 gives 1 and %3 stays text.
        const size_t n = next >= '1' && next <= '9' ? static_cast<size_t>(next - '1') : args.size();
        if (format[i] == '%' && n < args.size()) {
            out += args[n];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}
