#include "gamefiles/pgnmovetextlexer.h"

#include <algorithm>
#include <cstdint>

namespace {

// The classes of the bytes, looked up once per byte: blanks, the bytes that
// end a token, and those that a comment's text stops at.
enum : uint8_t { kBlank = 1, kEndsToken = 2, kStopsComment = 4 };
struct ByteClasses {
    uint8_t of[256] = {};
    constexpr ByteClasses() {
        for (unsigned char c : {' ', '\t', '\n', '\r'}) of[c] = kBlank | kEndsToken;
        for (unsigned char c : {'(', ')', '{', ';'}) of[c] = kEndsToken;
        for (unsigned char c : {'}', '{', '\n', '\r'}) of[c] |= kStopsComment;
    }
};
constexpr ByteClasses kClasses;

bool isSeparator(char c) { return kClasses.of[static_cast<unsigned char>(c)] & kBlank; }
bool endsToken(char c) { return kClasses.of[static_cast<unsigned char>(c)] & kEndsToken; }

void appendBounded(std::string& out, std::string_view text) {
    if (out.size() < PgnMoveTextLexer::kMaxComment)
        out.append(text.substr(0, PgnMoveTextLexer::kMaxComment - out.size()));
}

} // namespace

bool PgnMoveTextLexer::joinEp() {
    // After the separator: "ep." or "e.p." in either case, then a separator or the end.
    size_t p = pos_;
    while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t')) ++p;
    if (p >= text_.size() || (text_[p] != 'e' && text_[p] != 'E')) return false;
    for (std::string_view form : {std::string_view("ep."), std::string_view("e.p.")}) {
        if (p + form.size() > text_.size()) continue;
        bool same = true;
        for (size_t i = 0; i < form.size() && same; ++i) {
            char c = text_[p + i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            same = c == form[i];
        }
        size_t end = p + form.size();
        if (same && (end == text_.size() || endsToken(text_[end]) || text_[end] == '+' || text_[end] == '#')) {
            text_out_ += " ep.";
            pos_ = end;
            return true;
        }
    }
    return false;
}

PgnMoveTextLexer::Kind PgnMoveTextLexer::next() {
    text_out_.clear();
    view_ = {};
    const size_t n = text_.size();
    while (pos_ < n) {
        char c = text_[pos_];
        if (lineStart_ && c == '%') {
            while (pos_ < n && text_[pos_] != '\n') ++pos_;
            continue;
        }
        if (c == '\n') {
            lineStart_ = true;
            ++pos_;
            continue;
        }
        lineStart_ = false;
        if (isSeparator(c)) {
            ++pos_;
            continue;
        }
        ++pos_;
        switch (c) {
        case '(': return OPEN;
        case ')': return CLOSE;
        case '{': {
            // A further "{" inside empties what was gathered before it.
            while (pos_ < n && text_[pos_] != '}') {
                // Plain text in runs; the bytes that change it one by one.
                size_t end = pos_;
                while (end < n && !(kClasses.of[static_cast<unsigned char>(text_[end])] & kStopsComment)) ++end;
                appendBounded(text_out_, text_.substr(pos_, end - pos_));
                pos_ = end;
                if (pos_ >= n || text_[pos_] == '}') break;
                char d = text_[pos_++];
                if (d == '{') text_out_.clear();
                else if (d == '\n') text_out_.push_back(' ');
            }
            if (pos_ < n) ++pos_;
            else endedInComment_ = true;
            view_ = text_out_;
            return COMMENT;
        }
        case ';':
            while (pos_ < n && text_[pos_] != '\n') {
                char d = text_[pos_++];
                if (d != '\r' && text_out_.size() < kMaxComment) text_out_.push_back(d);
            }
            view_ = text_out_;
            return COMMENT;
        default: break;
        }
        const size_t start = pos_ - 1;
        while (pos_ < n && !endsToken(text_[pos_])) ++pos_;
        view_ = text_.substr(start, std::min(pos_ - start, kMaxComment));
        // An "ep." after blanks; most tokens are followed by one blank and a digit or a letter other than e.
        if (pos_ < n && isSeparator(text_[pos_]) &&
            !(pos_ + 1 < n && text_[pos_ + 1] != 'e' && text_[pos_ + 1] != 'E' && !isSeparator(text_[pos_ + 1]))) {
            text_out_.assign(view_);
            if (joinEp()) {
                // "exd6 ep.+" keeps its check mark.
                if (pos_ < n && (text_[pos_] == '+' || text_[pos_] == '#')) text_out_.push_back(text_[pos_++]);
                view_ = text_out_;
            }
        }
        return TOKEN;
    }
    return END;
}
