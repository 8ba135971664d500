#pragma once
// A game's own time control: moves in time over up to three periods, a time
// per move or a time for the whole game, with an increment or a delay and a
// maximum search depth. Controls carry their numbers as object names.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CTimeControlDialog : public QDialog {
public:
    CTimeControlDialog(QWidget* owner, int game);
    void accept() override;

    QLineEdit* edit(int id) const;
    QRadioButton* radio(int id) const;
    QCheckBox* ko(int period) const { return ko_[period - 2]; }
    QLabel* movesLabel(int period) const { return movesLabels_[period - 1]; }

private:
    void chooseMode(int id);
    void chooseIncrement(int id);
    void setKo(int period, bool on);
    int value(int id) const;

    int game_;
    QCheckBox* ko_[2] = {};
    QLabel* movesLabels_[3] = {};
};
