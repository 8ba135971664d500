/*
 * Compares a game's file tags with its header fields, so that a value cut to fit a field can be
 * told from one edited since. Names match without regard to case, and the cut is redone through
 * SetPgnField to make that comparison.
 */
#include "gamefiles/pgnfiletags.h"

#include <strings.h>

#include "gamefiles/pgntagline.h"

namespace {

bool sameName(std::string_view a, std::string_view b) {
    // Without the size test "White" would equal the first five bytes of "WhiteElo".
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The header's field of a tag name that the writer writes from it; CurrentMove it writes itself.
const char* fieldOf(const PgnHeader& h, std::string_view name, size_t& width) {
    if (sameName(name, "CurrentMove")) return nullptr;
    // The cast only satisfies PgnHeaderField's signature; callers must not write through the
    // result, as WrittenFromHeader passes a constant probe.
    return PgnHeaderField(const_cast<PgnHeader&>(h), name, width);
}

// The field's text as SetPgnField would leave the value.
std::string cutTo(std::string_view value, size_t width) {
    // The width must not exceed these 128 bytes: SetPgnField is told only the width.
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

PgnTagList TagsAsRead(const PgnTagList& read) {
    PgnTagList kept;
    for (const PgnTag& t : read)
        if (!sameName(t.name, "Result") && !sameName(t.name, "CurrentMove") && !sameName(t.name, "SetUp"))
            kept.push_back(t);
    return kept;
}

bool HasTag(const PgnTagList& tags, std::string_view name) {
    for (const PgnTag& t : tags)
        if (sameName(t.name, name)) return true;
    return false;
}

void SwitchOnTagsRead(const PgnTagList& tags, PgnTagOptions& switches) {
    if (HasTag(tags, "WhiteElo")) switches.on[PgnTagOptions::WHITE_ELO] = 1;
    if (HasTag(tags, "BlackElo")) switches.on[PgnTagOptions::BLACK_ELO] = 1;
}

std::string WholeTagValue(const PgnTagList& fileTags, std::string_view name, const char* field, size_t width) {
    // With a file value cut to "Internat", a field still reading "Internat" gives the whole value,
    // an edited one itself. Among duplicate tags the first whose cut matches wins.
    for (const PgnTag& t : fileTags)
        if (sameName(t.name, name) && cutTo(t.value, width) == field) return t.value;
    return field;
}
