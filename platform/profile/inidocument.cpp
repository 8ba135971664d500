/*
 * Holds an ini text as its raw lines and scans them afresh for each question, so there is no index
 * to keep in step with edits. Lookups run in two steps: findSection gives the first line of a
 * section's body, then findKey searches from there up to the line sectionEnd gives. Edits touch
 * the lines concerned, and text joins them all again. The free functions at the end turn key
 * values into integers, and struct bytes into checked hex text and back.
 */
#include "platform/profile/inidocument.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace pm {
namespace {

constexpr size_t npos = static_cast<size_t>(-1);

// isspace and tolower take an unsigned char value; a plain char above 127, as in UTF-8 text, could
// be negative and is undefined there.
std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "[name]" gives name; anything else gives nothing.
std::optional<std::string_view> sectionHeader(std::string_view line) {
    std::string_view t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the bracket is ignored: for "[ab] x" close is 3, so two characters from position
    // 1 give ab. "[]" is a header with an empty name.
    return trim(t.substr(1, close - 1));
}

bool isComment(std::string_view line) {
    std::string_view t = trim(line);
    return !t.empty() && t.front() == ';';
}

// Splits "key=value"; false for lines without '='.
bool splitKey(std::string_view line, std::string_view& key, std::string_view& value) {
    if (isComment(line)) return false;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = trim(line.substr(0, eq));
    // Only the first '=' splits, so a=b=c has the value b=c.
    value = trim(line.substr(eq + 1));
    return true;
}

std::string unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

IniDocument::IniDocument(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.push_back({std::string(line)});
        // A line end at the very end of the text opens no further line: "a\nb\n" gives two lines.
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
    }
}

size_t IniDocument::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = sectionHeader(lines_[i].raw);
        // The body starts after the header; for a header on the last line this equals
        // lines_.size(), which sectionEnd and the callers treat as an empty body.
        if (name && equalNoCase(*name, trim(section))) return i + 1;
    }
    return npos;
}

size_t IniDocument::sectionEnd(size_t bodyStart) const {
    size_t i = bodyStart;
    while (i < lines_.size() && !sectionHeader(lines_[i].raw)) ++i;
    return i;
}

size_t IniDocument::findKey(size_t bodyStart, std::string_view key) const {
    size_t end = sectionEnd(bodyStart);
    for (size_t i = bodyStart; i < end; ++i) {
        std::string_view k, v;
        if (splitKey(lines_[i].raw, k, v) && equalNoCase(k, trim(key))) return i;
    }
    return npos;
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
    size_t body = findSection(section);
    if (body == npos) return std::nullopt;
    size_t i = findKey(body, key);
    if (i == npos) return std::nullopt;
    std::string_view k, v;
    splitKey(lines_[i].raw, k, v);
    return unquote(v);
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    size_t body = findSection(section);
    if (body == npos) {
        // A blank line parts the new section from the text before, unless one is there already or
        // the document is empty.
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back({""});
        lines_.push_back({"[" + std::string(trim(section)) + "]"});
        lines_.push_back({std::string(trim(key)) + "=" + std::string(value)});
        return;
    }
    size_t i = findKey(body, key);
    if (i != npos) {
        // Keep the key as the file spells it; only the value changes.
        std::string_view raw = lines_[i].raw;
        std::string k(trim(raw.substr(0, raw.find('='))));
        lines_[i].raw = k + "=" + std::string(value);
        return;
    }
    // New keys go after the last non-blank line of the section.
    size_t end = sectionEnd(body);
    // With [a], x=1, a blank line and [b], body is 1 and end is 3; stepping back gives 2, so the
    // key lands under x=1 and the blank line stays before [b].
    size_t at = end;
    while (at > body && trim(lines_[at - 1].raw).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<long>(at), {std::string(trim(key)) + "=" + std::string(value)});
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    size_t body = findSection(section);
    if (body == npos) return false;
    size_t i = findKey(body, key);
    if (i == npos) return false;
    // Only the first match goes; a later duplicate of the key is what get finds next.
    lines_.erase(lines_.begin() + static_cast<long>(i));
    return true;
}

bool IniDocument::removeSection(std::string_view section) {
    size_t body = findSection(section);
    if (body == npos) return false;
    size_t end = sectionEnd(body);
    // body - 1 is the header itself, and end stays out, so the next section's header survives.
    lines_.erase(lines_.begin() + static_cast<long>(body - 1), lines_.begin() + static_cast<long>(end));
    return true;
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> out;
    for (const Line& l : lines_)
        if (auto name = sectionHeader(l.raw)) out.emplace_back(*name);
    return out;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> out;
    size_t body = findSection(section);
    if (body == npos) return out;
    size_t end = sectionEnd(body);
    for (size_t i = body; i < end; ++i) {
        std::string_view k, v;
        if (splitKey(lines_[i].raw, k, v)) out.emplace_back(k);
    }
    return out;
}

std::string IniDocument::text() const {
    std::string out;
    for (const Line& l : lines_) {
        out += l.raw;
        out += "\r\n";
    }
    return out;
}

int profileAtoi(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i++] - '0');
        // Held at INT_MAX + 1, the size of INT_MIN, so a long run of digits cannot overflow v and
        // -2147483648 still comes out exactly; a positive value is cut to INT_MAX below.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

std::string encodeProfileStruct(const void* data, size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    const auto* p = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve(2 * size + 2);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
        sum += p[i];
    }
    // Just the low eight bits are kept: the bytes 01 FF add up to 256, so the text is 01FF00.
    out += digits[(sum >> 4) & 15];
    out += digits[sum & 15];
    return out;
}

bool decodeProfileStruct(std::string_view text, void* dest, size_t size) {
    // Two digits a byte plus two for the checksum: size 2 needs six characters.
    if (text.size() != 2 * (size + 1)) return false;
    std::string bytes(size, '\0');
    unsigned sum = 0;
    // The round with i equal to size reads the checksum. Bytes go to a local buffer first, so a
    // bad digit or sum found late leaves dest as it was.
    for (size_t i = 0; i <= size; ++i) {
        int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        unsigned b = static_cast<unsigned>(hi * 16 + lo);
        if (i < size) {
            bytes[i] = static_cast<char>(b);
            sum += b;
        } else if ((sum & 0xFF) != b) {
            return false;
        }
    }
    if (size) std::memcpy(dest, bytes.data(), size);
    return true;
}

} // namespace pm
