#pragma once
// Splits PGN movetext into tokens, comments and variation marks. Blanks,
// tabs and line ends separate tokens, and so do "(", ")", "{" and ";", so a
// token glued to them reads like a separate one; "{...}" and ";" to the line
// end are comments; a line that starts with "%" is passed over. A separate
// "ep." or "e.p." after a token is joined to it as " ep.".
#include <cstddef>
#include <string>
#include <string_view>

class PgnMoveTextLexer {
public:
    enum Kind { TOKEN, COMMENT, OPEN, CLOSE, END };
    // Longer comments are cut; no real comment comes near it.
    static constexpr size_t kMaxComment = 1u << 16;

    explicit PgnMoveTextLexer(std::string_view text) : text_(text) {}

    // The next item; its text (token or comment) is in text(), valid until the next call.
    Kind next();
    std::string_view text() const { return view_; }
    size_t position() const { return pos_; }
    // Whether the text ended inside a "{" comment.
    bool endedInComment() const { return endedInComment_; }

private:
    // The token that starts at start, with an "ep." after it joined.
    Kind tokenFrom(size_t start);
    // Any item but a token after blanks: the end, "%" lines, marks, comments.
    Kind other(size_t pos);
    // After a token and a blank: an "ep." that follows joined to it.
    [[gnu::noinline]] void joinEpAfterToken();
    bool joinEp();

    std::string_view text_;
    size_t pos_ = 0;
    bool endedInComment_ = false;
    std::string text_out_;
    // The item's text: most tokens straight from the movetext, else text_out_.
    std::string_view view_;
};
