#pragma once
// The parts of the move windows' context menus that they share: the two
// annotation submenus, the notation submenu, and the mark commands.
#include <functional>

class QMenu;

// Commands 120..126 (move marks) and 127, 130..139 (position marks).
void AddMarkMenus(QMenu& menu, const std::function<void(int command)>& run);
// Row 201 "Notation" with four items, commands first..first+3, the one in use ticked.
void AddNotationMenu(QMenu& menu, int firstCommand, const std::function<void(int command)>& run);
// A ticked-when item sending a command.
void AddCommand(QMenu& menu, int row, int command, bool ticked, bool checkable,
                const std::function<void(int command)>& run);
// Sets the mark of the current game's current node; false for another command
// or when there is no current move.
bool ApplyMarkCommand(int command);
