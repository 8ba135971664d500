#pragma once
// A menu as data: popups, commands and separators with their texts, built
// into a Qt menu bar whose items run through a command map.
#include <QList>

#include <string>
#include <vector>

class QMenuBar;
class QMenu;
class QAction;

namespace pm::ui {

class CommandMap;

struct MenuEntry {
    enum class Kind { Command, Popup, Separator };
    Kind kind = Kind::Command;
    int command = 0;
    std::string text;
    std::vector<MenuEntry> children;

    bool isPopup() const { return kind == Kind::Popup; }
};

using MenuModel = std::vector<MenuEntry>; // the top-level popups

// Removes every item with the command, at any depth; true when one was found.
bool removeCommand(std::vector<MenuEntry>& entries, int command);
// The first entry with the command, at any depth, or null.
const MenuEntry* findCommand(const std::vector<MenuEntry>& entries, int command);

// Fills the bar with the model. Triggering an item dispatches its command;
// opening a popup applies the update handlers to its items.
void buildMenuBar(QMenuBar& bar, const MenuModel& model, const CommandMap& commands);

// Applies the update handlers to actions that carry a command id.
void updateActions(const QList<QAction*>& actions, const CommandMap& commands);
int commandOf(const QAction& action);

} // namespace pm::ui
