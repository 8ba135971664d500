/*
 * Shows one page of a ChessBase file at a time and loads the game the user picks. The browser
 * object holds the position in the base, the rows and the number field, while the dialog copies
 * them to its widgets in fillPage() and hands the typed number back in accept(). Paging, whether
 * by button or slider, ends in fillPage(). Callers use run(), which does not open the dialog when
 * the base could not be read.
 */
#include "shell/chessbasedialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gamefiles/chessbasebrowser.h"
#include "shell/dialogtexts.h"
#include "shell/texts.h"

namespace {
constexpr int kRowTitle = 814, kRowFilter = 812;
} // namespace

CChessBaseDialog::CChessBaseDialog(QWidget* owner, const std::string& fileName, int slot)
    : QDialog(owner), browser_(std::make_unique<ChessBaseBrowser>(fileName, slot)) {
    // Cuts the last four characters whatever they are, so "games.cbf" gives "games"; a shorter
    // name stays whole.
    const std::string base = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : fileName;
    setWindowTitle(pm::qs(pm::FormatRow(kRowTitle, {base})));
    auto* layout = new QVBoxLayout(this);
    list_ = pm::addGameList(this, layout);
    pages_ = pm::addPageControls(this, layout);
    pages_.end->setText(QString::number(browser_->gameCount()));
    // A base has no filter: the button of the shared layout stays grey.
    auto* filter = new QPushButton(pm::rowText(kRowFilter), this);
    filter->setObjectName(QStringLiteral("6"));
    filter->setEnabled(false);
    pages_.buttons->addWidget(filter);
    number_ = pm::addNumberAndButtons(*this, pages_, 19);
    if (browser_->onePage()) {
        pages_.slider->setEnabled(false);
    } else {
        // The range is set before connectPages() below, so setting it up does not trigger a page
        // change.
        pages_.slider->setRange(browser_->sliderMin(), browser_->sliderMax());
        pages_.slider->setPageStep(ChessBaseBrowser::kPageGames);
    }

    pm::connectPages(this, pages_, *browser_, [this] { fillPage(); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
        // The selection may be empty, and front() must not be called on an empty list.
        if (chosen.isEmpty()) return;
        // The browser gets the row's place on the shown page, counted from 0, and supplies the
        // text for the number edit.
        browser_->SelectRow(list_->indexOfTopLevelItem(chosen.front()));
        number_->setText(pm::qs(browser_->numberField));
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CChessBaseDialog::accept);
    if (browser_->opened()) fillPage();
    resize(720, 480);
}

// Defined here because the header only declares ChessBaseBrowser, and unique_ptr needs the
// complete type to delete it.
CChessBaseDialog::~CChessBaseDialog() = default;

bool CChessBaseDialog::opened() const {
    return browser_->opened();
}

bool CChessBaseDialog::run() {
    return opened() && exec() == QDialog::Accepted;
}

void CChessBaseDialog::fillPage() {
    list_->clear();
    for (const CbfListRow& r : browser_->rows())
        pm::addGameRow(list_, {QString::number(r.number), pm::qs(r.white), pm::qs(r.black), pm::qs(r.result),
                               pm::qs(r.year), pm::qs(r.event)});
    pm::fitNumberColumn(list_);
    pages_.showPage(browser_->percentText(), browser_->firstEnabled(), browser_->nextEnabled());
    pages_.setSlider(browser_->firstShown());
    number_->setText(pm::qs(browser_->numberField));
}

// A number outside the base leaves the list open.
void CChessBaseDialog::accept() {
    // The edit's text must reach the browser before Ok(), which takes no argument. A double click
    // on a row comes here too.
    browser_->numberField = number_->text().toStdString();
    if (!browser_->Ok().ok()) {
        QApplication::beep();
        return;
    }
    QDialog::accept();
}
