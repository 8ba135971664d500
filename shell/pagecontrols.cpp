/*
 * Builds the widgets of a paged game list and hands them out as plain pointers, while their Qt
 * parents own them. addPageControls makes the slider row and starts the button row; a dialog may
 * then add buttons of its own before addNumberAndButtons completes the row, so the order of calls
 * is the order on screen. Object names carry the control numbers by which control() finds a widget
 * later.
 */
#include "shell/pagecontrols.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>

#include "shell/dialogtexts.h"

namespace {
constexpr int kRowNumber = 800;
} // namespace

namespace pm {

void PageControls::setSlider(int value) const {
    // connectPages ties valueChanged to a page move and a refresh. Without the blocker, showing a
    // page would start another move from the rounded slider position.
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

void PageControls::showPage(const std::string& percentText, bool backEnabled, bool nextEnabled) const {
    percent->setText(qs(percentText));
    first->setEnabled(backEnabled);
    previous->setEnabled(backEnabled);
    next->setEnabled(nextEnabled);
}

BusyCursor::BusyCursor() {
    // Qt keeps override cursors on a stack, so nested BusyCursor objects each take off one entry.
    // A copy would take off one too many, which is why copying is deleted.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

QTreeWidget* addGameList(QWidget* parent, QBoxLayout* layout) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("1006"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // N°, White, Black, Results, Year, Event; a column is at least as wide as its title.
    const std::pair<int, int> columns[] = {{800, 50}, {9, 120}, {10, 120}, {37, 45}, {38, 75}, {39, 150}};
    QStringList titles;
    for (auto [row, width] : columns) titles << rowText(row);
    list->setHeaderLabels(titles);
    for (int c = 0; c < 6; ++c) {
        // The 16 leaves room around the title: a title 60 pixels wide makes the fourth column 76
        // wide instead of 45.
        const int title = list->header()->fontMetrics().horizontalAdvance(titles[c]) + 16;
        list->setColumnWidth(c, std::max(columns[c].second, title));
    }
    layout->addWidget(list, 1);
    return list;
}

void addGameRow(QTreeWidget* list, const QStringList& columns) {
    auto* item = new QTreeWidgetItem(list, columns);
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
}

void fitNumberColumn(QTreeWidget* list) {
    int need = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        need = std::max(need, list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(0)));
    need += 16;
    // The column only grows. A page with shorter numbers keeps the width, as does a column the
    // user has dragged wider.
    if (need > list->columnWidth(0)) list->setColumnWidth(0, need);
}

PageControls addPageControls(QWidget* parent, QBoxLayout* layout) {
    PageControls c;
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(new QLabel(QStringLiteral("0"), parent));
    c.slider = new QSlider(Qt::Horizontal, parent);
    c.slider->setObjectName(QStringLiteral("1037"));
    // A drag reads the file once, where it ends, not at every step on the way.
    c.slider->setTracking(false);
    row->addWidget(c.slider, 1);
    c.end = new QLabel(parent);
    c.end->setObjectName(QStringLiteral("1107"));
    row->addWidget(c.end);

    c.buttons = new QHBoxLayout;
    layout->addLayout(c.buttons);
    c.percent = new QLabel(parent);
    c.percent->setObjectName(QStringLiteral("1108"));
    // Room for the widest percentage is reserved, so the buttons beside it do not shift as the
    // text changes.
    c.percent->setMinimumWidth(c.percent->fontMetrics().horizontalAdvance(QStringLiteral("100.00 %")) + 8);
    c.buttons->addWidget(c.percent);
    const std::pair<int, const char*> buttons[] = {{3, "|<<"}, {4, "<"}, {5, ">"}};
    // Pointers to the struct's members in the same order as the table above, so that the loop
    // stores each button in its own member.
    QPushButton** made[] = {&c.first, &c.previous, &c.next};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(buttons[i].second), parent);
        b->setObjectName(QString::number(buttons[i].first));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // turn a page instead of pressing OK.
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("|<<")) + 24);
        c.buttons->addWidget(b);
        *made[i] = b;
    }
    return c;
}

QLineEdit* addNumberAndButtons(QDialog& dialog, const PageControls& pages, int width) {
    // The stretch pushes everything added after it to the right edge; a dialog's own buttons stay
    // left only if they were added earlier.
    pages.buttons->addStretch();
    pages.buttons->addWidget(new QLabel(rowText(kRowNumber), &dialog));
    auto* number = new QLineEdit(&dialog);
    number->setObjectName(QStringLiteral("1112"));
    number->setMaxLength(width);
    // The pattern accepts no digits as well, so the edit may be emptied.
    number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number));
    number->setFixedWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    pages.buttons->addWidget(number);
    pages.buttons->addWidget(okCancelButtons(dialog));
    return number;
}

} // namespace pm
