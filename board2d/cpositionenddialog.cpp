/*
 * Lets the user finish a position setup: the constructor shows the caller's record in four check
 * boxes and two radio buttons, and accept() writes them back. Until then the record is untouched,
 * so cancelling changes nothing. The record is held by reference and must outlive the dialog,
 * which Run ensures by keeping the dialog on its own stack.
 */
#include "board2d/cpositionenddialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "board2d/toolwindowshell.h"

namespace {
QString row(int r) {
    return QString::fromStdString(ToolText(r));
}
} // namespace

CPositionEndDialog::CPositionEndDialog(QWidget* parent, PositionEndRecord& record)
    : QDialog(parent), record_(record) {
    setWindowTitle(row(23));
    auto* layout = new QVBoxLayout(this);
    // The order here must match the one in accept(). Index 2 * side + k puts White first and the
    // queen side first, so Black's king side is 2 * 1 + 1 = 3.
    uint8_t* flags[4] = {&record.whiteQueenSide, &record.whiteKingSide, &record.blackQueenSide,
                         &record.blackKingSide};
    for (int side = 0; side < 2; ++side) {
        auto* group = new QGroupBox(row(9 + side), this);
        auto* g = new QHBoxLayout(group);
        for (int k = 0; k < 2; ++k) {
            QCheckBox*& box = boxes_[2 * side + k];
            box = new QCheckBox(row(k == 0 ? 253 : 255), group);
            box->setChecked(*flags[2 * side + k] != 0);
            g->addWidget(box);
        }
        layout->addWidget(group);
    }
    auto* toMove = new QGroupBox(row(254), this);
    auto* m = new QHBoxLayout(toMove);
    white_ = new QRadioButton(row(9), toMove);
    black_ = new QRadioButton(row(10), toMove);
    (record.side ? black_ : white_)->setChecked(true);
    m->addWidget(white_);
    m->addWidget(black_);
    layout->addWidget(toMove);
    AddOkCancel(*this, *layout);
}

void CPositionEndDialog::accept() {
    uint8_t* flags[4] = {&record_.whiteQueenSide, &record_.whiteKingSide, &record_.blackQueenSide,
                         &record_.blackKingSide};
    for (int i = 0; i < 4; ++i) *flags[i] = boxes_[i]->isChecked() ? 1 : 0;
    record_.side = black_->isChecked() ? 1 : 0;
    QDialog::accept();
}

// The reference lets a test assign the function; while it is empty, Run shows the real dialog.
std::function<bool(CPositionEndDialog&)>& CPositionEndDialog::TestAnswer() {
    static std::function<bool(CPositionEndDialog&)> answer;
    return answer;
}

bool CPositionEndDialog::Run(QWidget* parent, PositionEndRecord& record) {
    CPositionEndDialog dialog(parent, record);
    if (TestAnswer()) return TestAnswer()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

// Connecting to QDialog::accept still reaches an override in the derived dialog, because the call
// is virtual.
void AddOkCancel(QDialog& dialog, QBoxLayout& layout) {
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(row(261), QDialogButtonBox::AcceptRole);
    buttons->addButton(row(262), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
}
