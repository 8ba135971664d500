// The main window's mouse, timer and animation handling, and the services
// it gives the lesson interpreter.
#include <QCloseEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <cmath>

#include "tutorial/pageart.h"
#include "tutorial/promotionchooser.h"
#include "tutorial/tmainwindow.h"

namespace {
const QRect kBoardRect(QPoint(89, 123), QPoint(400, 434));
const QRect kClickZone(QPoint(0, 90), QPoint(64, 154));
const QRect kSummaryRect(QPoint(470, 275), QPoint(514, 367));
const QRect kPreviousRect(QPoint(515, 275), QPoint(605, 367));
const QRect kIconVideo(QPoint(10, 440), QPoint(41, 471));
const QRect kIconSound(QPoint(42, 440), QPoint(73, 471));
const QRect kIconOpen(QPoint(74, 440), QPoint(105, 471));
constexpr int kFramePace = 12; // milliseconds per animation step

Square squareAt(QPoint p) {
    return {(p.x() - pageart::kBoardX) / pageart::kSquare, 7 - (p.y() - pageart::kBoardY) / pageart::kSquare};
}
} // namespace

void TMainWindow::mousePressEvent(QMouseEvent* e) {
    const QPoint p = pagePoint(e->position().toPoint());
    if (e->button() == Qt::RightButton && Page == kLessonPlayer && LessonNotebook::inArea(p)) {
        notebook_.toggle();
        update();
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    labelRow_ = -1;
    if (Page == kPresentation)
        pressPresentation(p);
    else if (Page == kLessonPlayer)
        LButtonDownPagedeCours(p);
    else
        pressMenu(p);
}

void TMainWindow::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = pagePoint(e->position().toPoint());
    if (e->button() != Qt::LeftButton)
        return;
    if (Page == kPresentation)
        releasePresentation(p);
    else if (Page == kLessonPlayer)
        LButtonUpPagedeCours(p);
    else
        releaseMenu(p);
}

void TMainWindow::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = pagePoint(e->position().toPoint());
    labelAt_ = p;
    int row = -1;
    if (Page == kPresentation) {
        hoverSpot_ = -1;
        for (size_t i = 0; i < sceneSpots().size(); ++i) {
            if (sceneSpots()[i].zone.contains(p)) {
                hoverSpot_ = static_cast<int>(i);
                row = sceneSpots()[i].labelRow;
                break;
            }
        }
        if (kIconOpen.contains(p))
            row = 11;
    } else if (Page == kLessonPlayer) {
        if (e->buttons() & Qt::LeftButton)
            notebook_.drag(p, settings_);
        if (DraggingPiece)
            dragAt_ = p;
        else if (kSummaryRect.contains(p))
            row = 12;
        else if (kPreviousRect.contains(p))
            row = 13;
    } else if (menu_ && menu_->summary.contains(p)) {
        row = 12;
    }
    labelRow_ = row;
    update();
}

void TMainWindow::pressPresentation(QPoint p) {
    if (kIconVideo.contains(p)) {
        // The mascot's clips need the clip player; video stays off.
        update();
        return;
    }
    if (kIconSound.contains(p)) {
        settings_.UseSound = !settings_.UseSound;
        update();
        return;
    }
    if (kIconOpen.contains(p)) {
        const QString file = QFileDialog::getOpenFileName(this, message(10), QString(),
                                                          message(16).section(QLatin1Char('|'), 0, 0));
        if (!file.isEmpty()) {
            PreviousPage = kPresentation;
            LessonIndex(-1);
            LanceLecon(file.toStdString());
        }
        return;
    }
    for (const SceneSpot& s : sceneSpots()) {
        if (!s.zone.contains(p))
            continue;
        if (s.opens < 0)
            close();
        else
            showMenuPage(s.opens);
        return;
    }
}

void TMainWindow::releasePresentation(QPoint) {}

void TMainWindow::pressMenu(QPoint p) {
    if (!menu_)
        return;
    SummaryPressed = menu_->summary.contains(p);
    pressedButton_ = -1;
    for (size_t i = 0; i < menu_->buttons.size(); ++i)
        if (menu_->buttons[i].zone.contains(p))
            pressedButton_ = static_cast<int>(i);
    update();
}

