// The main window's mouse: dispatched by page, and the lesson page's own
// handling of the board, the return zones and the notebook.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include "platform/ui/messagebox.h"
#include "tutorial/mascotclip.h"
#include "tutorial/pageart.h"
#include "tutorial/stepplan.h"
#include "tutorial/tmainwindow.h"

namespace {
QRect zone(int l, int t, int r, int b) {
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

const QRect kBoardRect = zone(89, 123, 401, 435);
const QRect kClickZone = zone(0, 90, 65, 155);
// The return icon's two zones overlap; the summary zone is tested first.
const QRect kSummaryRect = zone(470, 275, 560, 368);
const QRect kPreviousRect = zone(515, 275, 606, 368);
const QRect kClipArea = zone(483, 19, 620, 190);
constexpr int kSummaryLabel = 52, kPreviousLabel = 53;
// Rows of the tutorial's table: the questions before leaving the course
// and before leaving a lesson that has not ended.
constexpr int kQuitQuestion = 215, kLeaveQuestion = 216;
// The label of the click icon, while it waits for the pupil's click.
constexpr int kClickLabel = 236;

Square squareAt(QPoint p) {
    return {(p.x() - pageart::kBoardX) / pageart::kSquare, 7 - (p.y() - pageart::kBoardY) / pageart::kSquare};
}
} // namespace

// What a click can change: the page, the notebook's page, the lesson's wait.
TMainWindow::ClickState TMainWindow::clickState() const {
    return {Page, notebook_.page(), interpreter_.answers()};
}

// A press of the click that changed the page or ended a wait (the second
// half of a double-click) is dropped with its release, so that it cannot
// open the next page's zone or answer the next wait.
bool TMainWindow::dropsPress(quint64 stamp) {
    if (!pageChanged_) return false;
    if (stamp >= changeStamp_ &&
        stamp - changeStamp_ < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()))
        return true;
    pageChanged_ = false;
    return false;
}

void TMainWindow::noteClick(const ClickState& before) {
    if (clickState() != before) {
        pageChanged_ = true;
        changeStamp_ = pressStamp_;
    }
}

void TMainWindow::mousePressEvent(QMouseEvent* e) {
    const QPoint p = pagePoint(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        droppingClick_ = dropsPress(e->timestamp());
        if (droppingClick_) return;
        pressStamp_ = e->timestamp();
    }
    const ClickState before = clickState();
    pressed(e, p);
    noteClick(before);
}

void TMainWindow::pressed(QMouseEvent* e, QPoint p) {
    if (e->button() == Qt::RightButton) {
        if (Page == kPresentation)
            presentation_.rightDown();
        else if (Page == kLessonPlayer)
            RButtonDownPagedeCours(p);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    if (Page == kPresentation)
        presentation_.leftDown(p);
    else if (Page == kLessonPlayer)
        LButtonDownPagedeCours(p);
    else
        menu_.leftDown(p);
}

void TMainWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && droppingClick_) {
        droppingClick_ = false;
        return;
    }
    const ClickState before = clickState();
    released(e, pagePoint(e->position().toPoint()));
    noteClick(before);
}

