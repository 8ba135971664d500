#pragma once
// One PGN tag line, fed a byte at a time after its "[": the name, one blank,
// the quoted value with \" and \\ escapes, and the rest up to "]". A line end
// also ends the tag, so an unclosed quote or bracket never swallows the games
// that follow.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "gamefiles/pgnbytescan.h"
#include "gamefiles/pgnheader.h"

class PgnTagLine {
public:
    // Longer than any field; a value is cut to its field later anyway.
    static constexpr size_t kMaxValue = 255;
    static constexpr size_t kMaxName = 32;

    void start();
    // True when the tag line is complete (the byte that completes it is consumed).
    bool feed(char c);
    // Feeds bytes from p until the line is complete or n are used; returns how
    // many were used and sets done when the line is complete.
    size_t feed(const char* p, size_t n, bool& done);
    // Completes a line that the end of the text cut short; true when it names a tag.
    bool finish();
    // Stores a recognised tag in the header; false for any other name.
    bool apply(PgnHeader& header) const;

    // A whole line of the commonest form, Name "Value"], from just after its
    // "[": the bytes it takes, its name and value in place; 0 for any other.
    static size_t readPlain(const char* p, size_t n, std::string_view& name, std::string_view& value) {
        using pgnscan::findAny;
        const size_t blank = findAny<'"', ' ', ']', '\n'>(p, 0, n);
        if (blank + 1 >= n || p[blank] != ' ' || p[blank + 1] != '"') return 0;
        const size_t close = findAny<'"', '\\', '\n', '\r'>(p, blank + 2, n);
        if (close + 1 >= n || p[close] != '"' || p[close + 1] != ']') return 0;
        name = std::string_view(p, std::min(blank, kMaxName));
        value = std::string_view(p + blank + 2, std::min(close - blank - 2, kMaxValue));
        return close + 2;
    }
    // Stores a tag whose name a blank followed; false for a name the header does not hold.
    static bool applyTag(PgnHeader& header, std::string_view name, std::string_view value);

    // Valid until the next start(), and while the bytes fed last are.
    std::string_view name() const { return viewed_ ? nameView_ : std::string_view(name_); }
    std::string_view value() const { return viewed_ ? valueView_ : std::string_view(value_); }

private:
    enum State { NAME, BEFORE_QUOTE, VALUE, ESCAPE, AFTER_VALUE };
    State state_ = NAME;
    bool blankAfterName_ = false;
    std::string name_;
    std::string value_;
    std::string pending_; // text after a closing quote, kept if another quote follows
    // A plain line fed whole is read in place: its name and value are views of the bytes fed.
    bool viewed_ = false;
    std::string_view nameView_, valueView_;
};

// The header's text field of a tag name (case ignored) and its width; null
// for Result and for names the header does not hold.
char* PgnHeaderField(PgnHeader& header, std::string_view name, size_t& width);

// The result code of a Result tag value, or 0 when the value names none.
int PgnResultFromTag(std::string_view value);
