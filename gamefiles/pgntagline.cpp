#include "gamefiles/pgntagline.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gamefiles/pgnbytescan.h"
#include "platform/core/textencoding.h"

void PgnTagLine::start() {
    state_ = NAME;
    blankAfterName_ = false;
    viewed_ = false;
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
    using pgnscan::findAny;
    done = false;
    size_t i = 0;
    // Puts the run p[i, j) into into (cut at cap) and gives the byte that ends it,
    // consumed, or 0 at the end of the bytes fed (no run ends at a 0).
    auto endOfRun = [&](std::string& into, size_t cap, size_t j) -> char {
        if (j > i && into.size() < cap) into.append(p + i, std::min(j - i, cap - into.size()));
        i = j;
        return i == n ? 0 : p[i++];
    };
    // The commonest line whole in the bytes fed: read in place.
    if (state_ == NAME && name_.empty()) {
        if (const size_t used = readPlain(p, n, nameView_, valueView_)) {
            viewed_ = blankAfterName_ = true;
            state_ = AFTER_VALUE;
            done = true;
            return used;
        }
    }
    // Any other goes by in runs and a look at each byte that ends one.
    while (i < n) {
        switch (state_) {
        case NAME: {
            const char c = endOfRun(name_, kMaxName, findAny<'"', ' ', ']', '\n'>(p, i, n));
            if (!c) return i;
            if (c == ' ') {
                blankAfterName_ = true;
                state_ = BEFORE_QUOTE;
            } else if (c == '"') {
                state_ = VALUE; // no blank: the tag is skipped, but its quotes still count
            } else {
                done = true;
                return i;
            }
            continue;
        }
        case BEFORE_QUOTE: {
            i = findAny<'"', ']', '\n'>(p, i, n);
            if (i == n) return i;
            if (p[i++] != '"') {
                done = true;
                return i;
            }
            state_ = VALUE;
            continue;
        }
        case VALUE: {
            const char c = endOfRun(value_, kMaxValue, findAny<'"', '\\', '\n', '\r'>(p, i, n));
            if (!c) return i;
            if (c == '"') {
                state_ = AFTER_VALUE;
                pending_.clear();
            } else if (c == '\\') {
                state_ = ESCAPE;
            } else if (c == '\n') {
                done = true;
                return i;
            }
            continue;
        }
        case AFTER_VALUE:
            if (p[i] == ']') {
                done = true;
                return i + 1;
            }
            break;
        case ESCAPE: break;
        }
        if (feed(p[i++])) {
            done = true;
            return i;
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

// Whether text spells the letters of name (as long), case ignored: a byte
// other than a letter never matches one with its case bit set.
bool sameLetters(std::string_view text, std::string_view name) {
    const size_t n = name.size();
    // Words from both ends, overlapping: a name is seldom longer than 16 bytes.
    auto same = [&](size_t at, auto word) {
        decltype(word) a, b;
        std::memcpy(&a, text.data() + at, sizeof a);
        std::memcpy(&b, name.data() + at, sizeof b);
        const auto caseBits = static_cast<decltype(word)>(0x2020202020202020ull);
        return (a | caseBits) == (b | caseBits);
    };
    if (n > 16) {
        for (size_t i = 0; i < n; ++i)
            if ((text[i] | 0x20) != (name[i] | 0x20)) return false;
        return true;
    }
    if (n >= 8) return same(0, uint64_t{}) && same(n - 8, uint64_t{});
    if (n >= 4) return same(0, uint32_t{}) && same(n - 4, uint32_t{});
    for (size_t i = 0; i < n; ++i)
        if ((text[i] | 0x20) != (name[i] | 0x20)) return false;
    return true;
}

#define PM_FIELD(name) {#name, offsetof(PgnHeader, name), sizeof(PgnHeader::name)}
constexpr FieldAt kFields[] = {
    PM_FIELD(Event), PM_FIELD(Site),  PM_FIELD(Date),  PM_FIELD(Round), PM_FIELD(WhiteElo), PM_FIELD(BlackElo),
    PM_FIELD(White), PM_FIELD(Black), PM_FIELD(ECO),   PM_FIELD(FEN),   PM_FIELD(CurrentMove),
};
#undef PM_FIELD

// Each field by its name's length and first letter, told apart by these
// alone (1 + its index, 0 for none): a database holds millions of names.
constexpr auto kFieldByLengthAndLetter = [] {
    std::array<std::array<uint8_t, 32>, 32> at{};
    for (size_t k = 0; k < std::size(kFields); ++k) {
        uint8_t& slot = at[kFields[k].name.size()][kFields[k].name[0] & 0x1F];
        if (slot) throw "two fields share a length and a first letter";
        slot = static_cast<uint8_t>(k + 1);
    }
    return at;
}();

bool plainAscii(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    auto word = [p](size_t at, auto w) {
        std::memcpy(&w, p + at, sizeof w);
        return static_cast<uint64_t>(w);
    };
    uint64_t any = 0;
    // Words from both ends, overlapping, as a value is most often short.
    if (n >= 8) {
        for (size_t i = 0; i + 8 <= n; i += 8) any |= word(i, uint64_t{});
        any |= word(n - 8, uint64_t{});
    } else if (n >= 4) {
        any = word(0, uint32_t{}) | word(n - 4, uint32_t{});
    } else {
        for (size_t i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    }
    return !(any & 0x8080808080808080ull);
}

// A value of at most 16 bytes into a field that holds it whole, in a few
// moves of overlapping words rather than a call.
void copyShort(char* field, std::string_view value) {
    const char* from = value.data();
    const size_t n = value.size();
    if (n >= 8) {
        std::memcpy(field, from, 8);
        std::memcpy(field + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(field, from, 4);
        std::memcpy(field + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        field[0] = from[0];
        field[n / 2] = from[n / 2];
        field[n - 1] = from[n - 1];
    }
    field[n] = 0;
}

} // namespace

char* PgnHeaderField(PgnHeader& h, std::string_view name, size_t& width) {
    if (name.empty() || name.size() >= 32) return nullptr;
    const unsigned k = kFieldByLengthAndLetter[name.size()][name[0] & 0x1F];
    if (!k || !sameLetters(name, kFields[k - 1].name)) return nullptr;
    width = kFields[k - 1].width;
    return reinterpret_cast<char*>(&h) + kFields[k - 1].offset;
}

bool PgnTagLine::apply(PgnHeader& h) const { return blankAfterName_ && applyTag(h, name(), value()); }

bool PgnTagLine::applyTag(PgnHeader& h, std::string_view name, std::string_view value) {
    if (name.empty()) return false;
    size_t width = 0;
    if (char* field = PgnHeaderField(h, name, width)) {
        // Most values are UTF-8 (ASCII) already and go in without a copy.
        if (value.size() <= 16 && value.size() < width && plainAscii(value)) copyShort(field, value);
        else if (plainAscii(value) || pm::isValidUtf8(value)) SetPgnField(field, width, value);
        else SetPgnField(field, width, pm::toUtf8(value, pm::CodePage::Cp1252));
        return true;
    }
    if (name.size() != 6 || !sameLetters(name, "Result")) return false;
    if (int r = PgnResultFromTag(value)) h.result = static_cast<int8_t>(r);
    return true;
}
