#pragma once
// The 3D captured-pieces window: the pieces taken so far in the current game
// as small 3D pieces of the current 3D board's set, turning slowly, White's
// row under Black's. A tool window of the frame with a 3D view of its own.
#include <QBasicTimer>
#include <array>
#include <functional>

#include "board2d/ctoolwindow.h"
#include "board3d/capturelayout.h"

class CScene3DView;
class CWin3D;
namespace pm::rm {
class Frame;
}

class CCapture3D : public CToolWindow {
public:
    CCapture3D();
    ~CCapture3D() override;

    void ApplyLanguage() override;
    void UpdateTitle() override { ApplyLanguage(); }
    // The captured list or the current game changed: lay out and show.
    void Refresh(int game) override;
    void OnSecond() override {}
    // The pieces again from the current game, with the current 3D board's look.
    void LayoutPieces();
    // 100 recentre, 101 to 103 the placement orders.
    void OnCommand(int command);
    // The camera backs away rolling; the number of renders it drew.
    int SpinOnClose();
    void SaveView() const;

    CScene3DView* View() const { return view_; }
    const std::array<pm::rm::Frame*, 32>& PieceFrames() const { return pieces_; }
    int TimerInterval() const { return interval_; }

    // How the window measures the processor for its timer (type, MHz).
    static std::function<void(int*, double*)>& ProcessorProbe();

protected:
    void OnCreate() override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ClearPieces();
    void PlacePiece(const CWin3D& board, const pm::b3d::CapturedPlace& place);
    void ShowMenu(QPoint global);

    CScene3DView* view_ = nullptr;
    std::array<pm::rm::Frame*, 32> pieces_{};
    QBasicTimer timer_;
    int interval_ = 100;
};

extern CToolWindow* g_pCapture3D;
