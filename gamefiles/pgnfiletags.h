#pragma once
// The tags of a game read from a file that its header does not hold whole:
// tags of other names, and values longer than their header field. The game
// keeps them so that a save writes the game's tags as they were read.
#include <cstddef>
#include <string>
#include <string_view>

#include "gamestate/pgnheader.h"

// Of the tags read, those the header does not hold whole. Result,
// CurrentMove and SetUp are left out: the writer writes them itself.
PgnTagList TagsBeyondHeader(const PgnHeader& header, const PgnTagList& read);

// The value to write for a header field: the file's whole value while the
// field still holds its cut, else the field.
std::string WholeTagValue(const PgnTagList& fileTags, std::string_view name, const char* field, size_t width);

// Whether the writer writes a tag of this name from the header or by itself.
bool WrittenFromHeader(std::string_view name);
