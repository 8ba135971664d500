/*
 * Shows a PGN file's games one page at a time, with a PgnDatabaseBrowser holding the rows, the
 * filter, the position and the number field. Paging moves the browser and then calls showPage,
 * which refills the widgets from it. Choosing a row or typing a number updates the browser's
 * number field, and accept asks the browser to load that game. While the browser is still counting
 * games, a timer polls it and showNumbers brings the rows up to date.
 */
#include "shell/pgnbasedialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

#include "gamefiles/pgndatabasebrowser.h"
#include "platform/ui/messagebox.h"
#include "shell/dialogtexts.h"
#include "shell/pgnheaderdialog.h"
#include "shell/texts.h"

namespace {
constexpr int kRowTitle = 813, kRowMask = 245;
} // namespace

CPgnBaseDialog::CPgnBaseDialog(QWidget* owner, const std::string& fileName, int slot)
    : QDialog(owner), browser_(std::make_unique<PgnDatabaseBrowser>(fileName, slot)) {
    setWindowTitle(pm::qs(pm::FormatRow(kRowTitle, {fileName})));
    auto* layout = new QVBoxLayout(this);
    list_ = pm::addGameList(this, layout);
    pages_ = pm::addPageControls(this, layout);
    mask_ = new QPushButton(pm::rowText(kRowMask), this);
    mask_->setObjectName(QStringLiteral("6"));
    mask_->setAutoDefault(false);
    pages_.buttons->addWidget(mask_);
    number_ = pm::addNumberAndButtons(*this, pages_, 20);

    // The shift grows until the size fits an int: 3,000,000,000 bytes exceed 2,147,483,647, so
    // shift_ becomes 1 and the slider ends at 1,500,000,000. This has to come before the first
    // sliderValue call and before connectPages, which takes shift_ by value.
    const int64_t size = browser_->fileSize();
    while ((size >> shift_) > INT_MAX) ++shift_;
    pages_.end->setText(QString::number(size));
    pages_.slider->setRange(0, sliderValue(size));
    // Integer division gives 0 for small files, so both steps are held at 1 or more.
    pages_.slider->setSingleStep(std::max(1, sliderValue(size) / 1000));
    pages_.slider->setPageStep(std::max(1, sliderValue(size) / 20));

    pm::connectPages(this, pages_, *browser_, [this] { showPage(); }, shift_);
    connect(mask_, &QPushButton::clicked, this, &CPgnBaseDialog::editFilter);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
        // Deselecting a row fires this signal too; the number then stays as it is.
        if (chosen.isEmpty()) return;
        browser_->SelectRow(list_->indexOfTopLevelItem(chosen.front()));
        // setText moves the caret to the end, so an equal text is left untouched.
        if (number_->text() != pm::qs(browser_->numberField)) number_->setText(pm::qs(browser_->numberField));
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CPgnBaseDialog::accept);
    // textEdited reports the user's typing and not setText, so filling in the number of a chosen
    // row does not come back through selectTyped.
    connect(number_, &QLineEdit::textEdited, this, &CPgnBaseDialog::selectTyped);
    // While a large file is counted, the games shown get their numbers as the count reaches them.
    count_ = new QTimer(this);
    count_->setInterval(100);
    connect(count_, &QTimer::timeout, this, [this] {
        // The poll comes before the test for the end, so numbers from the last stretch of counting
        // are shown before the timer stops.
        if (browser_->Refresh()) showNumbers();
        if (!browser_->counting()) count_->stop();
    });
    if (browser_->counting()) count_->start();
    showPage();
    resize(720, 480);
}

// Defined here because the header only declares PgnDatabaseBrowser, and unique_ptr needs the
// complete type to delete it.
CPgnBaseDialog::~CPgnBaseDialog() = default;

bool CPgnBaseDialog::loadedAtOnce() const {
    return browser_->loadedAtOnce();
}

bool CPgnBaseDialog::run() {
    // A file loaded at once ends the test early, so exec is not called and no window appears.
    return loadedAtOnce() || exec() == QDialog::Accepted;
}

