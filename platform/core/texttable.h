#pragma once
// A table of user-visible texts: numbered rows, one column per language and
// two spare columns, read from a tab-separated UTF-8 data file. The game and
// the tutorial each have one; every text they show comes from theirs.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace pm {

// Language numbers: the column of a row that holds a language's text.
enum Language : int {
    LANG_FRENCH = 0,
    LANG_ENGLISH = 1,
    LANG_SPANISH = 2,
    LANG_DUTCH = 3,
    LANG_ITALIAN = 4,
    LANG_GERMAN = 5,
    LANG_POLISH = 6,
};
inline constexpr int kLanguageCount = 7;
inline constexpr int kTextColumns = 9;

class TextTable {
public:
    using Row = std::array<std::string, kTextColumns>;

    TextTable() = default;
    explicit TextTable(int rowCount) : rows_(static_cast<size_t>(rowCount)) {}

    // Lines "row<TAB>col0<TAB>...<TAB>col8"; '#' lines and blank lines are
    // skipped, missing columns and unlisted rows are empty. Rows must rise and
    // lie below rowCount; \n \r \t \\ are the only escapes.
    static Result<TextTable> parse(std::string_view text, int rowCount);
    static Result<TextTable> load(const std::string& path, int rowCount);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The text of a row in a column; empty outside the table.
    const std::string& text(int row, int column) const;

private:
    std::vector<Row> rows_;
};

// The folder code of a language's per-language data ("pl" for Polish); empty
// for a value that names no language.
std::string languageFolderCode(int language);

} // namespace pm
