/*
 * Builds the dialog for printing diagram sheets and hands its result back through the caller's
 * options record. The constructor creates the widgets and wires their clicks, then OnInitDialog
 * fills them from the record. The fields and format buttons are read only on demand by current():
 * OK stores that reading in the record, Preview passes it as a copy to the callback. The analysis
 * box differs, as each click goes straight into the record. The record must outlive the dialog,
 * which keeps just a pointer to it.
 */
#include "shell/printoptionsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "shell/dialogtexts.h"
#include "shell/numberdialog.h"

namespace {

constexpr int kRowTitle = 159, kRowFirst = 160, kRowLast = 161, kRowAnalysis = 162, kRowQuickPrint = 246;
constexpr int kRowPreview = 700;

// The radio buttons in the dialog's order, with their diagrams per page.
struct Format {
    const char* label;
    int perPage;
};
constexpr Format kFormats[5] = {{"1 x 2", 2}, {"2 x 3", 6}, {"3 x 4", 12}, {"4 x 5", 20}, {"5 x 6", 30}};

QLineEdit* moveField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setAlignment(Qt::AlignRight);
    // Zero to nine digits, so an empty field is allowed and the largest entry, 999999999, still
    // fits an int.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), field));
    return field;
}

} // namespace

CPrintOptionsDialog::CPrintOptionsDialog(QWidget* parent, pm::PrintOptions* options, Preview preview)
    : QDialog(parent), options_(options), preview_(std::move(preview)), first_(moveField(this)),
      last_(moveField(this)), analysis_(new QCheckBox(this)), quickPrint_(new QCheckBox(this)) {
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* fields = new QFormLayout;
    fields->addRow(pm::rowText(kRowFirst), first_);
    fields->addRow(pm::rowText(kRowLast), last_);
    left->addLayout(fields);
    left->addWidget(analysis_);
    left->addWidget(quickPrint_);
    left->addStretch();
    columns->addLayout(left);
    auto* group = new QGroupBox(QStringLiteral("Format"), this);
    auto* radios = new QVBoxLayout(group);
    for (int i = 0; i < 5; ++i) {
        formats_[i] = new QRadioButton(QString::fromLatin1(kFormats[i].label), group);
        // Each button unchecks the others itself, as the format rule says.
        formats_[i]->setAutoExclusive(false);
        connect(formats_[i], &QRadioButton::clicked, this, [this, i] { OnFormat(i); });
        radios->addWidget(formats_[i]);
    }
    columns->addWidget(group);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    QDialogButtonBox* buttons = pm::okCancelButtons(*this);
    // An empty callback leaves previewButton_ null, so users of previewButton() have to expect
    // that.
    if (preview_) {
        previewButton_ = buttons->addButton(pm::rowText(kRowPreview), QDialogButtonBox::ActionRole);
        connect(previewButton_, &QPushButton::clicked, this, [this] { OnPreview(); });
    }
    layout->addWidget(buttons);
    connect(analysis_, &QCheckBox::clicked, this, [this] { OnAnalysis(); });
    // Comes last because it touches the format buttons, the fields and both check boxes, which
    // must all exist by then.
    OnInitDialog();
}

void CPrintOptionsDialog::OnInitDialog() {
    setWindowTitle(pm::rowText(kRowTitle));
    analysis_->setText(pm::rowText(kRowAnalysis));
    quickPrint_->setText(pm::rowText(kRowQuickPrint));
    OnFormat(0);
    first_->setText(QString::number(options_->firstMove));
    last_->setText(QString::number(options_->lastMove));
    analysis_->setChecked(false);
    options_->analysis = 0;
    quickPrint_->setEnabled(false);
    quickPrint_->hide();
    // Set only after first_ has taken the old value; done earlier, the field would show -1.
    options_->firstMove = -1;
}

// Without auto-exclusion a click on the checked button would uncheck it; this loop checks it
// again, so one format stays chosen. setChecked does not emit clicked, so the loop cannot call
// itself.
void CPrintOptionsDialog::OnFormat(int index) {
    for (int i = 0; i < 5; ++i)
        formats_[i]->setChecked(i == index);
}

void CPrintOptionsDialog::OnAnalysis() {
    options_->analysis = analysis_->isChecked() ? 1 : 0;
}

// Starts from the record to carry over the analysis flag and whatever the fields do not cover,
// then overwrites the format and both positions.
pm::PrintOptions CPrintOptionsDialog::current() const {
    pm::PrintOptions o = *options_;
    for (int i = 0; i < 5; ++i)
        if (formats_[i]->isChecked()) {
            o.perPage = kFormats[i].perPage;
            break;
        }
    o.firstMove = NumberOfDigits(first_->text().toStdString());
    o.lastMove = NumberOfDigits(last_->text().toStdString());
    return o;
}

void CPrintOptionsDialog::accept() {
    *options_ = current();
    QDialog::accept();
}

void CPrintOptionsDialog::OnPreview() {
    const pm::PrintOptions o = current();
    // A range such as 8 to 5 leaves the dialog open and shows nothing; 5 to 5 is accepted.
    if (o.firstMove > o.lastMove) return;
    // Printed from the preview: the dialog has done its work.
    if (preview_(o)) reject();
}
