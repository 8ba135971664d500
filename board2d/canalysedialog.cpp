/*
 * Asks for the range, time, colours and output of a game analysis. The constructor fills the form
 * with fixed starting values and the main line's length, not with what the request holds. The
 * request is a reference to the caller's object, which must outlive the dialog, and accept()
 * writes to it only when the range is valid.
 */
#include "board2d/canalysedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "board2d/toolwindowshell.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace {
QString row(int r) {
    return QString::fromStdString(ToolText(r));
}
} // namespace

int MainLineLength() {
    if (!HasCurrentGame()) return 1;
    int n = 0;
    // Follows the continuation links only, so side variations do not count. Each node is one ply:
    // a root with two continuations gives 3.
    for (const MoveNode* m = g_games[g_currentGame]->treeRoot; m; m = m->continuation) ++n;
    return n ? n : 1;
}

CAnalyseDialog::CAnalyseDialog(QWidget* parent, AnalysisRequest& request) : QDialog(parent), request_(request) {
    setWindowTitle(row(162));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const int rows[3] = {160, 161, 177};
    const int values[3] = {1, MainLineLength(), 1};
    for (int i = 0; i < 3; ++i) {
        edits_[i] = new QLineEdit(QString::number(values[i]), this);
        edits_[i]->setMaxLength(20);
        form->addRow(row(rows[i]), edits_[i]);
    }
    layout->addLayout(form);
    auto* colour = new QGroupBox(row(178), this);
    auto* c = new QHBoxLayout(colour);
    const std::string both = ToolText(10).substr(0, 1) + "&" + ToolText(9).substr(0, 1);
    const QString names[3] = {row(9), row(10), QString::fromStdString(both)};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent exclude each other, so the group box as parent keeps
        // the colour choice apart from the output choice.
        colours_[i] = new QRadioButton(names[i], colour);
        c->addWidget(colours_[i]);
    }
    colours_[0]->setChecked(true);
    layout->addWidget(colour);
    auto* output = new QGroupBox(row(179), this);
    auto* o = new QHBoxLayout(output);
    file_ = new QRadioButton(row(180), output);
    window_ = new QRadioButton(row(181), output);
    window_->setChecked(true);
    o->addWidget(file_);
    o->addWidget(window_);
    layout->addWidget(output);
    AddOkCancel(*this, *layout);
}

void CAnalyseDialog::accept() {
    // Text that is not a number reads as 0.
    const int first = edits_[0]->text().toInt(), last = edits_[1]->text().toInt();
    // Returning without the base call leaves the dialog open and the request untouched: first 10
    // with last 5 ends here.
    if (last < first) return;
    request_.firstMove = first;
    request_.lastMove = last;
    request_.secondsPerMove = edits_[2]->text().toInt();
    // The third button stands for both colours, so it sets both flags.
    request_.white = colours_[0]->isChecked() || colours_[2]->isChecked();
    request_.black = colours_[1]->isChecked() || colours_[2]->isChecked();
    request_.output = file_->isChecked() ? 1 : 2;
    QDialog::accept();
}
