#pragma once
// The tags of a game as a file gave them, which the game keeps so that a save
// writes its tags as they were read: values longer than their header field
// whole, tags the header has no field for, and the tags it had at all.
#include <cstddef>
#include <string>
#include <string_view>

#include "gamefiles/pgntagoptions.h"
#include "gamestate/pgnheader.h"

// The tags read but Result, CurrentMove and SetUp, which the writer writes
// from the game itself.
PgnTagList TagsAsRead(const PgnTagList& read);
bool HasTag(const PgnTagList& tags, std::string_view name);

// Turns on the switches of the tags a game was read with whose switches are
// off by default (the Elo tags), so that a save keeps them unless the user
// turns them off in the header dialog.
void SwitchOnTagsRead(const PgnTagList& tags, PgnTagOptions& switches);

// The value to write for a header field: the file's whole value while the
// field still holds its cut, else the field.
std::string WholeTagValue(const PgnTagList& fileTags, std::string_view name, const char* field, size_t width);

// Whether the writer writes a tag of this name from the header or by itself.
bool WrittenFromHeader(std::string_view name);
