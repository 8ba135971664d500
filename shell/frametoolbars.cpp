// The frame's two toolbars: their buttons, pictures, tooltips and docking.
#include <QIcon>
#include <QToolBar>

#include <array>

#include "platform/core/paths.h"
#include "platform/ui/menumodel.h"
#include "shell/mainframe.h"
#include "shell/profileops.h"
#include "shell/texts.h"

namespace {

// Marks a gap in the id lists, so 0 cannot be used as a button's command.
constexpr int kSeparator = 0;
constexpr int kGameBarIds[] = {40002, kSeparator, 40001, 40231, kSeparator, 40082, 40083, kSeparator, 40056, 40054,
                               40051, 40053, kSeparator, 40109, kSeparator, 40050, kSeparator, 40152};
constexpr int kSizeBarIds[] = {40147, 40148, 40149};

struct TooltipRow {
    int command;
    int row;
};
constexpr TooltipRow kTooltips[] = {
    {40002, 163}, {40001, 164}, {40231, 165}, {40082, 166}, {40083, 167}, {40056, 168}, {40054, 169}, {40051, 170},
    {40053, 171}, {40109, 172}, {40050, 173}, {40152, 174}, {40147, 30},  {40148, 31},  {40149, 32},
};
constexpr size_t kTooltipChars = 80;

QIcon buttonIcon(int id, int size) {
    QIcon icon;
    // Each icon gets a picture at the bar's size and one at twice that, which Qt can use on
    // high-density screens. Command 40002 at size 20 takes 40002-20.png and 40002-40.png.
    const std::string base = pm::installRoot() + "/toolbar/" + std::to_string(id) + "-";
    icon.addFile(QString::fromStdString(base + std::to_string(size) + ".png"), QSize(size, size));
    icon.addFile(QString::fromStdString(base + std::to_string(size * 2) + ".png"), QSize(size * 2, size * 2));
    return icon;
}

// Cut to 80 bytes without splitting a character.
std::string cutTooltip(std::string text) {
    if (text.size() <= kTooltipChars) return text;
    // text[n] is the first byte to go. While it is a UTF-8 continuation byte the cut moves back:
    // with a two-byte character at bytes 79 and 80, n drops from 80 to 79 and the whole character
    // is left out.
    size_t n = kTooltipChars;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.resize(n);
    return text;
}

} // namespace

std::string CMainFrame::OnToolTipText(int id) const {
    for (const TooltipRow& t : kTooltips)
        if (t.command == id) return cutTooltip(pm::Text(t.row));
    // A command without a row has no tooltip text.
    return {};
}

void CMainFrame::fillToolbar(QToolBar& bar, const int* ids, size_t count) {
    const int size = pm::settings().bigToolbar ? 32 : 20;
    bar.setIconSize(QSize(size, size));
    for (size_t i = 0; i < count; ++i) {
        if (ids[i] == kSeparator) {
            bar.addSeparator();
            continue;
        }
        const int id = ids[i];
        QAction* a = bar.addAction(buttonIcon(id, size), QString());
        // The id travels with the action, so later passes over the bar can tell which command a
        // button stands for.
        a->setData(id);
        a->setToolTip(QString::fromStdString(OnToolTipText(id)));
        connect(a, &QAction::triggered, this, [this, id] {
            commands_.dispatch(id);
            // Refreshed after each click, since a command can change the state of other buttons
            // too.
            updateToolbars();
        });
    }
}

void CMainFrame::CreateControlBars() {
    // Deleting a null pointer does nothing, so this serves the first creation as well as a
    // rebuild.
    delete gameBar_;
    delete sizeBar_;
    // 1.-4. Both bars docked at the top, titled with their fixed names.
    gameBar_ = new QToolBar(QStringLiteral("Jeu"), this);
    gameBar_->setObjectName(QStringLiteral("GameBar"));
    fillToolbar(*gameBar_, kGameBarIds, std::size(kGameBarIds));
    sizeBar_ = new QToolBar(QStringLiteral("Taille"), this);
    sizeBar_->setObjectName(QStringLiteral("SizeBar"));
    fillToolbar(*sizeBar_, kSizeBarIds, std::size(kSizeBarIds));

    // 5.-6. Stored rectangles give their order and rows in the top area.
    auto game = pm::readBarRect(g_currentSettingsFile, "GameBar");
    auto size = pm::readBarRect(g_currentSettingsFile, "SizeBar");
    if (size) {
        size->left -= 19;
        size->bottom -= 19;
    }
    QToolBar* first = gameBar_;
    QToolBar* second = sizeBar_;
    bool newRow = false;
    // If either rectangle is missing, the game bar comes first and the size bar follows on the
    // same row.
    if (game && size) {
        // Tops within 4 of each other count as one row, where the smaller left goes first. Game at
        // top 0, left 100 and size at top 3, left 0 puts the size bar first.
        const bool sizeFirst = size->top + 4 < game->top || (std::abs(size->top - game->top) <= 4 && size->left < game->left);
        if (sizeFirst) std::swap(first, second);
        const pm::BarRect& a = sizeFirst ? *size : *game;
        const pm::BarRect& b = sizeFirst ? *game : *size;
        // With the first bar's bottom at 30, a second bar whose top is 26 starts a new row and one
        // at 25 does not.
        newRow = b.top >= a.bottom - 4;
    }
    addToolBar(Qt::TopToolBarArea, first);
    // Qt puts the break after the bars already in the area, so this call has to stand between the
    // two additions.
    if (newRow) addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, second);
    updateToolbars();
}

void CMainFrame::updateToolbars() {
    for (QToolBar* bar : {gameBar_, sizeBar_})
        if (bar) pm::ui::updateActions(bar->actions(), commands_);
}

// Swaps the pictures in place instead of rebuilding the bars. The sizes 32 and 20 must match those
// in fillToolbar, which reads the setting stored here when the bars are next created.
void CMainFrame::OnToolbarSize(bool big) {
    // 1.-2. Both bars take the pictures of the size where they are docked.
    const int size = big ? 32 : 20;
    for (QToolBar* bar : {gameBar_, sizeBar_}) {
        if (!bar) continue;
        bar->setIconSize(QSize(size, size));
        for (QAction* a : bar->actions())
            if (const int id = pm::ui::commandOf(*a)) a->setIcon(buttonIcon(id, size));
    }
    // 3.-4.
    pm::settings().bigToolbar = big ? 1 : 0;
    updateToolbars();
}
