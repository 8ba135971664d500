#pragma once
// The presentation page: the classroom, whose objects light up under the
// pointer with their sound and label and open their lesson's menu page when
// pressed; the birds at the window leave the tutorial. Three icons switch
// the mascot's clips and the sound and open a lesson of the pupil's own.
// The right button held shows each object's label in turn.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>
#include <string>

#include "tutorial/hoverlabel.h"

struct TutorialSettings;

// What the page asks of its window.
class PresentationHost {
public:
    virtual ~PresentationHost() = default;
    virtual void playSound(int channel, const std::string& name, bool wait) = 0;
    virtual bool soundWorks() const = 0;
    virtual int colourDepth() const = 0;
    virtual void quit() = 0;
    virtual void openMenu(int page) = 0;
    virtual void openPersonalLesson() = 0;
    virtual void startTimer(int id, int milliseconds) = 0;
    virtual void killTimer(int id) = 0;
    virtual void repaintPage() = 0;
    // The label texts of a row: the lesson's number and its topic.
    virtual QString labelFirst(int row) const = 0;
    virtual QString labelSecond(int row) const = 0;
    // Any text of the tutorial's table.
    virtual QString text(int row) const = 0;
};

class PresentationPage {
public:
    static constexpr int kCycleTimer = 6;
    static const QRect kVideoIcon, kSoundIcon, kLessonIcon;

    PresentationPage(PresentationHost& host, TutorialSettings& settings);

    void LoadPageDePresentation();
    void ReleasePageDePresentation();
    bool loaded() const { return !picture_.isNull() || loaded_; }
    void paint(QPainter& p);

    // Pointer events in page coordinates.
    void mouseMove(QPoint p);
    void leftDown(QPoint p);
    void leftUp(QPoint p);
    void rightDown();
    void rightUp();
    void cycleStep();

    bool lit(int object) const { return lit_[static_cast<size_t>(object)]; }
    bool cycleRunning() const { return cycleRunning_; }
    int cycle() const { return cycleStep_; }
    const HoverLabel& label() const { return label_; }
    const HoverLabel& cycleLabel() const { return cycleLabel_; }
    bool inb2() const { return inb2_; }
    // The name on the pupil's card: the one entered, "Gość" for a name left
    // empty, none when the prompt was cancelled.
    QString pupilName() const;

private:
    int labelRow() const;
    // The text row of the video or sound icon's label under p, -1 for none.
    int iconLabel(QPoint p) const;
    // The pupil's name on a card at the front of the pupils' table.
    void drawNameCard(QPainter& p) const;
    void showLabel(QPoint at);

    PresentationHost& host_;
    TutorialSettings& settings_;
    QImage picture_;
    bool loaded_ = false;
    bool pageReady_ = false;
    std::array<bool, 9> lit_{};
    std::array<bool, 9> sounded_{}; // lit at the last paint: its sound has played
    bool inb2_ = false;
    bool cycleRunning_ = false;
    int cycleStep_ = 0;
    HoverLabel label_;
    HoverLabel cycleLabel_;
};
