#pragma once
// Finds where games begin near a byte offset of a PGN source without reading
// it from the start: a line that opens with "[" and a tag name after a line
// that is not a tag line. Comments can fool it, so what it finds is shown at
// once and checked when the exact count reaches it.
#include <cstdint>
#include <vector>

#include "gamefiles/pgnpageindex.h"

namespace pgngamestarts {

// The first game start at or after offset, or size when there is none.
int64_t startAtOrAfter(const PgnPageIndex::ReadAt& read, int64_t size, int64_t offset);
// The start of the games-th game before end (the first game start when fewer
// come before end), or end when no game starts before it.
int64_t startBefore(const PgnPageIndex::ReadAt& read, int64_t size, int64_t end, int games);

} // namespace pgngamestarts
