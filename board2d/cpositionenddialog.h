#pragma once
// The end of a position setup: castling rights of both sides and the side
// to move, shown from and written back into the record.
#include <QDialog>
#include <functional>

#include "board2d/positionsetup.h"

class QCheckBox;
class QRadioButton;

class CPositionEndDialog : public QDialog {
public:
    CPositionEndDialog(QWidget* parent, PositionEndRecord& record);
    void accept() override;
    QCheckBox* Box(int i) { return boxes_[i]; }
    QRadioButton* BlackToMove() { return black_; }

    // Runs the dialog modally; true on OK. Tests answer in place of the user.
    static bool Run(QWidget* parent, PositionEndRecord& record);
    static std::function<bool(CPositionEndDialog&)>& TestAnswer();

private:
    PositionEndRecord& record_;
    QCheckBox* boxes_[4] = {};
    QRadioButton *white_ = nullptr, *black_ = nullptr;
};
