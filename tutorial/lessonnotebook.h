#pragma once
// The notebook on the lesson page: closed, or open on page 1 (options),
// 2 (speed and volumes) or 3 (credits), with a quit and a back button on
// each page.
#include <QPainter>
#include <QPoint>
#include <QString>
#include <array>

#include "tutorial/tutorialsettings.h"

class LessonNotebook {
public:
    enum class Action { None, Quit };

    int page() const { return page_; }
    bool open() const { return page_ != 0; }
    void close() { page_ = 0; }
    // The area the notebook covers when open.
    static bool inArea(QPoint p);

    // A press at p; changes the options of settings it hits. A press on a
    // tab of the closed notebook opens it on that tab's page.
    void press(QPoint p, TutorialSettings& settings, bool colours);
    // The release ends a press on the quit or the back button.
    Action release(QPoint p);
    // A slider dragged with the button down.
    void drag(QPoint p, TutorialSettings& settings);
    // The right button opens a closed notebook and closes an open one.
    void toggle() { page_ = page_ ? 0 : 1; }

    // Page 3's credits are the window's to roll.
    void draw(QPainter& p, const TutorialSettings& settings) const;
    bool dragging() const { return slider_ != 0; }
    int slider() const { return slider_; }
    // The notebook's quit or back button is held.
    bool buttonHeld() const { return inQuit_ || inBack_; }
    bool quitHeld() const { return inQuit_; }
    bool backHeld() const { return inBack_; }
    void releaseButtons() { inQuit_ = inBack_ = false; }
    // The text row of the label of what lies under p (a tab, a button, an
    // option with its state, a slider), and where that thing lies; -1 for
    // nothing.
    int labelAt(QPoint p, const TutorialSettings& settings, QRect* zone = nullptr) const;

private:
    int page_ = 0;
    bool inQuit_ = false;
    bool inBack_ = false;
    int slider_ = 0; // 1 speed, 2 speech volume, 3 effects volume
};
