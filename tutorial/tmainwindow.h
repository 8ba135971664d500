#pragma once
// The tutorial's one window: a 640x480 page chosen by Page (0 presentation,
// 1 to 93 the lesson menus, 100 the lesson player), centred in the window.
// Painting, the mouse, the keys and the timers go to the page shown.
#include <QBasicTimer>
#include <QImage>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/texttable.h"
#include "tutorial/commentbase.h"
#include "tutorial/hoverlabel.h"
#include "tutorial/lessoncompiler.h"
#include "tutorial/lessonhost.h"
#include "tutorial/lessoninterpreter.h"
#include "tutorial/lessonnotebook.h"
#include "tutorial/menupageview.h"
#include "tutorial/presentationpage.h"
#include "tutorial/tutorialsettings.h"
#include "tutorial/tutorialsound.h"

class MascotClip;

// How the window starts: with Shift held the display mode cannot be changed.
struct TutorialStart {
    bool modeSwitching = true;
    int colourDepth = 24;
};

class TMainWindow : public QWidget, public LessonHost, public PresentationHost, public MenuHost {
public:
    static constexpr int kPresentation = 0;
    static constexpr int kLessonPlayer = 100;
    // The credits roll's pace; the page timers are 1 to 6.
    static constexpr int kCreditsTimer = 7;

    TMainWindow(pm::TextTable texts, TutorialSettings& settings, std::string settingsFile,
                TutorialStart start = {}, std::unique_ptr<SoundDevice> sound = nullptr);
    ~TMainWindow() override;

    int Page = -1;
    int PreviousPage = 0;
    // The lesson file the player was last asked to run.
    std::string LessonName;

    // The text of a row of the tutorial's table, in the language in use.
    QString message(int row) const;
    void LanceLecon(const std::string& name);
    void PagePrecedente();
    LessonInterpreter& interpreter() { return interpreter_; }
    const PresentationPage& presentation() const { return presentation_; }
    const MenuPageView& menu() const { return menu_; }
    const LessonNotebook& notebook() const { return notebook_; }
    MascotClip& clip() { return *clip_; }
    const HoverLabel& lessonLabel() const { return lessonLabel_; }
    bool creditsRolling() const { return timerRunning(kCreditsTimer); }
    int creditsStep() const { return creditsStep_; }
    TutorialSound& sound() { return sound_; }
    // The page's top-left corner in the window, and how many of the
    // window's pixels a pixel of the page covers (1 in a 640x480 window).
    QPoint origin() const;
    double pageScale() const;
    QPoint pageToWidget(QPoint page) const;
    // Runs a window timer's expiry at once (the tests' clock).
    void expireTimer(int id);
    bool timerRunning(int id) const;

    // LessonHost
    void boardChanged() override;
    void boardRedrawn() override;
    void textChanged() override;
    void messageBox(const std::string& text, const std::string& caption) override;
    void playSound(int channel, const std::string& name, bool wait) override;
    void stopSound(int channel) override;
    void startTimer(int id, int milliseconds) override;
    void killTimer(int id) override;
    void playClip(const std::string& name, bool standby) override;
    void animateArrow(Square square) override;
    void animateHand(Square square) override;
    void moveHand(Square from, Square to) override;
    void animatePiece(int code, Square from, Square to) override;
    void frameSquares(Square first, Square last) override;
    void pointCoordinates(bool files) override;
    int choosePromotion(bool white) override;
    void leaveLesson() override;

    // PresentationHost
    bool soundWorks() const override { return sound_.works(); }
    int colourDepth() const override { return start_.colourDepth; }
    void quit() override;
    void openMenu(int page) override;
    void openPersonalLesson() override;
    void repaintPage() override { update(); }
    QString labelFirst(int row) const override;
    QString labelSecond(int row) const override;

