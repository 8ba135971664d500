/*
 * Turns tab-separated text into a fixed number of rows and looks cells up by row and column.
 * Loading reads the whole file and hands it to the parser, which checks the encoding, cuts lines,
 * then tabs, and undoes escapes last, so an escaped tab never splits a field. The first bad line
 * ends the parse with an error naming that line, so a caller gets a full table or none.
 */
#include "platform/core/texttable.h"

#include <fstream>
#include <sstream>

#include "platform/core/textencoding.h"

namespace pm {
namespace {

// Undoes the escapes of a field; false on an unknown escape.
bool unescape(std::string_view field, std::string& out) {
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash that ends the field has nothing to escape and counts as an error.
        if (++i == field.size()) return false;
        switch (field[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // Empty fields are kept, and a line without tabs gives one field, so fields[0] exists for
        // every line.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool parseRowNumber(std::string_view s, int& row) {
    // Six digits at most keep the value at 999999 or below, so the int cannot overflow.
    if (s.empty() || s.size() > 6) return false;
    row = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        row = row * 10 + (c - '0');
    }
    return true;
}

} // namespace

Result<TextTable> TextTable::parse(std::string_view text, int rowCount) {
    if (!isValidUtf8(text)) return fail("the text table is not UTF-8");
    TextTable table(rowCount);
    int previous = -1;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // size + 1 marks the end, because pos == size is still a line: the empty one after a final
        // newline.
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto where = [&] { return "text table line " + std::to_string(lineNo) + ": "; };
        std::vector<std::string_view> fields = splitTabs(line);
        int row = 0;
        if (!parseRowNumber(fields[0], row)) return fail(where() + "no row number");
        // rows_ is indexed unchecked below, so this test must come first; a row is never negative,
        // as a sign fails the digit test.
        if (row >= rowCount) return fail(where() + "row " + std::to_string(row) + " is past the table");
        // Starting previous at -1 lets row 0 come first; an equal number fails too, which rules
        // out duplicate rows.
        if (row <= previous) return fail(where() + "row " + std::to_string(row) + " out of order");
        if (fields.size() - 1 > kTextColumns) return fail(where() + "too many columns");
        for (size_t c = 1; c < fields.size(); ++c) {
            if (!unescape(fields[c], table.rows_[row][c - 1])) return fail(where() + "bad escape");
        }
        previous = row;
    }
    return table;
}

Result<TextTable> TextTable::load(const std::string& path, int rowCount) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read " + path);
    std::ostringstream all;
    all << in.rdbuf();
    Result<TextTable> table = parse(all.str(), rowCount);
    if (!table) return fail(path + ": " + table.error());
    return table;
}

const std::string& TextTable::text(int row, int column) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    if (row < 0 || row >= rowCount() || column < 0 || column >= kTextColumns) return empty;
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

std::string languageFolderCode(int language) {
    static const char* const codes[kLanguageCount] = {"fr", "uk", "sp", "nl", "it", "d", "pl"};
    if (language < 0 || language >= kLanguageCount) return {};
    return codes[language];
}

} // namespace pm
