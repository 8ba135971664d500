/*
 * Turns a tab-separated text into one menu tree per language and keeps the program-wide result.
 * Each line holds a depth, a kind or command id, a language list and one text per language; blank
 * lines and lines starting with # are skipped. loadMenuLayout picks the path, load reads the
 * bytes, and parse checks and builds. A failure at any stage comes back as a message, and the
 * current layout is replaced only after a complete success.
 */
#include "shell/menulayout.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/textencoding.h"
#include "platform/profile/inidocument.h"
#include "shell/texts.h"

namespace pm {
namespace {

using ui::MenuEntry;

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string part;
    while (std::getline(ss, part, '\t')) f.push_back(part);
    // getline yields nothing after a final tab, so the empty last field is added here: "a\t" gives
    // "a" and "". Without it, a line whose last text is empty would fail the field count in parse.
    if (!line.empty() && line.back() == '\t') f.emplace_back();
    return f;
}

// Whether a language column has the entry: "*", "nl,it" or "!nl,it".
bool hasLanguage(const std::string& langs, int language) {
    if (langs == "*") return true;
    bool negate = !langs.empty() && langs.front() == '!';
    std::stringstream ss(negate ? langs.substr(1) : langs);
    std::string code;
    bool listed = false;
    while (std::getline(ss, code, ','))
        if (code == languageFolderCode(language)) listed = true;
    // For "!nl,it" and the code nl, listed and negate are both true, so the entry is left out; for
    // a code not in the list they differ and it is kept.
    return listed != negate;
}

// "\t" in a text stands for the tab before its key.
std::string unescapeTab(std::string text) {
    for (size_t at = text.find("\\t"); at != std::string::npos; at = text.find("\\t", at + 1))
        text.replace(at, 2, "\t");
    return text;
}

// Catches a mistyped code, which hasLanguage would quietly treat as not listed. An empty list or a
// lone "!" yields no code at all and is refused.
bool validLanguages(const std::string& langs) {
    if (langs == "*") return true;
    std::stringstream ss(!langs.empty() && langs.front() == '!' ? langs.substr(1) : langs);
    std::string code;
    bool any = false;
    while (std::getline(ss, code, ',')) {
        bool known = false;
        for (int l = 0; l < kLanguageCount; ++l) known = known || code == languageFolderCode(l);
        if (!known) return false;
        any = true;
    }
    return any;
}

} // namespace

Result<MenuLayout> MenuLayout::parse(std::string_view text) {
    if (!isValidUtf8(text)) return fail("the menu layout is not UTF-8");
    MenuLayout layout;
    // Per language, the chain of open popups from the top down.
    std::array<std::vector<std::vector<MenuEntry>*>, kLanguageCount> open;
    // Each chain starts with the language's root menu, so its size is one more than the number of
    // open popups.
    for (int l = 0; l < kLanguageCount; ++l) open[static_cast<size_t>(l)] = {&layout.menus_[static_cast<size_t>(l)]};
    std::stringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        auto bad = [&](const std::string& why) { return fail("menu layout line " + std::to_string(lineNo) + ": " + why); };
        std::vector<std::string> f = splitTabs(line);
        if (f.size() != 3 + kLanguageCount) return bad("expected " + std::to_string(3 + kLanguageCount) + " fields");
        if (f[0].size() != 1 || f[0][0] < '0' || f[0][0] > '9') return bad("bad depth");
        const size_t depth = static_cast<size_t>(f[0][0] - '0');
        if (!validLanguages(f[2])) return bad("bad language list");
        MenuEntry e;
        if (f[1] == "popup") {
            e.kind = MenuEntry::Kind::Popup;
        } else if (f[1] == "-") {
            e.kind = MenuEntry::Kind::Separator;
        } else {
            e.command = profileAtoi(f[1]);
            // Comparing the number written back with the field refuses leading zeros and trailing
            // characters: "012" and "12x" both fail.
            if (e.command <= 0 || std::to_string(e.command) != f[1]) return bad("bad command id");
        }
        if (depth == 0 && !e.isPopup()) return bad("a top-level entry must be a popup");
        for (int l = 0; l < kLanguageCount; ++l) {
            if (!hasLanguage(f[2], l)) continue;
            auto& chain = open[static_cast<size_t>(l)];
            if (depth + 1 > chain.size()) return bad("entry deeper than its popup");
            // An entry of depth d belongs to chain element d, so deeper popups are closed first: a
            // chain of 3 at depth 1 is cut to 2, and the entry joins the children of the open
            // top-level popup. The cut also drops pointers to children of this vector's elements
            // before push_back can move those elements.
            chain.resize(depth + 1);
            MenuEntry copy = e;
            copy.text = unescapeTab(f[3 + static_cast<size_t>(l)]);
            chain.back()->push_back(std::move(copy));
            // The pointer must lead to the stored entry's children, not to those of the local
            // copy, which has been moved from.
            if (e.isPopup()) chain.push_back(&chain.back()->back().children);
        }
    }
    return layout;
}

Result<MenuLayout> MenuLayout::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return fail("cannot read " + path);
    std::ostringstream all;
    all << file.rdbuf();
    Result<MenuLayout> layout = parse(all.str());
    if (!layout) return fail(path + ": " + layout.error());
    return layout;
}

std::set<int> MenuLayout::commandIds() const {
    std::set<int> ids;
    // A std::function, because the lambda calls itself for the children of popups. The set merges
    // ids that several languages share.
    std::function<void(const std::vector<MenuEntry>&)> collect = [&](const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& e : entries) {
            if (e.kind == MenuEntry::Kind::Command) ids.insert(e.command);
            if (e.isPopup()) collect(e.children);
        }
    };
    for (const ui::MenuModel& m : menus_)
        collect(m);
    return ids;
}

void AddLanguageItem(ui::MenuModel& menu) {
    // Both indexes count from 0 and include separators, so a line added or removed earlier in the
    // layout shifts which entry is meant. Each size is checked before its index is used.
    constexpr size_t kDesignMenu = 2, kLanguageEntry = 14;
    if (menu.size() > kDesignMenu) {
        auto& design = menu[kDesignMenu].children;
        if (design.size() > kLanguageEntry && design[kLanguageEntry].isPopup()) {
            MenuEntry polski;
            polski.command = CMD_LANGUAGE_POLISH;
            polski.text = gameTexts().text(ROW_LANGUAGE_NAME, LANG_POLISH);
            design[kLanguageEntry].children.push_back(std::move(polski));
        }
    }
    ui::removeCommand(menu, CMD_LANGUAGE_PLACEHOLDER);
}

MenuLayout& menuLayout() {
    static MenuLayout layout;
    return layout;
}

Result<void> loadMenuLayout(const std::string& path) {
    Result<MenuLayout> layout = MenuLayout::load(path.empty() ? installRoot() + "/menus.tsv" : path);
    if (!layout) return fail(layout.error());
    // Entries of the former trees are destroyed here, so pointers or references to them must not
    // be kept across a reload.
    menuLayout() = std::move(layout.value());
    return {};
}

} // namespace pm
