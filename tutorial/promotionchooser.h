#pragma once
// The chooser of the piece a pawn becomes: a tray of four cells (knight,
// bishop, rook, queen). A cell is chosen by pressing and releasing the
// button on it; the chooser stays until a choice is made.
#include <QDialog>
#include <QImage>

class TPromotionWindow : public QDialog {
public:
    TPromotionWindow(bool white, const QString& caption, QWidget* parent);
    // 0 knight, 1 bishop, 2 rook, 3 queen; -1 before a choice.
    int chosen() const { return chosen_; }
    // The cell column under a point of the picture, -1 for none.
    static int cellColumn(int x);
    static int cellRow(int y) { return cellColumn(y); }
    // A point of the window in the picture under the chooser's caption.
    static QPoint picturePoint(QPoint windowPoint);
    void reject() override {}

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool white_;
    QImage picture_;
    int pressedColumn_ = -1000, pressedRow_ = -1000;
    int chosen_ = -1;
};
