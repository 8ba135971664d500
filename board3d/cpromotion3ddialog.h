#pragma once
// The 3D promotion chooser: knight, bishop, rook and queen of a 3D board's
// piece set, turning slowly; pressing and releasing the left button on the
// same piece chooses it. exec() gives 1 knight, 2 bishop, 3 rook, 4 queen,
// or 0 when the window was closed without a choice; as in the 2D chooser,
// Enter takes the queen and Escape does nothing.
#include <QBasicTimer>
#include <QDialog>
#include <array>

class CScene3DView;
namespace pm::rm {
class Frame;
}

class CPromotion3DDialog : public QDialog {
public:
    // slot: the 3D board whose pieces are offered; side 0 White, 1 Black.
    CPromotion3DDialog(QWidget* owner, int slot, int side);
    ~CPromotion3DDialog() override;
    // Runs the chooser over the 3D board of a slot: the game record's answer.
    static int Choose(int slot, int side);

    void OnLButtonDown(QPoint p);
    void OnLButtonUp(QPoint p);
    pm::rm::Frame* PieceFrame(int i) const { return pieces_[i]; }
    pm::rm::Frame* Pressed() const { return pressed_; }
    CScene3DView* View() const { return view_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreateScene(int slot, int side);

    CScene3DView* view_ = nullptr;
    std::array<pm::rm::Frame*, 4> pieces_{};
    pm::rm::Frame* pressed_ = nullptr;
    QBasicTimer timer_;
};
