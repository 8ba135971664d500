#include "gamefiles/pgntagline.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <strings.h>

#include "gamefiles/pgnbytescan.h"
#include "platform/core/textencoding.h"

namespace {

// Longer than any field; a value is cut to its field later anyway.
constexpr size_t kMaxValue = 255;
constexpr size_t kMaxName = 32;

// Whether every byte is ASCII, which is valid UTF-8 as it stands: eight at a time.
bool isAscii(std::string_view v) {
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= v.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, v.data() + i, 8);
        any |= w;
    }
    for (; i < v.size(); ++i) any |= static_cast<unsigned char>(v[i]);
    return (any & 0x8080808080808080ull) == 0;
}

} // namespace

void PgnTagLine::start() {
    state_ = NAME;
    blankAfterName_ = false;
    name_.clear();
    value_.clear();
    pending_.clear();
}

bool PgnTagLine::feed(char c) {
    if (c == '\n') return true;
    switch (state_) {
    case NAME:
        if (c == ']') return true;
        if (c == ' ') {
            blankAfterName_ = true;
            state_ = BEFORE_QUOTE;
        } else if (c == '"') {
            state_ = VALUE; // no blank: the tag is skipped, but its quotes still count
        } else if (name_.size() < kMaxName) {
            name_.push_back(c);
        }
        return false;
    case BEFORE_QUOTE:
        if (c == ']') return true;
        if (c == '"') state_ = VALUE;
        return false;
    case VALUE:
        if (c == '\\') state_ = ESCAPE;
        else if (c == '"') state_ = AFTER_VALUE, pending_.clear();
        else if (c != '\r' && value_.size() < kMaxValue) value_.push_back(c);
        return false;
    case ESCAPE:
        if (c != '"' && c != '\\' && value_.size() < kMaxValue) value_.push_back('\\');
        if (value_.size() < kMaxValue) value_.push_back(c);
        state_ = VALUE;
        return false;
    case AFTER_VALUE:
        // A further quote before "]" means the value held unescaped quotes: keep them.
        if (c == '"') {
            value_.push_back('"');
            value_ += pending_;
            pending_.clear();
        } else if (c == ']') {
            return true;
        } else if (pending_.size() < kMaxValue) {
            pending_.push_back(c);
        }
        return false;
    }
    return false;
}

size_t PgnTagLine::feed(const char* p, size_t n, bool& done) {
    done = false;
    size_t i = 0;
    while (i < n) {
        // The plain bytes of a name or a value go in as one run.
        if (state_ == VALUE || state_ == NAME) {
            const bool value = state_ == VALUE;
            std::string& into = value ? value_ : name_;
            const size_t cap = value ? kMaxValue : kMaxName;
            const size_t j = value ? pgnscan::findAny<'"', '\\', '\n', '\r'>(p, i, n)
                                   : pgnscan::findAny<'"', ' ', ']', '\n'>(p, i, n);
            if (j > i && into.size() < cap) into.append(p + i, std::min(j - i, cap - into.size()));
            i = j;
            if (i == n) break;
        }
        if (feed(p[i++])) {
            done = true;
            break;
        }
    }
    return i;
}

bool PgnTagLine::finish() { return blankAfterName_; }

int PgnResultFromTag(std::string_view v) {
    if (v == "1-0") return PGN_WHITE_WINS;
    if (v == "0-1") return PGN_BLACK_WINS;
    if (v == "1/2-1/2" || v == "1-2/1-2" || v == "1/2" || v == "\xBD-\xBD" || v == "\xC2\xBD-\xC2\xBD")
        return PGN_DRAW;
    return 0;
}

namespace {

struct FieldAt {
    std::string_view name;
    size_t offset;
    size_t width;
};

#define PM_FIELD(name) {#name, offsetof(PgnHeader, name), sizeof(PgnHeader::name)}
constexpr FieldAt kFields[] = {
    PM_FIELD(Event), PM_FIELD(Site),  PM_FIELD(Date),  PM_FIELD(Round), PM_FIELD(WhiteElo), PM_FIELD(BlackElo),
    PM_FIELD(White), PM_FIELD(Black), PM_FIELD(ECO),   PM_FIELD(FEN),   PM_FIELD(CurrentMove),
};
#undef PM_FIELD

} // namespace

char* PgnHeaderField(PgnHeader& h, std::string_view name, size_t& width) {
    // A name is compared only with those of its length and first letter: a
    // database holds millions.
    if (name.empty()) return nullptr;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const FieldAt& f : kFields) {
        if (f.name.size() != name.size() || lower(f.name[0]) != lower(name[0])) continue;
        if (strncasecmp(name.data(), f.name.data(), f.name.size()) != 0) continue;
        width = f.width;
        return reinterpret_cast<char*>(&h) + f.offset;
    }
    return nullptr;
}

bool PgnTagLine::apply(PgnHeader& h) const {
    if (!blankAfterName_ || name_.empty()) return false;
    size_t width = 0;
    if (char* field = PgnHeaderField(h, name_, width)) {
        // Most values are UTF-8 (ASCII) already and go in without a copy.
        if (isAscii(value_) || pm::isValidUtf8(value_)) SetPgnField(field, width, value_);
        else SetPgnField(field, width, pm::toUtf8(value_, pm::CodePage::Cp1252));
        return true;
    }
    if (name_.size() != 6 || strncasecmp(name_.data(), "Result", 6) != 0) return false;
    if (int r = PgnResultFromTag(value_)) h.result = static_cast<int8_t>(r);
    return true;
}
