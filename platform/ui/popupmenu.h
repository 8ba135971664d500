#pragma once
// Context menus run their own event loop under the handler that opened them.
#include <QPoint>

class QMenu;

namespace pm::ui {

// Shows the menu at `at` until it closes. A window that the window system
// asks to close meanwhile (a quit sent from outside) is closed once the menu
// has returned and its caller has unwound: closed inside the menu's loop, it
// would free the menu and the handlers still running on the stack.
void execPopupMenu(QMenu& menu, QPoint at);

} // namespace pm::ui
