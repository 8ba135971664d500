#pragma once
// The paging strip that the game-file lists share: a slider over the file
// with "0" at its left end and a static at its right end, the percentage
// static and the buttons |<<, < and >, each carrying its control number as
// its object name. The dialog adds its own controls to the button row.
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <string>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace pm {

struct PageControls {
    QSlider* slider = nullptr;   // 1037
    QLabel* end = nullptr;       // 1107
    QLabel* percent = nullptr;   // 1108
    QPushButton* first = nullptr, *previous = nullptr, *next = nullptr; // 3, 4, 5
    QHBoxLayout* buttons = nullptr;

    // Moves the slider without reporting it as the user's move.
    void setSlider(int value) const;
    // The percentage and the buttons of the page just shown: |<< and <
    // together, > on its own.
    void showPage(const std::string& percentText, bool backEnabled, bool nextEnabled) const;
};

// Builds the strip into layout, with parent owning the widgets.
PageControls addPageControls(QWidget* parent, QBoxLayout* layout);

// The end of the button row: the game-number edit 1112 (digits, at most
// width of them) with its label, then OK and Cancel.
QLineEdit* addNumberAndButtons(QDialog& dialog, const PageControls& pages, int width);

// The wait cursor while a long step runs.
struct BusyCursor {
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The buttons and the slider move the browser's page, then refresh shows
// it; slider steps are positions shifted right by shift.
template <typename Browser, typename Refresh>
void connectPages(QWidget* context, const PageControls& p, Browser& browser, Refresh refresh, int shift = 0) {
    const auto step = [&browser, refresh](void (Browser::*move)()) {
        return [&browser, refresh, move] {
            const BusyCursor wait;
            (browser.*move)();
            refresh();
        };
    };
    QObject::connect(p.first, &QPushButton::clicked, context, step(&Browser::First));
    QObject::connect(p.previous, &QPushButton::clicked, context, step(&Browser::Previous));
    QObject::connect(p.next, &QPushButton::clicked, context, step(&Browser::Next));
    QObject::connect(p.slider, &QSlider::valueChanged, context, [&browser, refresh, shift](int value) {
        const BusyCursor wait;
        browser.SliderMoved(static_cast<int64_t>(value) << shift);
        refresh();
    });
}

// A list of games in six columns (number, White, Black, result, year, event),
// one selected row at a time: control 1006.
QTreeWidget* addGameList(QWidget* parent, QBoxLayout* layout);
void addGameRow(QTreeWidget* list, const QStringList& columns);
// Widens the number column when the page's numbers need it.
void fitNumberColumn(QTreeWidget* list);

// The widget of that control number, or null.
template <typename W> W* control(const QWidget* dialog, int id) {
    return dialog->findChild<W*>(QString::number(id));
}

} // namespace pm
