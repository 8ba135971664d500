#pragma once
// The chooser of the piece a pawn becomes: knight, bishop, rook or queen.
#include <QDialog>

class TPromotionWindow : public QDialog {
public:
    TPromotionWindow(bool white, const QString& caption, QWidget* parent);
    // 0 knight, 1 bishop, 2 rook, 3 queen.
    int chosen() const { return chosen_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool white_;
    int chosen_ = -1;
};
