#pragma once
// The menus of the seven languages, read from the menu layout file: one tree
// per language with the same command ids, differing where the languages do.
#include <array>
#include <set>
#include <string>

#include "platform/core/result.h"
#include "platform/core/texttable.h"
#include "platform/ui/menumodel.h"

namespace pm {

// Command ids of the Language popup.
enum LanguageCommand : int {
    CMD_LANGUAGE_PLACEHOLDER = 40300,
    CMD_LANGUAGE_POLISH = 40400,
};

class MenuLayout {
public:
    static Result<MenuLayout> parse(std::string_view text);
    static Result<MenuLayout> load(const std::string& path);

    // The menu of a language (0 to 6).
    const ui::MenuModel& menu(int language) const { return menus_[static_cast<size_t>(language)]; }
    // Every command id that a menu of any language holds.
    std::set<int> commandIds() const;

private:
    std::array<ui::MenuModel, kLanguageCount> menus_;
};

// Appends "Polski" (command 40400) to the 15th entry of the third top-level
// popup when that entry is a popup, then removes the placeholder 40300.
void AddLanguageItem(ui::MenuModel& menu);

// The program-wide layout; empty until loadMenuLayout has run.
MenuLayout& menuLayout();
Result<void> loadMenuLayout(const std::string& path = {});

} // namespace pm
