#pragma once
// The tutorial's one window: a 640x480 page chosen by Page (0 presentation,
// menu pages, 100 the lesson player); painting, mouse and timers are
// dispatched by page number.
#include <QBasicTimer>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/texttable.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessonhost.h"
#include "tutorial/lessonnotebook.h"
#include "tutorial/lessoninterpreter.h"
#include "tutorial/menupages.h"
#include "tutorial/tutorialsettings.h"
#include "tutorial/tutorialsound.h"

class TMainWindow : public QWidget, public LessonHost {
public:
    static constexpr int kPresentation = 0;
    static constexpr int kLessonPlayer = 100;

    TMainWindow(pm::TextTable texts, TutorialSettings& settings, std::string settingsFile);
    ~TMainWindow() override;

    int Page = -1;
    int PreviousPage = 0;

    // The text of a row of the tutorial's table, in the language in use.
    QString message(int row) const;
    void LanceLecon(const std::string& name);
    void Sommaire();
    void PagePrecedente();
    void showMenuPage(int page);
    LessonInterpreter& interpreter() { return interpreter_; }
    // A lesson started from no menu page counts in no progress row.
    void LessonIndex(int index);

    // LessonHost
    void boardChanged() override;
    void textChanged() override;
    void messageBox(const std::string& text, const std::string& caption) override;
    void playSound(int channel, const std::string& name, bool wait) override;
    void stopSound(int channel) override;
    void startTimer(int id, int milliseconds) override;
    void killTimer(int id) override;
    void playClip(const std::string& name) override;
    void animateArrow(Square square) override;
    void animateHand(Square square) override;
    void moveHand(Square from, Square to) override;
    void animatePiece(int code, Square from, Square to) override;
    void frameSquares(Square first, Square last) override;
    void pointCoordinates(bool files) override;
    int choosePromotion(bool white) override;
    void leaveLesson() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPoint pagePoint(QPoint widgetPoint) const;
    // The page's drawing, on page coordinates.
    void DessinePageDePresentation(QPainter& p);
    void DessinePageLecon(QPainter& p);
    void DessinePageDeCours(QPainter& p);
    void AfficheMessage(QPainter& p);
    void drawLabel(QPainter& p, int row);
    // Mouse handlers of the pages.
    void pressPresentation(QPoint p);
    void releasePresentation(QPoint p);
    void pressMenu(QPoint p);
    void releaseMenu(QPoint p);
    void LButtonDownPagedeCours(QPoint p);
    void LButtonUpPagedeCours(QPoint p);
    // Repaints at once and waits one frame: the pace of the animations.
    void animationFrame(int milliseconds);
    QRect squareRect(Square s) const;

    pm::TextTable texts_;
    TutorialSettings& settings_;
    std::string settingsFile_;
    std::unique_ptr<SoundDevice> soundDevice_;
    TutorialSound sound_;
    LessonInterpreter interpreter_;
    std::map<int, QBasicTimer> timers_;
    const MenuPage* menu_ = nullptr;

    // Pressed zones and hover state of the current page.
    int pressedButton_ = -1;
    bool SummaryPressed = false;
    bool PreviousPressed = false;
    int hoverSpot_ = -1;
    int labelRow_ = -1;
    QPoint labelAt_;

    // The pupil's drag of a piece.
    bool DraggingPiece = false;
    int dragCode_ = 0;
    Square dragFrom_;
    QPoint dragAt_;

    // Pictures over the board while an animation runs.
    std::optional<QPoint> arrowTip_, handAt_, pointerAt_;
    std::optional<QPointF> movingAt_;
    int movingCode_ = 0;
    Square hiddenSquare_;
    std::vector<QRect> frames_;
    LessonNotebook notebook_;
    std::string shownText_;
};
