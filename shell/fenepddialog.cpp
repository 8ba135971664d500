/*
 * Shows a file of positions page by page and leaves the reading, paging and preview to the
 * FenEpdBrowser it owns. The page controls get fillPage as their callback, which rebuilds the list
 * from the browser's current page. Choosing a line goes to Select, and the dialog is left through
 * the browser's Ok or Cancel.
 */
#include "shell/fenepddialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "gamefiles/fenepdbrowser.h"
#include "platform/ui/messagebox.h"
#include "shell/dialogtexts.h"
#include "shell/texts.h"

namespace {
constexpr int kRowTitle = 815;
} // namespace

CFenEpdDialog::CFenEpdDialog(QWidget* owner, const std::string& fileName, int slot)
    : QDialog(owner), browser_(std::make_unique<FenEpdBrowser>(fileName, slot)) {
    setWindowTitle(pm::rowText(kRowTitle));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("1025"));
    list_->setUniformItemSizes(true);
    layout->addWidget(list_, 1);
    pages_ = pm::addPageControls(this, layout);
    pages_.end->setText(QString::number(browser_->lineCount()));
    selected_ = new QLabel(this);
    selected_->setObjectName(QStringLiteral("1112"));
    selected_->setMinimumWidth(selected_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    pages_.buttons->addStretch();
    pages_.buttons->addWidget(selected_);
    pages_.buttons->addWidget(pm::okCancelButtons(*this));
    if (browser_->buttonsEnabled()) {
        // The range is set before connectPages below, so a slider value moved by it turns no page.
        pages_.slider->setRange(browser_->sliderMin(), browser_->sliderMax());
        pages_.slider->setPageStep(FenEpdBrowser::kPageLines);
    } else {
        pages_.slider->setEnabled(false);
    }

    pm::connectPages(this, pages_, *browser_, [this] { fillPage(); });
    // A chosen line, not the focus that lands on the list, previews.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        if (chosen.isEmpty()) return;
        // The row is counted within the shown page, not within the file; the number for the label
        // comes back from the browser.
        browser_->Select(list_->row(chosen.front()));
        selected_->setText(pm::qs(browser_->selectedNumber()));
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, &CFenEpdDialog::accept);
    fillPage();
    resize(560, 460);
}

// Defined here because the header only forward-declares FenEpdBrowser, and unique_ptr needs the
// full type to delete it.
CFenEpdDialog::~CFenEpdDialog() = default;

void CFenEpdDialog::fillPage() {
    {
        // Keeps clear() from sending a selection change while the list is rebuilt; the inner block
        // ends the silence before the controls are updated.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const std::string& line : browser_->page()) list_->addItem(pm::qs(line));
    }
    pages_.showPage(browser_->percentText(), browser_->firstEnabled(), browser_->nextEnabled());
    selected_->clear(); // the page's lines are new: none is chosen
    pages_.setSlider(browser_->firstShown());
}

void CFenEpdDialog::accept() {
    // OK without a chosen line loads nothing: the game stays as it was.
    if (!browser_->hasSelection()) return reject();
    auto done = browser_->Ok();
    // A failure returns without closing, so the user can choose another line or cancel.
    if (!done.ok()) {
        pm::ui::messageBox(this, done.error(), pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK);
        return;
    }
    QDialog::accept();
}

// Escape and closing the window also arrive here through QDialog, as does OK without a chosen
// line, so the browser's Cancel runs on those ways out too.
void CFenEpdDialog::reject() {
    browser_->Cancel();
    QDialog::reject();
}
