#include "gamefiles/pgngamestarts.h"

#include <algorithm>

namespace {

constexpr int64_t kLookBack = 4096;
constexpr size_t kChunk = 1u << 20;

bool tagNameByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Adds the game starts of [from, to) at or after keepFrom to out, stopping
// after limit of them. Lines are known from the first line end after from on.
void findStarts(const PgnPageIndex::ReadAt& read, int64_t from, int64_t to, int64_t keepFrom,
                std::vector<int64_t>& out, size_t limit) {
    std::vector<char> buffer(kChunk + 1);
    // What the last line with more than blanks was: known, and whether a tag line.
    bool lastKnown = from == 0, lastIsTag = false;
    bool atLineStart = from == 0, lineKnown = from == 0, isTag = false, blank = true;
    for (int64_t at = from; at < to;) {
        // One byte more than the chunk, so that a "[" at its end sees what follows.
        const size_t want = static_cast<size_t>(std::min<int64_t>(kChunk, to - at));
        const size_t got = read(at, buffer.data(), want + 1);
        if (got == 0) return;
        const size_t n = std::min(got, want);
        for (size_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (atLineStart) {
                isTag = c == '[';
                if (isTag && lastKnown && !lastIsTag && i + 1 < got && tagNameByte(buffer[i + 1]) &&
                    at + static_cast<int64_t>(i) >= keepFrom) {
                    out.push_back(at + static_cast<int64_t>(i));
                    if (out.size() >= limit) return;
                }
                atLineStart = false;
            }
            if (c == '\n') {
                // Blank lines between tag lines leave one tag section, as the reader takes it.
                if (lineKnown && !blank) {
                    lastKnown = true;
                    lastIsTag = isTag;
                }
                lineKnown = atLineStart = blank = true;
                isTag = false;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                blank = false;
            }
        }
        at += static_cast<int64_t>(n);
    }
}

} // namespace

namespace pgngamestarts {

int64_t startAtOrAfter(const PgnPageIndex::ReadAt& read, int64_t size, int64_t offset) {
    offset = std::clamp<int64_t>(offset, 0, size);
    std::vector<int64_t> starts;
    findStarts(read, std::max<int64_t>(0, offset - kLookBack), size, offset, starts, 1);
    return starts.empty() ? size : starts.front();
}

int64_t startBefore(const PgnPageIndex::ReadAt& read, int64_t size, int64_t end, int games) {
    end = std::clamp<int64_t>(end, 0, size);
    for (int64_t tail = 1 << 18;; tail *= 4) {
        const int64_t from = std::max<int64_t>(0, end - tail);
        std::vector<int64_t> starts;
        findStarts(read, from, end, from, starts, SIZE_MAX);
        if (static_cast<int>(starts.size()) >= games) return starts[starts.size() - static_cast<size_t>(games)];
        if (from == 0) return starts.empty() ? end : starts.front();
    }
}

} // namespace pgngamestarts
