#pragma once
// The About box: the program's name and version, its pictures and two
// spinning medallions that turn in opposite directions on a 100 ms timer.
#include <QDialog>
#include <QImage>

#include <memory>

#include "platform/ui/timers.h"

class CSpriteBitmap;
class CDib;
class QFrame;
class QLabel;

class CAboutDialog : public QDialog {
public:
    explicit CAboutDialog(QWidget* owner);
    ~CAboutDialog() override;

    int leftCounter() const { return leftCounter_; }
    int rightCounter() const { return rightCounter_; }
    bool timerStarted() const { return timerStarted_; }
    // One tick of timer 1: both medallions a frame further.
    void OnTimer();
    // What the box shows, medallions included.
    const QImage& Surface() const { return surface_; }

    static constexpr int kFrames = 14;
    static constexpr int kCounterWrap = 2000000000;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void composeBackground();
    void drawSprite(QPoint at, int frame);

    int leftCounter_;
    int rightCounter_;
    std::unique_ptr<CSpriteBitmap> sprite_;
    bool timerStarted_ = false;
    QPoint leftAt_{25, 5};
    QPoint rightAt_{278, 5};
    std::unique_ptr<CDib> banner_, picture_;
    QLabel* placeholder_;
    QFrame* pictureFrame_;
    QImage background_, surface_;
    pm::ui::TimerSet timers_;
};
