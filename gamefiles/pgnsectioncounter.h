#pragma once
// Finds where the tag sections of PGN games end, byte for byte as the PGN
// reader's scanner does, but without reading the tags: enough to number the
// games and find the pages of a large file quickly when no filter hides games.
#include <cstddef>
#include <cstdint>

class PgnSectionCounter {
public:
    // The scanner's state at a page start: inside a game's movetext after the
    // first page, and at a line start at the very start of the source.
    PgnSectionCounter(bool inGame, bool atLineStart) : inGame_(inGame), atLineStart_(atLineStart) {}

    // Reads text from i on; true when a tag section ends before text[i] (its
    // first movetext byte, not consumed), false when the text ran out. base
    // is text's offset in the source, for sectionStart().
    bool next(const char* text, size_t n, size_t& i, int64_t base = 0);
    // The source offset of the "[" that opened the last section begun.
    int64_t sectionStart() const { return sectionStart_; }
    // At the end of the source: true when a section was still open (it ends there).
    bool open() const { return state_ == TAG || state_ == AFTER_TAG; }
    // In plain movetext (a "[" there opens a game), or after a tag section's last line.
    bool inMoveText() const { return state_ == MOVETEXT; }
    bool afterTags() const { return state_ == AFTER_TAG; }

private:
    enum State { MOVETEXT, BRACE, LINE_COMMENT, TAG, AFTER_TAG };
    // Where a tag line is: before its value, in it, just after an escape, after it.
    enum TagPart { NAME, VALUE, ESCAPE, AFTER_VALUE };
    State state_ = MOVETEXT;
    TagPart tag_ = NAME;
    bool inGame_;
    bool atLineStart_;
    int64_t sectionStart_ = -1;
};
