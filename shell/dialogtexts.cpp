/*
 * Looks up the dialogs' texts by row number and puts them on shared buttons that belong to a Qt
 * parent, so callers do not delete them.
 */
#include "shell/dialogtexts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "shell/texts.h"

namespace pm {

QString rowText(int row) {
    return qs(Text(row));
}

// The box is in no layout yet; the caller places it. accept and reject are virtual, so a dialog's
// own overrides run.
QDialogButtonBox* okCancelButtons(QDialog& dialog) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    box->button(QDialogButtonBox::Ok)->setText(rowText(kRowOk));
    box->button(QDialogButtonBox::Cancel)->setText(rowText(kRowCancel));
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

QPushButton* addRightButton(QBoxLayout& layout, QWidget* parent, int row) {
    // The stretch takes the spare width and pushes the button right; addLayout hands the line to
    // the layout.
    auto* line = new QHBoxLayout;
    line->addStretch();
    auto* button = new QPushButton(rowText(row), parent);
    line->addWidget(button);
    layout.addLayout(line);
    return button;
}

} // namespace pm