void TMainWindow::releaseMenu(QPoint p) {
    if (!menu_)
        return;
    if (SummaryPressed && menu_->summary.contains(p)) {
        Sommaire();
        return;
    }
    const int pressed = pressedButton_;
    pressedButton_ = -1;
    SummaryPressed = false;
    update();
    if (pressed < 0 || !menu_->buttons[static_cast<size_t>(pressed)].zone.contains(p))
        return;
    if (menu_->buttons[static_cast<size_t>(pressed)].opens > 0) {
        showMenuPage(menu_->buttons[static_cast<size_t>(pressed)].opens);
        return;
    }
    if (!menu_->buttons[static_cast<size_t>(pressed)].lesson)
        return;
    PreviousPage = Page;
    interpreter_.LessonIndex = menu_->lessonRow;
    interpreter_.SubLessonIndex = pressed;
    LanceLecon(menu_->buttons[static_cast<size_t>(pressed)].lesson);
}

void TMainWindow::LessonIndex(int index) {
    interpreter_.LessonIndex = index;
    interpreter_.SubLessonIndex = 0;
}

void TMainWindow::LButtonDownPagedeCours(QPoint p) {
    // The open notebook covers both return zones.
    SummaryPressed = !notebook_.open() && kSummaryRect.contains(p);
    PreviousPressed = !notebook_.open() && !SummaryPressed && kPreviousRect.contains(p);
    if (SummaryPressed || PreviousPressed) {
        update();
        return;
    }
    if (LessonNotebook::inArea(p)) {
        notebook_.press(p, settings_, true);
        interpreter_.options = {settings_.UseSound, settings_.UseCommentaire, settings_.UseVideo};
        update();
        return;
    }
    const bool onBoard = kBoardRect.contains(p);
    if (!onBoard && !kClickZone.contains(p))
        return;
    if (onBoard)
        interpreter_.pressBoard(squareAt(p));
    else
        interpreter_.pressClickZone();
    if (Page != kLessonPlayer || !onBoard || !interpreter_.PupilMayMove)
        return;
    // The pupil picks the piece up.
    const Square from = squareAt(p);
    if (interpreter_.board.piece(from) == 0)
        return;
    DraggingPiece = true;
    dragFrom_ = from;
    dragCode_ = interpreter_.board.piece(from);
    dragAt_ = p;
    update();
}

void TMainWindow::LButtonUpPagedeCours(QPoint p) {
    if (SummaryPressed || PreviousPressed) {
        const bool summary = SummaryPressed && kSummaryRect.contains(p);
        const bool previous = PreviousPressed && kPreviousRect.contains(p);
        SummaryPressed = PreviousPressed = false;
        if (summary)
            Sommaire();
        else if (previous)
            PagePrecedente();
        update();
        return;
    }
    if (notebook_.open() && notebook_.release(p) == LessonNotebook::Action::Quit) {
        close();
        return;
    }
    update();
    if (!DraggingPiece)
        return;
    DraggingPiece = false;
    const int file = (p.x() - pageart::kBoardX) / pageart::kSquare;
    const int row = (p.y() - pageart::kBoardY) / pageart::kSquare;
    if (p.x() < pageart::kBoardX || p.y() < pageart::kBoardY || file > 7 || row > 7) {
        interpreter_.MoveFromSquare = {};
        update();
        return;
    }
    playSound(4, "toc", false);
    interpreter_.dropPiece(dragFrom_, {file, 7 - row});
    update();
}

void TMainWindow::timerEvent(QTimerEvent* e) {
    for (auto& [id, timer] : timers_) {
        if (timer.timerId() == e->timerId()) {
            const int which = id;
            if (Page == kLessonPlayer)
                interpreter_.EvTimer(which);
            update();
            return;
        }
    }
}

// F5 shows the page on the whole screen, F6 in a window again; a key held
// down switches once.
void TMainWindow::keyPressEvent(QKeyEvent* e) {
    if (DraggingPiece || e->isAutoRepeat())
        return;
    if (e->key() == Qt::Key_F5)
        showFullScreen();
    else if (e->key() == Qt::Key_F6)
        showNormal();
    labelRow_ = -1;
    update();
}

void TMainWindow::closeEvent(QCloseEvent* e) {
    settings_.fullScreen = isFullScreen();
    settings_.SauvePreferences(settingsFile_);
    e->accept();
}

// ---- services of the interpreter --------------------------------------------

void TMainWindow::boardChanged() { update(); }

