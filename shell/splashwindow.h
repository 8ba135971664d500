#pragma once
// The picture shown while the program starts: gone after a second, or at the
// first key or mouse button, which it swallows.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "platform/ui/timers.h"

class QEvent;

class CSplashWindow : public QWidget {
public:
    static void EnableSplash(bool enable);
    // Creates the single instance when the splash is enabled and none exists.
    static void ShowSplash(QWidget* parent);
    // True when the event dismissed the splash and must reach no window.
    static bool FilterMessage(const QEvent& event);
    static void HideSplash();
    static CSplashWindow* instance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CSplashWindow(QWidget* owner, const QPixmap& picture);
    ~CSplashWindow() override;

    QPixmap picture_;
    QPointer<QWidget> owner_;
    pm::ui::TimerSet timers_;
};
