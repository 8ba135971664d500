/*
 * Walks the pattern once, copying it to the output and swapping each %d or %s for the next
 * argument when the kinds agree.
 */
#include "platform/core/textformat.h"

namespace pm {

std::string formatText(const std::string& pattern, const std::vector<TextArg>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        char kind = pattern[i + 1];
        if (kind == '%') {
            out += '%';
            ++i;
        } else if (kind == 'd' && next < args.size() && std::holds_alternative<int>(args[next])) {
            out += std::to_string(std::get<int>(args[next++]));
            ++i;
        } else if (kind == 's' && next < args.size() && std::holds_alternative<std::string>(args[next])) {
            out += std::get<std::string>(args[next++]);
            ++i;
        } else {
            // Copies only the '%' and uses up no argument; the letter after it follows as plain
            // text on the next pass.
            out += c;
        }
    }
    return out;
}

} // namespace pm
