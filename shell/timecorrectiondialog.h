#pragma once
// Corrects both players' clock times ("h:mm:ss") and the operator time.
#include <QDialog>

class QLineEdit;

class CTimeCorrectionDialog : public QDialog {
public:
    CTimeCorrectionDialog(QWidget* owner, int game);
    QLineEdit* sideTime(int side) const { return times_[side]; }
    QLineEdit* operatorTime() const { return operator_; }
    void accept() override;

private:
    int game_;
    QLineEdit* times_[2] = {};
    QLineEdit* operator_;
};
