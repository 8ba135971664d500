/*
 * Prompts for a whole number, holding a reference to the caller's int. Only accept writes to it,
 * so Cancel leaves the old value; the int must outlive the dialog.
 */
#include "shell/numberdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "shell/dialogtexts.h"

// Reading stops at the first non-digit and after nine characters: "12a" gives 12, and the largest
// result, 999999999, still fits a 32-bit int.
int NumberOfDigits(const std::string& text) {
    int value = 0;
    for (size_t i = 0; i < text.size() && i < 9; ++i) {
        if (text[i] < '0' || text[i] > '9') break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

CNumberDialog::CNumberDialog(QWidget* owner, int& value, const std::string& caption,
                             const std::string& prompt)
    : QDialog(owner), value_(value), field_(new QLineEdit(this)) {
    setWindowTitle(pm::qs(caption.substr(0, 49)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(pm::qs(prompt), this));
    field_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), field_));
    field_->setText(QString::number(value));
    layout->addWidget(field_);
    layout->addWidget(pm::okCancelButtons(*this));
}

void CNumberDialog::accept() {
    value_ = NumberOfDigits(field_->text().toStdString());
    QDialog::accept();
}