int CPgnBaseDialog::sliderValue(int64_t offset) const {
    return static_cast<int>(offset >> shift_);
}

void CPgnBaseDialog::showPage() {
    list_->clear();
    for (const PgnListRow& r : browser_->rows())
        pm::addGameRow(list_, {r.number > 0 ? QString::number(r.number) : QString(), pm::qs(r.white), pm::qs(r.black), pm::qs(r.result),
                               pm::qs(r.date), pm::qs(r.event)});
    pm::fitNumberColumn(list_);
    pages_.showPage(browser_->percentText(), browser_->firstEnabled(), browser_->nextEnabled());
    pages_.slider->setEnabled(browser_->sliderEnabled());
    pages_.setSlider(sliderValue(browser_->sliderPosition()));
    number_->setText(pm::qs(browser_->numberField));
}

// Numbers that the count brings to the games shown go into their rows, so that
// a row chosen meanwhile stays chosen; other games take the whole list's place.
void CPgnBaseDialog::showNumbers() {
    const auto& rows = browser_->rows();
    // The page counts as unchanged when the number of rows and each row's Event and White agree.
    // The game number is not compared, since it is what the count fills in. Comparing sizes first
    // keeps rows[i] within bounds.
    bool same = list_->topLevelItemCount() == static_cast<int>(rows.size());
    for (int i = 0; same && i < list_->topLevelItemCount(); ++i)
        same = list_->topLevelItem(i)->text(5) == pm::qs(rows[i].event) && list_->topLevelItem(i)->text(1) == pm::qs(rows[i].white);
    if (!same) {
        showPage();
        return;
    }
    for (int i = 0; i < list_->topLevelItemCount(); ++i) list_->topLevelItem(i)->setText(0, QString::number(rows[i].number));
    pm::fitNumberColumn(list_);
    pages_.showPage(browser_->percentText(), browser_->firstEnabled(), browser_->nextEnabled());
    const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
    // Selecting the row again lets the browser bring numberField up to date with the new number.
    // With no row chosen, the field still holds what selectTyped stored, so a half-typed number
    // survives the next line.
    if (!chosen.isEmpty()) browser_->SelectRow(list_->indexOfTopLevelItem(chosen.front()));
    number_->setText(pm::qs(browser_->numberField));
}

// A typed number that the page lists selects its row.
void CPgnBaseDialog::selectTyped() {
    browser_->numberField = number_->text().toStdString();
    // Without the blocker, selecting the row would run the selection handler, which calls
    // SelectRow and may rewrite the edit during typing.
    const QSignalBlocker quiet(list_);
    list_->clearSelection();
    const auto& rows = browser_->rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The comparison is on text, so "7" finds game 7 but "007" selects nothing, and neither
        // does an empty edit.
        if (std::to_string(rows[i].number) != browser_->numberField) continue;
        QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(i));
        item->setSelected(true);
        list_->scrollToItem(item);
        break;
    }
}

void CPgnBaseDialog::editFilter() {
    // The header dialog writes into these copies, so Cancel leaves the browser's filter alone.
    PgnHeader filter = browser_->filter();
    PgnTagOptions switches = browser_->filterSwitches();
    CPgnHeaderDialog mask(this, filter, switches, PGN_HEADER_FILTER);
    if (mask.exec() != QDialog::Accepted) return;
    const pm::BusyCursor wait;
    browser_->SetFilter(filter, switches);
    showPage();
    // A large file's games that pass the filter are counted aside.
    if (browser_->counting()) count_->start();
}

// A number that names no game, or one the filter hides, leaves the list open;
// a game that cannot be loaded says why.
void CPgnBaseDialog::accept() {
    // A double-click on a row arrives here too; choosing the row has already put its number in the
    // edit.
    browser_->numberField = number_->text().toStdString();
    if (auto loaded = browser_->Ok(); !loaded.ok()) {
        if (loaded.error().empty())
            QApplication::beep();
        else
            pm::ui::messageBox(this, loaded.error(), pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK | pm::ui::BOX_ICON_ERROR);
        return;
    }
    QDialog::accept();
}
