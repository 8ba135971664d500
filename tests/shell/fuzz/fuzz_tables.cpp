// libFuzzer entry: the bytes as the menu layout, the game's text table and
// the course's text table. Every language's menu is built into a menu bar;
// every text that serves as a format is put through the formatters, in
// every language, and must take the arguments its English text takes.
#include <QMenuBar>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "gamestate/gamesettings.h"
#include "netplay/netgame.h"
#include "platform/core/texttable.h"
#include "platform/ui/commandmap.h"
#include "shell/menulayout.h"
#include "shell/shellhosts.h"
#include "shell/texts.h"
#include "tests/support/fuzzapplication.h"
#include "tests/support/fuzzentry.h"

namespace {

// The conversions of a format, "%%" left out, and a "%" left open at the
// end as it stands (the program's own English texts never end so).
std::string conversions(const std::string& format) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0123456789.").find(format[j]) != std::string_view::npos) ++j;
        if (j == format.size()) return out + format.substr(i);
        if (format[j] != '%') out += format.substr(i, j - i + 1);
        i = j;
    }
    return out;
}

std::string head(const std::string& path, int lines) {
    std::istringstream in(pm::fuzz::fileBytes(path));
    std::string out, line;
    for (int i = 0; i < lines && std::getline(in, line); ++i) out += line + "\n";
    return out;
}

pm::fuzz::Seeds seeds() {
    const std::string data = std::string(PM_SOURCE_DIR) + "/data/";
    return {
        {"menus.tsv", pm::fuzz::fileBytes(data + "menus.tsv")},
        {"texts.tsv", head(data + "texts.tsv", 60)},
        {"formats.tsv", "35\tPartie n\xC2\xB0 %d\tGame n\xC2\xB0 %d\n198\tLe fichier %s\tThe file %s has been created.\n"
                        "238\tRecevoir %s ( %d octets) ?\tDo you want to receive the file %s ( %d bytes) ?\n"},
        {"texts-tutorial.tsv", head(data + "texts-tutorial.tsv", 40)},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    pm::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto layout = pm::MenuLayout::parse(text)) {
        static const pm::ui::CommandMap commands;
        for (int language = 0; language < pm::kLanguageCount; ++language) {
            pm::ui::MenuModel menu = layout->menu(language);
            pm::AddLanguageItem(menu);
            QMenuBar bar;
            pm::ui::buildMenuBar(bar, menu, commands);
        }
        layout->commandIds();
    }
    if (auto table = pm::TextTable::parse(text, pm::kGameTextRows)) {
        pm::gameTexts() = *table;
        pm::ShellTextTable localised;
        for (int row = 0; row < pm::kGameTextRows; ++row) {
            const std::string english = table->text(row, pm::LANG_ENGLISH);
            const std::string wanted = conversions(english);
            if (wanted.empty()) continue;
            for (int language = 0; language < pm::kLanguageCount; ++language) {
                g_language = language;
                pm::fuzz::requireSame(wanted, conversions(localised.text(english)),
                                      "a text takes other arguments than its English text");
                if (wanted == "%s" || wanted == "%s%s") FormatRow(english.c_str(), "Ola", "partia.pgn");
                if (wanted == "%s%d") FormatRowNumber(english.c_str(), "partia.pgn", 4096);
                pm::FormatRow(row, {std::string("Ola"), 7});
            }
        }
        pm::gameTexts() = pm::TextTable(pm::kGameTextRows);
    }
    // The course reads its table with room for 400 rows.
    if (auto table = pm::TextTable::parse(text, 400))
        for (int row = 0; row < 400; row += 7) table->text(row, row % pm::kTextColumns);
    return 0;
}
