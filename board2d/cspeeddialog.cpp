/*
 * Lets the user pick a speed with a slider whose value is repeated in a label beside it. The
 * caller's integer is read once in the constructor and written only in accept(), so it must stay
 * valid while the dialog is open.
 */
#include "board2d/cspeeddialog.h"

#include "board2d/boardwindowhost.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

CSpeedDialog::CSpeedDialog(QWidget* parent, int* speed) : QDialog(parent), speed_(speed) {
    IBoardWindowHost& host = boardHost();
    setWindowTitle(QString::fromStdString(host.text(54)));
    trackbar_ = new QSlider(Qt::Horizontal, this);
    trackbar_->setObjectName(QStringLiteral("1037"));
    trackbar_->setRange(1, 25);
    // A null pointer starts the slider at 1. The slider keeps values within its range, so a stored
    // 40 would show as 25.
    trackbar_->setValue(speed ? *speed : 1);
    trackbar_->setMinimumWidth(220);
    // Takes the slider's value rather than *speed, so the label starts with the value after
    // limiting.
    value_ = new QLabel(QString::number(trackbar_->value()), this);
    value_->setObjectName(QStringLiteral("1038"));
    value_->setMinimumWidth(24);
    connect(trackbar_, &QSlider::valueChanged, this, [this](int v) { value_->setText(QString::number(v)); });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromStdString(host.text(261)), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromStdString(host.text(262)), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(trackbar_);
    row->addWidget(value_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CSpeedDialog::accept() {
    if (speed_) *speed_ = trackbar_->value();
    QDialog::accept();
}
