#pragma once
// The move speed dialog: a trackbar of 1 to 25 pixels per animation step.
#include <QDialog>

class QLabel;
class QSlider;

class CSpeedDialog : public QDialog {
public:
    // OK stores the chosen speed into *speed; Cancel leaves it.
    CSpeedDialog(QWidget* parent, int* speed);
    QSlider* Trackbar() const { return trackbar_; }
    QLabel* ValueText() const { return value_; }
    void accept() override;

private:
    int* speed_;
    QSlider* trackbar_;
    QLabel* value_;
};
