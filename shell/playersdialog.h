#pragma once
// The kinds of the two players, White's then Black's (1 human, 2 computer,
// 3 network), with at most one network side.
#include <QDialog>

#include <cstdint>

class QRadioButton;

class CPlayersDialog : public QDialog {
public:
    CPlayersDialog(QWidget* owner, uint8_t types[2]);
    // The button of a side (0 White, 1 Black) and kind.
    QRadioButton* button(int side, int kind) const { return buttons_[side][kind - 1]; }
    void accept() override;

private:
    void choose(int side, int kind);

    uint8_t* types_;
    uint8_t shown_[2];
    QRadioButton* buttons_[2][3] = {};
};
