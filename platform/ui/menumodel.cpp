/*
 * Turns the menu tree into Qt menus, one popup per level, and searches or prunes the tree itself.
 * Each action carries its command id as data, which is how updateActions finds its state again
 * when a popup opens. The menus keep a reference to the command map, so the map must outlive them;
 * the model is only read while building.
 */
#include "platform/ui/menumodel.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/commandmap.h"

namespace pm::ui {
namespace {

void fillMenu(QMenu& menu, const std::vector<MenuEntry>& entries, const CommandMap& commands) {
    // One group serves all the radio items of this popup, and a popup without any gets none.
    QActionGroup* radios = nullptr;
    for (const MenuEntry& e : entries) {
        switch (e.kind) {
        case MenuEntry::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuEntry::Kind::Popup: {
            QMenu* sub = menu.addMenu(QString::fromStdString(e.text));
            // The recursion also connects the submenu's own aboutToShow, so its items are
            // refreshed when it opens, not with the parent's.
            fillMenu(*sub, e.children, commands);
            break;
        }
        case MenuEntry::Kind::Command: {
            QAction* a = menu.addAction(QString::fromStdString(e.text));
            a->setData(e.command);
            // Asked once, while building: an item that turns radio later gets the check mark but
            // does not join the group.
            if (commands.state(e.command).radio) {
                if (!radios) {
                    radios = new QActionGroup(&menu);
                    // Optional, so that the group may also stand with no item checked.
                    radios->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
                radios->addAction(a);
            }
            // Copied for the lambda, since the entry belongs to the model and may be gone when the
            // item is triggered.
            const int id = e.command;
            QObject::connect(a, &QAction::triggered, &menu, [&commands, id] { commands.dispatch(id); });
            break;
        }
        }
    }
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &commands] { updateActions(menu.actions(), commands); });
}

} // namespace

bool removeCommand(std::vector<MenuEntry>& entries, int command) {
    bool found = false;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->kind == MenuEntry::Kind::Command && it->command == command) {
            it = entries.erase(it);
            found = true;
            continue;
        }
        // The recursive call stands first, as || would skip it once something was found and leave
        // later duplicates in place.
        if (it->isPopup()) found = removeCommand(it->children, command) || found;
        ++it;
    }
    return found;
}

const MenuEntry* findCommand(const std::vector<MenuEntry>& entries, int command) {
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntry::Kind::Command && e.command == command) return &e;
        if (e.isPopup())
            if (const MenuEntry* f = findCommand(e.children, command)) return f;
    }
    return nullptr;
}

int commandOf(const QAction& action) {
    bool ok = false;
    int id = action.data().toInt(&ok);
    // Separators and popup items carry no id and give 0, so 0 cannot serve as the id of a command
    // that needs updating.
    return ok ? id : 0;
}

void updateActions(const QList<QAction*>& actions, const CommandMap& commands) {
    for (QAction* a : actions) {
        int id = commandOf(*a);
        if (id == 0) continue;
        CommandState s = commands.state(id);
        a->setEnabled(s.enabled);
        // Checkable goes first, because Qt ignores a check on an action that is not checkable.
        a->setCheckable(s.checked || s.radio);
        a->setChecked(s.checked);
    }
}

void buildMenuBar(QMenuBar& bar, const MenuModel& model, const CommandMap& commands) {
    bar.clear();
    for (const MenuEntry& top : model) {
        QMenu* menu = bar.addMenu(QString::fromStdString(top.text));
        fillMenu(*menu, top.children, commands);
    }
}

} // namespace pm::ui
