#pragma once
// The 2D promotion chooser: knight, bishop, rook and queen of the promoting
// side on the board's promotion background. exec() gives 1 knight, 2 bishop,
// 3 rook, 4 queen, or 0 when the window was closed without a choice; Enter
// takes the queen.
#include "board2d/cdib.h"

#include <QDialog>
#include <QImage>
#include <memory>

class CEchiquierWindow;

class CPromotionDialog : public QDialog {
public:
    CPromotionDialog(CEchiquierWindow* board, int slot, bool black);
    // Runs the chooser over a board for the side (0 White, 1 Black): the
    // answer the game record asks its dialog host for.
    static int Choose(CEchiquierWindow* board, int slot, int side);

    // The choice under a client point, 0 for none.
    int ChoiceAt(QPoint point) const;
    int Pressed() const { return pressed_; }
    const QImage& Surface() const { return surface_; }
    QPoint ChoicesOrigin() const { return {x0_, y0_}; }
    int Cell() const { return cell_; }

    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void compose();

    CEchiquierWindow* board_;
    bool black_;
    std::unique_ptr<CDib> background_;
    QImage surface_;
    int cell_ = 60;
    int x0_ = 0, y0_ = 0;
    int pressed_ = 0;
};
