/*
 * Joins the dialog's widgets to a SetChoice, which acts on the board through the SetChoiceTarget
 * interface; Win3DTarget passes those calls on to a CWin3D. The constructor builds the widgets,
 * finds the board, makes the choice, then fills and preselects the lists. The selection and
 * mapping handlers are connected last, so that setting up triggers none of them. After that each
 * handler hands the selected names to the choice, and closing ends in its Ok or Cancel.
 */
#include "board3d/cboard3ddialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "board2d/toolwindowshell.h"
#include "board3d/cwin3d.h"
#include "gamestate/registries.h"
#include "platform/fs/datafilesearch.h"

namespace {

// The current 3D board window as the choice sees it.
class Win3DTarget : public pm::b3d::SetChoiceTarget {
public:
    explicit Win3DTarget(CWin3D& w) : w_(w) {}
    int designType() const override { return w_.DesignType(); }
    void setDesignType(int type) override { w_.SetDesignType(type); }
    std::string boardName() const override { return w_.BoardDesignName(); }
    std::string pieceSetName() const override { return w_.PieceSetName(); }
    void setPieceSetName(const std::string& name) override { w_.SetPieceSetName(name); }
    std::array<pm::rm::MeshPtr, 12>& meshes() override { return w_.PieceMeshes(); }
    void loadBoardDesign(const std::string& name) override { w_.LoadBoardDesign(name); }
    void loadPieceSet(const std::string& name) override { w_.LoadPieceSet(name); }
    void loadBlackPieceSet(const std::string& name) override { w_.LoadBlackPieceSet(name); }
    void rebuildPieces() override { w_.RebuildPieces(0); }
    void renderScene() override { w_.RenderScene(true); }

private:
    // Held by reference, so the window must outlive the target, which the dialog keeps as long as
    // itself.
    CWin3D& w_;
};

QString text(int row) { return QString::fromStdString(ToolText(row)); }

} // namespace

CBoard3DDialog::CBoard3DDialog(QWidget* owner, int) : QDialog(owner) {
    setModal(true);
    boardLabel_ = new QLabel(this);
    setLabel_ = new QLabel(this);
    boards_ = new QListWidget(this);
    sets_ = new QListWidget(this);
    for (QListWidget* list : {boards_, sets_}) {
        // Sorting is on before any item is added, so a row number is a place in the sorted list
        // and not in the order of finding.
        list->setSortingEnabled(true);
        list->setMinimumSize(118, 257);
        QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    }
    mapped_ = new QRadioButton(this);
    plain_ = new QRadioButton(this);
    // The two buttons are set by the dialog, not by Qt's grouping.
    mapped_->setAutoExclusive(false);
    plain_->setAutoExclusive(false);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    ok_->setDefault(true);
    auto* grid = new QGridLayout;
    grid->addWidget(boardLabel_, 0, 0);
    grid->addWidget(setLabel_, 0, 1);
    grid->addWidget(boards_, 1, 0);
    grid->addWidget(sets_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(mapped_);
    layout->addWidget(plain_);
    layout->addLayout(buttons);

    // The window acted on is the one in slot g_current3D. Without one, target_ stays null and the
    // choice is built on a null target.
    CWin3D* board = IsBoard3D(g_current3D) ? dynamic_cast<CWin3D*>(g_boards3D[g_current3D]) : nullptr;
    if (board) target_ = std::make_unique<Win3DTarget>(*board);
    choice_ = std::make_unique<pm::b3d::SetChoice>(target_.get());
    ShowMapping(choice_->Mapped());
    FillLists();
    SelectCurrent();
    ApplyLanguage();
    QObject::connect(boards_, &QListWidget::currentRowChanged, this, [this] { OnSelectBoard(); });
    QObject::connect(sets_, &QListWidget::currentRowChanged, this, [this] { OnSelectPieceSet(); });
    QObject::connect(mapped_, &QRadioButton::clicked, this, [this] { OnMapped(); });
    QObject::connect(plain_, &QRadioButton::clicked, this, [this] { OnWithoutMapping(); });
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

CBoard3DDialog::~CBoard3DDialog() = default;

void CBoard3DDialog::Run(QWidget* owner, int slot) {
    // exec blocks until the dialog is accepted or rejected, so the dialog can live on the stack.
    CBoard3DDialog dialog(owner, slot);
    dialog.exec();
}

void CBoard3DDialog::FillLists() {
    const pm::DataRoots& d = pm::dataRoots();
    const pm::b3d::SetChoiceRoots roots{d.install, d.start, d.media, d.games};
    for (const std::string& name : pm::b3d::FindBoardDesigns(roots)) boards_->addItem(QString::fromStdString(name));
    for (const std::string& name : pm::b3d::FindPieceSets(roots)) sets_->addItem(QString::fromStdString(name));
}

void CBoard3DDialog::SelectCurrent() {
    // Selecting what the board shows is not a preview.
    auto select = [](QListWidget* list, const std::string& name) {
        // The texts are read back from the sorted widget, so the index found is a row of that
        // widget.
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
        const int row = pm::b3d::FirstBeginningWith(items, name);
        if (row < 0) return;
        // Holds back currentRowChanged until the lambda returns, so that a connected handler would
        // not load the design again.
        const QSignalBlocker blocker(list);
        list->setCurrentRow(row);
    };
    select(boards_, choice_->OpeningBoard());
    select(sets_, choice_->OpeningPieceSet());
}

void CBoard3DDialog::ApplyLanguage() {
    setWindowTitle(text(27));
    boardLabel_->setText(text(2));
    setLabel_->setText(text(29));
    mapped_->setText(text(93));
    plain_->setText(text(94));
    ok_->setText(text(261));
    cancel_->setText(text(262));
}

std::string CBoard3DDialog::SelectedBoard() const {
    // currentItem is null while nothing is selected, as when no name matched at opening; the
    // caller then gets an empty string.
    return boards_->currentItem() ? boards_->currentItem()->text().toStdString() : std::string();
}

std::string CBoard3DDialog::SelectedPieceSet() const {
    return sets_->currentItem() ? sets_->currentItem()->text().toStdString() : std::string();
}

// setChecked does not emit clicked, the signal the handlers listen to, so this never calls
// OnMapped or OnWithoutMapping.
void CBoard3DDialog::ShowMapping(bool mapped) {
    mapped_->setChecked(mapped);
    plain_->setChecked(!mapped);
}

void CBoard3DDialog::OnSelectBoard() { choice_->SelectBoard(SelectedBoard(), SelectedPieceSet()); }

void CBoard3DDialog::OnSelectPieceSet() { choice_->SelectPieceSet(SelectedPieceSet()); }

void CBoard3DDialog::OnMapped() {
    // With auto-exclusion off, a click on the button already set clears it; this sets it again and
    // clears the other.
    ShowMapping(true);
    choice_->ChooseMapped(SelectedBoard(), SelectedPieceSet());
}

void CBoard3DDialog::OnWithoutMapping() {
    ShowMapping(false);
    choice_->ChooseWithoutMapping(SelectedBoard(), SelectedPieceSet());
}

void CBoard3DDialog::accept() {
    // The choice is settled before the base class hides the dialog and ends the exec in Run.
    choice_->Ok(SelectedPieceSet());
    QDialog::accept();
}

void CBoard3DDialog::reject() {
    // Closing the dialog by its title bar also arrives here, since QDialog turns a close into a
    // reject.
    choice_->Cancel();
    QDialog::reject();
}