void TMainWindow::textChanged() {
    if (interpreter_.LessonText != shownText_) {
        // Frames are drawn for the moment of the text that called them.
        shownText_ = interpreter_.LessonText;
        frames_.clear();
    }
    update();
}

void TMainWindow::messageBox(const std::string& text, const std::string& caption) {
    QMessageBox::information(this, QString::fromStdString(caption), QString::fromStdString(text));
}

// Sounds and clips need the sound and video layers, which the tutorial does
// not have yet: lessons run silent and the mascot stays still.
void TMainWindow::playSound(int, const std::string&, bool) {}
void TMainWindow::stopSound(int) {}
void TMainWindow::playClip(const std::string&) {}

void TMainWindow::startTimer(int id, int milliseconds) { timers_[id].start(std::max(1, milliseconds), this); }

void TMainWindow::killTimer(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end())
        it->second.stop();
}

void TMainWindow::animationFrame(int milliseconds) {
    repaint();
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void TMainWindow::animateArrow(Square square) {
    const QPoint base = pageart::squareOrigin(square.file, square.rank) + QPoint(19, -2);
    const int step = std::max(1, settings_.VitesseSprite) + 2;
    for (int bounce = 0; bounce < 3; ++bounce) {
        for (int up = 1; up < 39; up += step) {
            arrowTip_ = base - QPoint(0, up);
            animationFrame(kFramePace);
        }
        for (int down = 39; down > 0; down -= step) {
            arrowTip_ = base - QPoint(0, down);
            animationFrame(kFramePace);
        }
    }
    arrowTip_.reset();
    update();
}

void TMainWindow::animateHand(Square square) {
    const QPoint o = pageart::squareOrigin(square.file, square.rank);
    for (int turn = 0; turn < 2; ++turn) {
        for (int a = 0; a < 360; a += 16) {
            const double r = a * 3.14 / 180;
            handAt_ = o + QPoint(39 / 4 + static_cast<int>(20 * std::cos(r)), 39 / 4 + static_cast<int>(20 * std::sin(r)));
            animationFrame(kFramePace * 2);
        }
    }
    handAt_.reset();
    update();
}

void TMainWindow::moveHand(Square from, Square to) {
    QPointF at = pageart::squareOrigin(from.file, from.rank);
    const QPointF target = pageart::squareOrigin(to.file, to.rank);
    const double step = std::max(1, settings_.VitesseSprite) * 2.0;
    while (at != target) {
        const QPointF d = target - at;
        at += QPointF(std::clamp(d.x(), -step, step), std::clamp(d.y(), -step, step));
        handAt_ = at.toPoint();
        animationFrame(kFramePace);
    }
    handAt_.reset();
    update();
}

void TMainWindow::animatePiece(int code, Square from, Square to) {
    QPointF at = pageart::squareOrigin(from.file, from.rank);
    const QPointF target = pageart::squareOrigin(to.file, to.rank);
    const double step = std::max(1, settings_.VitesseSprite) * 2.0;
    movingCode_ = code;
    hiddenSquare_ = from;
    while (at != target) {
        const QPointF d = target - at;
        at += QPointF(std::clamp(d.x(), -step, step), std::clamp(d.y(), -step, step));
        movingAt_ = at;
        animationFrame(kFramePace);
    }
    movingAt_.reset();
    hiddenSquare_ = {};
    update();
}

void TMainWindow::frameSquares(Square first, Square last) {
    const QPoint a = pageart::squareOrigin(std::min(first.file, last.file), std::max(first.rank, last.rank));
    const QPoint b = pageart::squareOrigin(std::max(first.file, last.file), std::min(first.rank, last.rank));
    frames_.push_back(QRect(a + QPoint(2, 2), b + QPoint(36, 36)));
    update();
}

void TMainWindow::pointCoordinates(bool files) {
    for (int i = 0; i < 8; ++i) {
        pointerAt_ = files ? pageart::squareOrigin(i, 0) + QPoint(0, 39 + 2)
                           : pageart::squareOrigin(0, i) - QPoint(39 + 2, 0);
        animationFrame(600);
    }
    pointerAt_.reset();
    update();
}

int TMainWindow::choosePromotion(bool white) {
    TPromotionWindow chooser(white, message(17), this);
    return chooser.exec() == QDialog::Accepted ? chooser.chosen() : -1;
}

void TMainWindow::leaveLesson() {
    // Stopped first, the interpreter touches no command of the freed list.
    interpreter_.stop();
    PagePrecedente();
}
