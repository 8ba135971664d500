/*
 * Runs over PGN text buffer by buffer as a state machine and stops at the first movetext byte
 * after each block of tag lines. Plain movetext leads into a brace comment, a line comment or a
 * tag line; a finished tag line leads to a wait that another "[" or the movetext ends. The state
 * goes back to the members on every return, so the next buffer can go on in mid-comment or just
 * after an escape.
 */
#include "gamefiles/pgnsectioncounter.h"

#include <cstring>

#include "gamefiles/pgnbytescan.h"

using pgnscan::findAny;

bool PgnSectionCounter::next(const char* w, size_t n, size_t& at, int64_t base) {
    // The state in locals: the bytes read through w may alias the members.
    State state = state_;
    TagPart tag = tag_;
    bool inGame = inGame_, atLineStart = atLineStart_;
    size_t i = at;
    auto leave = [&](bool ended) {
        state_ = state;
        tag_ = tag;
        inGame_ = inGame;
        atLineStart_ = atLineStart;
        at = i;
        return ended;
    };
    while (i < n) {
        switch (state) {
        case MOVETEXT: {
            // Plain movetext up to the next byte that can matter.
            // Line ends matter only to a "%" that starts a line: the byte before it tells.
            const size_t from = i;
            i = findAny<'[', '{', ';', '%'>(w, i, n);
            // An empty run leaves atLineStart as it was, since the byte before may lie in the
            // previous buffer.
            if (i > from) atLineStart = w[i - 1] == '\n';
            if (i == n) return leave(false);
            const char c = w[i++];
            if (c == '[') {
                // i is already past the bracket: with base 1000 and "[" at index 5, i is 6 and the
                // start is 1005. Later tag lines of the section leave it alone.
                sectionStart_ = base + static_cast<int64_t>(i) - 1;
                inGame = true;
                state = TAG;
                tag = NAME;
                continue;
            }
            // Until inGame is set, "{", ";" and "%" are ordinary bytes, so a "[" after them still
            // opens a section.
            if (inGame) {
                if (c == '{') state = BRACE;
                else if (c == ';' || (c == '%' && atLineStart)) state = LINE_COMMENT;
            }
            atLineStart = c == '\n';
            continue;
        }
        case BRACE: {
            const char* close = static_cast<const char*>(std::memchr(w + i, '}', n - i));
            // Here i < n, so end is at least 1 and w[end - 1] exists. Without a "}" the rest is
            // used up and BRACE carries over.
            const size_t end = close ? static_cast<size_t>(close - w) + 1 : n;
            atLineStart = w[end - 1] == '\n';
            if (close) state = MOVETEXT;
            i = end;
            continue;
        }
        case LINE_COMMENT: {
            const char* eol = static_cast<const char*>(std::memchr(w + i, '\n', n - i));
            if (!eol) {
                i = n;
                return leave(false);
            }
            i = static_cast<size_t>(eol - w) + 1;
            state = MOVETEXT;
            atLineStart = true;
            continue;
        }
        case TAG: {
            // One tag line at a time: a line end ends it wherever it is, "]" outside its value.
            bool ended = false;
            while (!ended) {
                if (tag == ESCAPE) {
                    if (i == n) return leave(false);
                    ended = w[i++] == '\n';
                    tag = VALUE;
                    continue;
                }
                if (tag == VALUE) {
                    i = findAny<'\n', '\\', '"'>(w, i, n);
                    if (i == n) return leave(false);
                    const char c = w[i++];
                    if (c == '\n') ended = true;
                    else tag = c == '\\' ? ESCAPE : AFTER_VALUE;
                    continue;
                }
                i = tag == NAME ? findAny<'\n', ']', '"'>(w, i, n) : findAny<'\n', ']'>(w, i, n);
                if (i == n) return leave(false);
                if (w[i++] == '"') tag = VALUE;
                else ended = true;
                // The next tag line most often follows at once.
                if (ended && i + 1 < n && w[i] == '\n' && w[i + 1] == '[') {
                    // Same outcome as the way through AFTER_TAG, which serves when "\r\n" follows
                    // or the buffer ends too soon.
                    i += 2;
                    tag = NAME;
                    ended = false;
                }
            }
            state = AFTER_TAG;
            continue;
        }
        case AFTER_TAG: {
            const char c = w[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c == '[') {
                ++i;
                state = TAG;
                tag = NAME;
                continue;
            }
            state = MOVETEXT;
            atLineStart = false;
            // i still points at the movetext byte, so the next call reads it as MOVETEXT and a "{"
            // there opens a comment.
            return leave(true);
        }
        }
    }
    return leave(false);
}
