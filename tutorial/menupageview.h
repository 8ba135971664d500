#pragma once
// A lesson menu page on the screen: its picture with the button titles
// written in the pupil's progress colours, pressed pictures while the button
// is held, and the zones back to the presentation page and to page 9.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <array>
#include <string>

#include "tutorial/hoverlabel.h"
#include "tutorial/menupages.h"

class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual void playSound(int channel, const std::string& name, bool wait) = 0;
    virtual void Sommaire() = 0;
    virtual void enterMenu(int page) = 0;
    virtual void startLesson(int page, int row, int index, const std::string& file) = 0;
    virtual void repaintPage() = 0;
    // A text of the tutorial's table (titles, topics, labels).
    virtual QString text(int row) const = 0;
    // The pupil has played sub-lesson index of lesson row to its end.
    virtual bool done(int row, int index) const = 0;
};

class MenuPageView {
public:
    static const QColor kDone, kToDo, kPressed;
    static constexpr int kMaxButtons = 13;

    explicit MenuPageView(MenuHost& host) : host_(host) {}

    void LoadPageLecon(const MenuPage& page);
    void ReleasePageLecon();
    const MenuPage* page() const { return page_; }
    void paint(QPainter& p);

    void leftDown(QPoint p);
    void leftUp(QPoint p);
    void mouseMove(QPoint p);

    bool buttonPressed(int i) const { return i >= 0 && i < kMaxButtons && pressed_[static_cast<size_t>(i)]; }
    bool summaryPressed() const { return summaryPressed_; }
    bool previousPressed() const { return previousPressed_; }
    const HoverLabel& label() const { return label_; }
    // The page picture with its titles written in.
    const QImage& picture() const { return picture_; }

private:
    // Writes the titles of buttons first to end - 1 into the picture.
    void EcritSurLesBoutons(int end, int first);
    QColor progressColour(int index) const;
    // Pages 2 and 5 write their titles at every paint.
    bool titlesEachPaint() const { return page_ && (page_->page == 2 || page_->page == 5); }
    void writeTitle(QPainter& p, int index, const QRect& where, const QColor& colour) const;
    void marks(QPainter& p, int index, const QRect& where) const;
    void writeGroupTitles(QPainter& p, bool pressed) const;
    bool multiPage() const { return page_ && !page_->previous.isNull(); }

    MenuHost& host_;
    const MenuPage* page_ = nullptr;
    QImage picture_;
    bool pageReady_ = false;
    std::array<bool, kMaxButtons> pressed_{};
    bool summaryPressed_ = false;
    bool previousPressed_ = false;
    // The spoken introductions of pages 7 and 93 play once a run.
    bool JoueSonMat = false;
    bool JoueSonQueen = false;
    HoverLabel label_;
};
