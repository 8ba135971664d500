/*
 * Builds the shared submenus and carries out the mark commands. Items do no work themselves: each
 * passes its command number to the caller's run function. The numbers AddMarkMenus hands out are
 * the ones ApplyMarkCommand decodes into the current node's marks, so the two must be changed
 * together.
 */
#include "board2d/movewindowmenus.h"

#include <QMenu>

#include "board2d/toolwindowshell.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace {

QString row(int r) {
    return QString::fromStdString(ToolText(r));
}

} // namespace

void AddCommand(QMenu& menu, int r, int command, bool ticked, bool checkable,
                const std::function<void(int)>& run) {
    QAction* a = menu.addAction(row(r));
    a->setCheckable(checkable);
    a->setChecked(ticked);
    // Both are captured by value, because the item fires after this function has returned.
    QObject::connect(a, &QAction::triggered, [run, command] { run(command); });
}

void AddMarkMenus(QMenu& menu, const std::function<void(int)>& run) {
    auto item = [&](QMenu* sub, const QString& text, int command) {
        QObject::connect(sub->addAction(text), &QAction::triggered, [run, command] { run(command); });
    };
    QMenu* moves = menu.addMenu(QStringLiteral("! ? !! ?? !? ?!"));
    item(moves, row(128), 120);
    const char* moveMarks[] = {"!", "?", "!!", "??", "!?", "?!"};
    // Gives 121 to 126 in this order; the stored mark is the command less 120, so "?" is kept as
    // 2.
    for (int i = 0; i < 6; ++i) item(moves, QString::fromLatin1(moveMarks[i]), 121 + i);
    QMenu* positions = menu.addMenu(QStringLiteral("= += +/="));
    item(positions, row(128), 127);
    const struct {
        const char* text;
        int command;
    } marks[] = {{"+-", 138}, {"+/-", 136}, {"+=", 134}, {"=", 130}, {nullptr, 133},
                 {"=+", 135}, {"-/+", 137}, {"-+", 139}};
    // The entry without text takes its label from row 129 of the text table.
    for (const auto& m : marks) item(positions, m.text ? QString::fromLatin1(m.text) : row(129), m.command);
}

void AddNotationMenu(QMenu& menu, int first, const std::function<void(int)>& run) {
    QMenu* sub = menu.addMenu(row(201));
    const int rows[] = {41, 40, 202, 203};
    const int notation = ToolValue(ToolSetting::Notation);
    // The position in the list is the value of the notation setting, so reordering the rows would
    // tick and send the wrong notation.
    for (int i = 0; i < 4; ++i) AddCommand(*sub, rows[i], first + i, notation == i, true, run);
}

bool ApplyMarkCommand(int command) {
    const bool moveMark = command >= 120 && command <= 126;
    const bool positionMark = command == 127 || (command >= 130 && command <= 139);
    if (!moveMark && !positionMark) return false;
    if (!HasCurrentGame()) return false;
    CPartie& g = *g_games[g_currentGame];
    // Marks are accepted only in tree state 3 and with a current node.
    if (!g.currentNode || g.treeState != 3) return false;
    // Move marks are stored as 0 to 6 and position marks as 10 to 19, so the two ranges share only
    // 0, which means no mark. Command 127 needs its own case, as subtracting 120 would give 7.
    if (moveMark)
        g.currentNode->moveMark = static_cast<uint8_t>(command - 120);
    else
        g.currentNode->positionMark = static_cast<uint8_t>(command == 127 ? 0 : command - 120);
    return true;
}