void TMainWindow::released(QMouseEvent* e, QPoint p) {
    if (e->button() == Qt::RightButton) {
        if (Page == kPresentation && presentation_.cycleRunning()) presentation_.rightUp();
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    if (Page == kPresentation)
        presentation_.leftUp(p);
    else if (Page == kLessonPlayer)
        LButtonUpPagedeCours(p);
    else
        menu_.leftUp(p);
}

void TMainWindow::mouseMoveEvent(QMouseEvent* e) {
    if (droppingClick_) return;
    const QPoint p = pagePoint(e->position().toPoint());
    if (Page == kPresentation)
        presentation_.mouseMove(p);
    else if (Page == kLessonPlayer)
        EvMouseMovePageDeCours(p);
    else
        menu_.mouseMove(p);
}

// ---- the lesson page -------------------------------------------------------------

void TMainWindow::SonFeuille() {
    playSound(9, random_.next() % 2 == 0 ? "page1" : "page2", false);
}

// After a press in the notebook: its page turned, or its options changed.
void TMainWindow::notebookChanged(int pageBefore, int videoBefore) {
    if (notebook_.page() != pageBefore) {
        SonFeuille();
        lessonLabel_.clear();
        if (notebook_.page() == 3 && !CreditsShown) {
            // The credits roll once a lesson; opened again they stand still.
            CreditsShown = true;
            creditsStep_ = 0;
            startTimer(kCreditsTimer, 10);
        }
    }
    if (settings_.UseVideo != videoBefore) {
        if (settings_.UseVideo == 2) startTimer(5, 1000);
        if (settings_.UseVideo == 0) {
            killTimer(5);
            clip_->fileCloseMovie();
        }
    }
    interpreter_.options = {settings_.UseSound, settings_.UseCommentaire, settings_.UseVideo};
    sound_.applyVolumes();
}

void TMainWindow::LButtonDownPagedeCours(QPoint p) {
    // 1.-2. The return zones, which the open notebook covers.
    lessonLabel_.hide();
    SummaryPressed = PreviousPressed = false;
    if (!notebook_.open() && kSummaryRect.contains(p)) {
        playSound(2, "clic", false);
        SummaryPressed = true;
        update();
        return;
    }
    if (!notebook_.open() && kPreviousRect.contains(p)) {
        playSound(2, "clic", false);
        PreviousPressed = true;
        update();
        return;
    }
    // 3. The notebook.
    if (LessonNotebook::inArea(p)) {
        const int pageBefore = notebook_.page(), videoBefore = settings_.UseVideo;
        notebook_.press(p, settings_, colourDepth() > 8);
        notebookChanged(pageBefore, videoBefore);
        update();
        return;
    }
    // 4. The board and the click icon's zone.
    const bool onBoard = kBoardRect.contains(p);
    const Square picked = picked_;
    picked_ = {};
    if (!onBoard && !kClickZone.contains(p)) return;
    const int answered = interpreter_.answers();
    if (onBoard)
        interpreter_.pressBoard(squareAt(p));
    else
        interpreter_.pressClickZone();
    // A press that the lesson answered (a click it waited for) is no move.
    if (Page != kLessonPlayer || !onBoard || !interpreter_.PupilMayMove || interpreter_.answers() != answered)
        return;
    const Square at = squareAt(p);
    const LessonBoard& board = interpreter_.board;
    // A piece picked by a click goes to the next square clicked, unless that
    // square holds another piece of its side, which is picked instead.
    if (picked.valid() && picked != at && board.piece(picked) != 0 &&
        (!board.sameSide(picked, at) || board.castlingDrop(picked, at) != at)) {
        dropPicked(picked, pageart::squareOrigin(picked.file, picked.rank), at);
        return;
    }
    if (board.piece(at) == 0) return;
    // The pupil picks the piece up.
    DraggingPiece = true;
    dragFrom_ = at;
    dragWasPicked_ = picked == at;
    dragCode_ = board.piece(at);
    dragAt_ = p;
    update();
}

void TMainWindow::EvMouseMovePageDeCours(QPoint p) {
    if (notebook_.dragging()) {
        notebook_.drag(p, settings_);
        sound_.applyVolumes();
        update();
        return;
    }
    if (DraggingPiece) {
        // Over a playing clip the piece waits until the pointer leaves it.
        const bool overClip = clip_->fPlaying() && p.x() + 17 >= kClipArea.left() && p.x() <= 637 &&
                              p.y() >= kClipArea.top() && p.y() <= kClipArea.bottom();
        if (!overClip) dragAt_ = p;
        update();
        return;
    }
    const bool shown = lessonLabel_.visible();
    const QPoint before = lessonLabel_.topLeft();
    const int row = lessonLabel_.row();
    // The notebook's tabs, buttons, options and sliders say what they are.
    QRect zone;
    if (clickAwaited() && kClickZone.contains(p)) {
        lessonLabel_.show(kClickLabel, QString(), message(kClickLabel), QPoint(30, 104));
    } else if (const int label = notebook_.labelAt(p, settings_, &zone); label >= 0) {
        // Above what it names, which it leaves in sight.
        if (!notebook_.buttonHeld())
            lessonLabel_.show(label, QString(), message(label), QPoint(zone.center().x(), zone.top() - 2));
    } else if (!notebook_.open() && !SummaryPressed && !PreviousPressed) {
        if (kSummaryRect.contains(p))
            lessonLabel_.show(12, QString(), message(kSummaryLabel), p);
        else if (kPreviousRect.contains(p))
            lessonLabel_.show(13, QString(), message(kPreviousLabel), p);
        else
            lessonLabel_.hide();
    } else {
        lessonLabel_.hide();
    }
    if (shown != lessonLabel_.visible() || before != lessonLabel_.topLeft() || row != lessonLabel_.row())
        update();
}

void TMainWindow::RButtonDownPagedeCours(QPoint p) {
    if (!LessonNotebook::inArea(p)) return;
    notebook_.releaseButtons();
    SonFeuille();
    notebook_.toggle();
    lessonLabel_.clear();
    update();
}

void TMainWindow::LButtonUpPagedeCours(QPoint p) {
    // 1.-2. The return zones.
    if (!notebook_.open() && (SummaryPressed || PreviousPressed)) {
        const bool summary = SummaryPressed && kSummaryRect.contains(p);
        const bool previous = PreviousPressed && kPreviousRect.contains(p);
        // A lesson left half-way loses its place: the pupil is asked first.
        if ((summary || previous) && lessonRunning_ && !confirm(kLeaveQuestion)) {
            SummaryPressed = PreviousPressed = false;
            update();
            return;
        }
        SummaryPressed = PreviousPressed = false;
        if (summary) {
            Sommaire();
            return;
        }
        if (previous) {
            PagePrecedente();
            return;
        }
        update();
    }
    SummaryPressed = PreviousPressed = false;
    // 3.-4. The notebook's quit and back buttons act on the release.
    if (notebook_.open() && notebook_.buttonHeld()) {
        const int pageBefore = notebook_.page();
        if (notebook_.release(p) == LessonNotebook::Action::Quit) {
            update();
            if (confirm(kQuitQuestion)) close();
            return;
        }
        if (notebook_.page() != pageBefore) lessonLabel_.clear();
        update();
    }
    // 5. A slider let go, a piece dropped.
    if (notebook_.dragging()) notebook_.release(p);
    ButtonUpPagedeCours(p);
    update();
}

bool TMainWindow::confirm(int row) {
    lessonLabel_.hide();
    return pm::ui::messageBox(this, message(row).toStdString(), message(10).toStdString(),
                              pm::ui::BOX_YES_NO | pm::ui::BOX_ICON_QUESTION) == pm::ui::BOX_ANSWER_YES;
}

void TMainWindow::ButtonUpPagedeCours(QPoint p) {
    if (!DraggingPiece) return;
    const int file = (p.x() - pageart::kBoardX) / pageart::kSquare;
    const int row = (p.y() - pageart::kBoardY) / pageart::kSquare;
    const bool inside = p.x() >= pageart::kBoardX && p.y() >= pageart::kBoardY && file <= 7 && row <= 7;
    // The piece flies from where it hangs to the middle of its square.
    const QPoint hanging = dragAt_ - QPoint(19, 36);
    const Square target = inside ? Square{file, 7 - row} : dragFrom_;
    DraggingPiece = false;
    if (inside && target != dragFrom_) {
        dropPicked(dragFrom_, hanging, target);
        return;
    }
    hiddenSquare_ = dragFrom_;
    flyPiece(dragCode_, hanging, pageart::squareOrigin(dragFrom_.file, dragFrom_.rank),
             settings_.VitesseSprite);
    hiddenSquare_ = {};
    if (!inside)
        interpreter_.MoveFromSquare = {};
    else if (!dragWasPicked_)
        picked_ = dragFrom_; // let go where it was taken: picked, for a click on its target
    update();
}

void TMainWindow::dropPicked(Square from, QPoint hanging, Square to) {
    const Square target = interpreter_.board.castlingDrop(from, to);
    hiddenSquare_ = from;
    flyPiece(interpreter_.board.piece(from), hanging, pageart::squareOrigin(target.file, target.rank),
             settings_.VitesseSprite);
    hiddenSquare_ = {};
    playSound(4, "toc", false);
    interpreter_.dropPiece(from, target);
    update();
}
