/*
 * Keeps the program's one text table, from which rows are looked up in the current language.
 */
#include "shell/texts.h"

#include "platform/core/paths.h"

namespace pm {

TextTable& gameTexts() {
    static TextTable table(kGameTextRows);
    return table;
}

Result<void> loadGameTexts(const std::string& path) {
    std::string file = path.empty() ? installRoot() + "/texts.tsv" : path;
    Result<TextTable> table = TextTable::load(file, kGameTextRows);
    if (!table) return fail(table.error());
    // Replaced only after a successful load, so a failure leaves the earlier texts in use.
    gameTexts() = std::move(table.value());
    return {};
}

const std::string& Text(int row) { return gameTexts().text(row, g_language); }

std::string FormatRow(int row, const std::vector<TextArg>& args) { return formatText(Text(row), args); }

} // namespace pm
