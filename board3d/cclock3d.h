#pragma once
// The 3D clock: the current game's chess clock as a two-dial clock whose
// hands show each side's time and whose buttons lean to the running side.
// The right button turns the model; the left button presses the buttons as
// "Clock handling" allows. A tool window of the frame with its own 3D view.
#include <QBasicTimer>
#include <QPoint>

#include "board2d/ctoolwindow.h"
#include "board3d/clockrules.h"

class CScene3DView;
namespace pm::rm {
class Frame;
}

class CClock3D : public CToolWindow {
public:
    // The client size a new clock opens at.
    static constexpr int kOpeningWidth = 200, kOpeningHeight = 130;

    CClock3D();
    ~CClock3D() override;

    void ApplyLanguage() override;
    void UpdateTitle() override { ApplyLanguage(); }
    // The hands and buttons from the current game's clock; shown at the next tick.
    void UpdateHands();
    void Refresh(int) override { UpdateHands(); }
    void OnSecond() override { UpdateHands(); }
    // 100-102 shading, 103 recentre, 104 dither, 105 colour model,
    // 106 texture filtering, 107 time correction.
    void OnCommand(int command);
    void Pose(pm::b3d::ButtonPose pose);
    int SpinOnClose();
    void SaveView() const;

    CScene3DView* View() const { return view_; }
    pm::rm::Frame* ClockFrame() const { return clock_; }
    // Hands by side (0 White, 1 Black) and kind (0 hour, 1 minute, 2 second).
    pm::rm::Frame* Hand(int side, int kind) const { return hands_[side][kind]; }
    pm::rm::Frame* Button(pm::b3d::ClockButton b) const { return b == pm::b3d::ClockButton::A ? buttonA_ : buttonB_; }
    bool Rotating() const { return rotating_; }

    // The mouse as the view reports it (client coordinates).
    void OnRightDown(QPoint p, QPoint global);
    void OnRightUp(QPoint p);
    void OnMove(QPoint p, bool rightDown);
    void OnLeftDown(QPoint p);

protected:
    void OnCreate() override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void CreateClock();
    void Recentre();
    void ShowMenu(QPoint global);

    CScene3DView* view_ = nullptr;
    pm::rm::Frame* clock_ = nullptr;
    pm::rm::Frame* hands_[2][3] = {};
    pm::rm::Frame* buttonA_ = nullptr;
    pm::rm::Frame* buttonB_ = nullptr;
    pm::rm::Frame* picked_ = nullptr;
    bool rotating_ = false;
    QPoint last_;
    int carried_ = 1; // byte 84 of the saved view, kept as it was read
    QBasicTimer timer_;
};

extern CToolWindow* g_pClock3D;
