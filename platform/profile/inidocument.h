#pragma once
// An ini text with the matching rules of the private-profile calls: sections
// and keys compared without case and trimmed, the first of duplicates wins,
// values trimmed and stripped of one pair of enclosing quotes. Edits keep
// every other line of the text as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // The value of a key, or nothing when the section or key is absent.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;

    // Sets a key, creating the section and key as needed.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // Removes a key (true when it existed).
    bool removeKey(std::string_view section, std::string_view key);
    // Removes a section with all its lines (true when it existed).
    bool removeSection(std::string_view section);

    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // The text with CRLF line ends.
    std::string text() const;

private:
    struct Line {
        std::string raw;
    };
    // Index of the first line of a section's body, or npos.
    size_t findSection(std::string_view section) const;
    // End of a section's body: the next section header or the end.
    size_t sectionEnd(size_t bodyStart) const;
    size_t findKey(size_t bodyStart, std::string_view key) const;

    std::vector<Line> lines_;
};

// Parses the value of a key as the C library's atoi does: optional blanks,
// an optional sign, then digits; 0 when there are none.
int profileAtoi(std::string_view text);

// Struct values: each byte as two upper-case hex digits, then a checksum byte
// (the sum of the bytes modulo 256).
std::string encodeProfileStruct(const void* data, size_t size);
// False (and dest untouched) when the text is not exactly size bytes plus a
// valid checksum.
bool decodeProfileStruct(std::string_view text, void* dest, size_t size);

} // namespace pm
