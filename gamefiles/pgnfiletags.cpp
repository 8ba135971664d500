#include "gamefiles/pgnfiletags.h"

#include <strings.h>

#include "gamefiles/pgntagline.h"

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The header's field of a tag name that the writer writes from it; CurrentMove it writes itself.
const char* fieldOf(const PgnHeader& h, std::string_view name, size_t& width) {
    if (sameName(name, "CurrentMove")) return nullptr;
    return PgnHeaderField(const_cast<PgnHeader&>(h), name, width);
}

// The field's text as SetPgnField would leave the value.
std::string cutTo(std::string_view value, size_t width) {
    char buffer[128];
    SetPgnField(buffer, width, value);
    return buffer;
}

} // namespace

bool WrittenFromHeader(std::string_view name) {
    size_t width = 0;
    static const PgnHeader probe{};
    for (const char* own : {"Result", "CurrentMove", "SetUp"})
        if (sameName(name, own)) return true;
    return fieldOf(probe, name, width) != nullptr;
}

PgnTagList TagsBeyondHeader(const PgnHeader& header, const PgnTagList& read) {
    PgnTagList beyond;
    for (const PgnTag& t : read) {
        size_t width = 0;
        if (const char* field = fieldOf(header, t.name, width)) {
            if (t.value != field && cutTo(t.value, width) == field) beyond.push_back(t);
        } else if (!WrittenFromHeader(t.name)) {
            beyond.push_back(t);
        }
    }
    return beyond;
}

std::string WholeTagValue(const PgnTagList& fileTags, std::string_view name, const char* field, size_t width) {
    for (const PgnTag& t : fileTags)
        if (sameName(t.name, name) && cutTo(t.value, width) == field) return t.value;
    return field;
}
