#pragma once
// Splits PGN movetext into tokens, comments and variation marks. Blanks,
// tabs and line ends separate tokens, and so do "(", ")", "{" and ";", so a
// token glued to them reads like a separate one; "{...}" and ";" to the line
// end are comments; a line that starts with "%" is passed over. A separate
// "ep." or "e.p." after a token is joined to it as " ep.".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pgnlex {
// What a byte is to the lexer, looked up once per byte.
enum : uint8_t { kText, kBlank, kOpen, kClose, kBrace, kSemicolon, kPercent };
struct ByteKinds {
    uint8_t of[256] = {};
    bool endsToken[256] = {};
    bool beforeEp[256] = {}; // the bytes after a token's blank that may lead to an "ep."
    constexpr ByteKinds() {
        for (unsigned char c : {' ', '\t', '\n', '\r'}) of[c] = kBlank;
        of[static_cast<unsigned char>('(')] = kOpen;
        of[static_cast<unsigned char>(')')] = kClose;
        of[static_cast<unsigned char>('{')] = kBrace;
        of[static_cast<unsigned char>(';')] = kSemicolon;
        of[static_cast<unsigned char>('%')] = kPercent;
        for (unsigned char c : {' ', '\t', '\n', '\r', '(', ')', '{', ';'}) endsToken[c] = true;
        for (unsigned char c : {' ', '\t', 'e', 'E'}) beforeEp[c] = true;
    }
};
inline constexpr ByteKinds kKinds;
inline uint8_t kindOf(char c) { return kKinds.of[static_cast<unsigned char>(c)]; }

// The end of the move number at p[pos], a digit 1 to 9 followed by digits
// and at least one "." ("12.", "3..."), with its first nine digits in
// number; pos when no "." follows the digits.
inline size_t moveNumberEnd(const char* p, size_t n, size_t pos, int& number) {
    size_t i = pos + 1;
    number = p[pos] - '0';
    for (; i < n && static_cast<unsigned>(p[i] - '0') < 10; ++i)
        if (i - pos < 9) number = number * 10 + (p[i] - '0');
    size_t end = i;
    while (end < n && p[end] == '.') ++end;
    return end == i ? pos : end;
}
} // namespace pgnlex

class PgnMoveTextLexer {
public:
    enum Kind { TOKEN, COMMENT, OPEN, CLOSE, END };
    // Longer comments are cut; no real comment comes near it.
    static constexpr size_t kMaxComment = 1u << 16;

    explicit PgnMoveTextLexer(std::string_view text) : text_(text) {}

    // The next item; its text (token or comment) is in text(), valid until the next call.
    // Inline: most items are tokens after a blank, and the reader asks for every one.
    Kind next() {
        const char* p = text_.data();
        const size_t n = text_.size();
        // The place in a local: the text's bytes may alias the members.
        size_t pos = pos_;
        for (;;) {
            while (pos < n && pgnlex::kindOf(p[pos]) == pgnlex::kBlank) ++pos;
            if (pos >= n || pgnlex::kindOf(p[pos]) != pgnlex::kText) return other(pos);
            if (!numbers_ || static_cast<unsigned>(p[pos] - '1') >= 9 || !passMoveNumber(pos)) return tokenFrom(pos);
        }
    }
    // With a place to keep it, a move number alone ("12." or "12...", its
    // first nine digits) is kept there and passed over instead of given as a
    // token; nullptr gives it as a token again.
    void takeMoveNumbers(int* number) { numbers_ = number; }
    std::string_view text() const { return view_; }
    size_t position() const { return pos_; }
    // Whether the text ended inside a "{" comment.
    bool endedInComment() const { return endedInComment_; }

private:
    // The token that starts at start, with an "ep." after it joined.
    Kind tokenFrom(size_t start) {
        const char* p = text_.data();
        const size_t n = text_.size();
        size_t pos = start + 1;
        while (pos < n && !pgnlex::kKinds.endsToken[static_cast<unsigned char>(p[pos])]) ++pos;
        pos_ = pos;
        view_ = std::string_view(p + start, std::min(pos - start, kMaxComment));
        // An "ep." after blanks; most tokens are followed by one blank and
        // neither another nor an "e", and that blank is passed over here.
        if (pos + 2 < n && (p[pos] == ' ' || p[pos] == '\t')) {
            if (pgnlex::kKinds.beforeEp[static_cast<unsigned char>(p[pos + 1])]) joinEpAfterToken();
            else pos_ = pos + 1;
        }
        return TOKEN;
    }
    // Whether the token at start, a digit 1 to 9, is a move number alone
    // that no "ep." joins: then it is kept and pos moves past it.
    bool passMoveNumber(size_t& pos) {
        const char* p = text_.data();
        const size_t n = text_.size();
        // Most are "7. " or "12. " before a byte that cannot start an "ep.".
        if (pos + 5 < n) {
            const char* q = p + pos;
            const size_t len = q[1] == '.' ? 2 : static_cast<unsigned>(q[1] - '0') < 10 && q[2] == '.' ? 3 : 0;
            if (len && q[len] == ' ' && !pgnlex::kKinds.beforeEp[static_cast<unsigned char>(q[len + 1])]) {
                *numbers_ = len == 2 ? q[0] - '0' : (q[0] - '0') * 10 + (q[1] - '0');
                pos += len + 1;
                return true;
            }
        }
        int number = 0;
        const size_t end = pgnlex::moveNumberEnd(p, n, pos, number);
        if (end == pos || end - pos > kMaxComment) return false;
        if (end < n && !pgnlex::kKinds.endsToken[static_cast<unsigned char>(p[end])]) return false;
        // The blank after it may lead to an "ep.", which tokenFrom joins.
        if (end + 2 < n && (p[end] == ' ' || p[end] == '\t')) {
            const char c1 = p[end + 1], c2 = p[end + 2];
            const bool e = c1 == 'e' || c1 == 'E';
            if (pgnlex::kKinds.beforeEp[static_cast<unsigned char>(c1)] && (!e || c2 == 'p' || c2 == 'P' || c2 == '.'))
                return false;
        }
        *numbers_ = number;
        pos = end;
        return true;
    }
    // Any item but a token after blanks: the end, "%" lines, marks, comments.
    Kind other(size_t pos);
    // After a token and a blank: an "ep." that follows joined to it.
    void joinEpAfterToken();
    bool joinEp();

    std::string_view text_;
    size_t pos_ = 0;
    int* numbers_ = nullptr;
    bool endedInComment_ = false;
    std::string text_out_;
    // The item's text: most tokens straight from the movetext, else text_out_.
    std::string_view view_;
};
