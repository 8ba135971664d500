#include "gamefiles/pgnmovetextlexer.h"

#include <algorithm>

#include "gamefiles/pgnbytescan.h"

namespace {

using pgnlex::kBlank;
using pgnlex::kBrace;
using pgnlex::kClose;
using pgnlex::kOpen;
using pgnlex::kPercent;
using pgnlex::kSemicolon;
using pgnlex::kindOf;

void appendBounded(std::string& out, const char* from, size_t n) {
    if (out.size() < PgnMoveTextLexer::kMaxComment)
        out.append(from, std::min(n, PgnMoveTextLexer::kMaxComment - out.size()));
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
        const bool ends = end == text_.size() || text_[end] == '+' || text_[end] == '#' ||
                          pgnlex::kKinds.endsToken[static_cast<unsigned char>(text_[end])];
        if (same && ends) {
            text_out_ += " ep.";
            pos_ = end;
            return true;
        }
    }
    return false;
}

void PgnMoveTextLexer::joinEpAfterToken() {
    const char* p = text_.data();
    const size_t n = text_.size();
    const char c1 = p[pos_ + 1], c2 = p[pos_ + 2];
    if ((c1 == 'e' || c1 == 'E') && c2 != 'p' && c2 != 'P' && c2 != '.') return;
    text_out_.assign(view_);
    if (!joinEp()) return;
    // "exd6 ep.+" keeps its check mark.
    if (pos_ < n && (p[pos_] == '+' || p[pos_] == '#')) text_out_.push_back(p[pos_++]);
    view_ = text_out_;
}

PgnMoveTextLexer::Kind PgnMoveTextLexer::other(size_t pos) {
    using pgnscan::findAny;
    const char* p = text_.data();
    const size_t n = text_.size();
    for (;;) {
        while (pos < n && kindOf(p[pos]) == kBlank) ++pos;
        if (pos >= n) {
            pos_ = pos;
            view_ = {};
            return END;
        }
        // A "%" that starts a line passes the line over. Every item ends
        // before a line end or on a byte of its own, so the byte before tells.
        if (kindOf(p[pos]) == kPercent && (pos == 0 || p[pos - 1] == '\n')) {
            pos = findAny<'\n'>(p, pos, n);
            continue;
        }
        // A move number after such a line, as next() passes them.
        if (numbers_ && static_cast<unsigned>(p[pos] - '1') < 9 && passMoveNumber(pos)) continue;
        break;
    }
    const uint8_t kind = kindOf(p[pos]);
    const size_t start = pos++;
    switch (kind) {
    case kOpen: pos_ = pos; view_ = {}; return OPEN;
    case kClose: pos_ = pos; view_ = {}; return CLOSE;
    case kBrace: {
        text_out_.clear();
        // A further "{" inside empties what was gathered before it.
        for (;;) {
            // Plain text in runs; the bytes that change it one by one.
            const size_t end = findAny<'}', '{', '\n', '\r'>(p, pos, n);
            appendBounded(text_out_, p + pos, end - pos);
            pos = end;
            if (pos >= n || p[pos] == '}') break;
            const char d = p[pos++];
            if (d == '{') text_out_.clear();
            else if (d == '\n') text_out_.push_back(' ');
        }
        if (pos < n) ++pos;
        else endedInComment_ = true;
        pos_ = pos;
        view_ = text_out_;
        return COMMENT;
    }
    case kSemicolon:
        text_out_.clear();
        // To the line end, which stays for the next item; carriage returns are dropped.
        for (;;) {
            const size_t end = findAny<'\n', '\r'>(p, pos, n);
            appendBounded(text_out_, p + pos, end - pos);
            pos = end;
            if (pos >= n || p[pos] == '\n') break;
            ++pos;
        }
        pos_ = pos;
        view_ = text_out_;
        return COMMENT;
    default: return tokenFrom(start); // a "%" inside a line
    }
}