    // MenuHost
    void Sommaire() override;
    void enterMenu(int page) override;
    void startLesson(int page, int row, int index, const std::string& file) override;
    QString text(int row) const override { return message(row); }
    bool done(int row, int index) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct ClickState {
        int page, notebookPage, answers;
        bool operator==(const ClickState&) const = default;
    };
    ClickState clickState() const;
    bool dropsPress(quint64 stamp);
    void noteClick(const ClickState& before);
    void pressed(QMouseEvent* e, QPoint p);
    void released(QMouseEvent* e, QPoint p);
    QPoint pagePoint(QPoint widgetPoint) const;
    // Repaints the part of the window that shows a rectangle of the page.
    void updatePage(const QRect& page);
    // The mascot's clip window over its frame on the page, at the page's scale.
    void placeClip();
    void LoadPageDePresentation();
    void loadMenu(int page);
    // The message that keeps a read lesson from starting; empty when it can.
    std::string refusal(LessonRead read) const;
    void runTimer(int id);
    // The lesson page.
    void LoadPageCours();
    void ReleasePageCours();
    void DessinePageDeCours(QPainter& p);
    void AfficheMessage(QPainter& p);
    void drawReturnIcon(QPainter& p);
    void drawCredits(QPainter& p);
    void LButtonDownPagedeCours(QPoint p);
    void LButtonUpPagedeCours(QPoint p);
    void EvMouseMovePageDeCours(QPoint p);
    void RButtonDownPagedeCours(QPoint p);
    void ButtonUpPagedeCours(QPoint p);
    // Asks the question of a row; true for yes.
    bool confirm(int row);
    // The piece of from, hanging at a point of the page, flies to to and is
    // dropped there as the pupil's move.
    void dropPicked(Square from, QPoint hanging, Square to);
    void notebookChanged(int pageBefore, int videoBefore);
    void SonFeuille();
    void standbyTick();
    // Paints at once and waits for the next display frame.
    void animationFrame();
    bool clipPlaying() const;
    // The lesson waits for a click: the click icon shows.
    bool clickAwaited() const;
    void flyPiece(int code, QPoint from, QPoint to, int threshold);
    QRect squareRect(Square s) const;

    pm::TextTable texts_;
    TutorialSettings& settings_;
    std::string settingsFile_;
    TutorialStart start_;
    std::unique_ptr<SoundDevice> soundDevice_;
    TutorialSound sound_;
    LessonInterpreter interpreter_;
    PresentationPage presentation_;
    MenuPageView menu_;
    LessonNotebook notebook_;
    MascotClip* clip_ = nullptr;
    std::map<int, QBasicTimer> timers_;
    pm::TutorialRandom random_;

    // The lesson page.
    bool SummaryPressed = false;
    bool PreviousPressed = false;
    HoverLabel lessonLabel_;
    QImage returnIcon_;
    QImage mascotStill_;
    bool DraggingPiece = false;
    int dragCode_ = 0;
    Square dragFrom_;
    bool dragWasPicked_ = false;
    // The piece a click picked: the next square clicked is its move.
    Square picked_;
    // The click that changed the page or ended a wait, by its press's time.
    bool pageChanged_ = false;
    quint64 changeStamp_ = 0, pressStamp_ = 0;
    bool droppingClick_ = false;
    QPoint dragAt_;
    std::optional<QPoint> arrowAt_, handAt_, pointerAt_;
    std::optional<QPoint> movingAt_; // top-left of a moving piece's square
    int movingCode_ = 0;
    Square hiddenSquare_;
    // A red frame, and the pieces it stood around when drawn: it goes when
    // one of them leaves its square.
    struct Frame {
        QRect rect;
        std::vector<std::pair<Square, int>> pieces;
    };
    std::vector<Frame> frames_;
    // A lesson has started and has not ended: leaving it asks first.
    bool lessonRunning_ = false;
    bool CreditsShown = false;
    int creditsStep_ = -1; // the roll's progress; -1 before it starts
};
