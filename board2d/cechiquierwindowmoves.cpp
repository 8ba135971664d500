// Move entry on the 2D board window (drag style and click style), the shown
// move handed to the game record, and the sliding of moves made elsewhere.
#include "board2d/boardwindowhost.h"
#include "board2d/cechiquierwindow.h"
#include "platform/gdi/resources.h"

#include <QCursor>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QPainter>
#include <cstdlib>

using pm::gdi::DeviceContext;

namespace {
// From the cursor to the dragged sprite's corner while "move" is off.
QPoint g_grabOffset;
int sign(int v) { return (v > 0) - (v < 0); }
} // namespace

bool CEchiquierWindow::SquareFromPoint(QPoint point, int& file, int& rank) const {
    int x0 = 0, y0 = 0;
    GetBoardOrigin(x0, y0);
    if (point.x() < x0 || point.y() < y0 || squareWidth_ <= 0 || squareHeight_ <= 0) return false;
    const int column = (point.x() - x0) / squareWidth_, row = (point.y() - y0) / squareHeight_;
    file = turned_ ? 7 - column : column;
    rank = turned_ ? row : 7 - row;
    return file >= 0 && file <= 7 && rank >= 0 && rank <= 7;
}

void CEchiquierWindow::releaseCapture() {
    if (QWidget::mouseGrabber() == this) releaseMouse();
}

void CEchiquierWindow::keepPollInterval() {
    // A second press before the release keeps the value already kept.
    if (pollKept_) return;
    keptPoll_ = boardHost().pollInterval();
    pollKept_ = true;
}

void CEchiquierWindow::restorePollInterval() {
    if (!pollKept_) return;
    pollKept_ = false;
    boardHost().setPollInterval(keptPoll_);
}

void CEchiquierWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
}

void CEchiquierWindow::mouseMoveEvent(QMouseEvent* event) { OnMouseMove(event->position().toPoint()); }

void CEchiquierWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
}

void CEchiquierWindow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    updateCursor();
}

void CEchiquierWindow::setCursorKind(int kind) {
    static const int resources[4] = {0, 157, 156, 0};
    if (kind == cursorKind_) return;
    cursorKind_ = kind;
    if (kind == 3) setCursor(Qt::ArrowCursor);
    else setCursor(pm::gdi::loadCursorResource(resources[kind]));
}

void CEchiquierWindow::updateCursor() {
    IBoardWindowHost& host = boardHost();
    if (!host.gameExists(game_)) return unsetCursor();
    const bool hand = host.designSettings().handCursor;
    if (!hand) return setCursorKind(3);
    if (host.userMayMove(game_)) return setCursorKind(2);
    if (cursorKind_ != 0) {
        cursorKind_ = 4; // the turned hand: the user may not move now
        setCursor(pm::gdi::loadCursorResource(158));
    }
}

void CEchiquierWindow::OnLButtonDown(QPoint point) {
    // A click works on the board as it now is.
    FinishSlides();
    IBoardWindowHost& host = boardHost();
    // 1-2.
    keepPollInterval();
    if (!host.gameExists(game_)) return;
    if (host.networkTurnBlocked()) return;
    // 3-4. While the button is down the engine polls twenty times as often.
    if (isVisible()) grabMouse();
    if (host.designSettings().handCursor) setCursorKind(1);
    host.setPollInterval(std::max(keptPoll_ / 20, 10));
    // 6. The editor's palette, or a piece placed on an empty square, or a pick.
    if (layout_ == 2) {
        if (OnSetupPaletteClick(point)) return;
        int file = 0, rank = 0;
        if (chosenPiece_ != 255 && SquareFromPoint(point, file, rank) && host.pieceAt(game_, file, rank) == 0)
            return placeChosenPiece(file, rank);
        return pick(point);
    }
    if (host.userMayMove(game_)) pick(point);
}

void CEchiquierWindow::pick(QPoint point) {
    IBoardWindowHost& host = boardHost();
    const BoardDesignSettings design = host.designSettings();
    const bool dragStyle = design.animation && !animationOff_;
    // 1-3. A piece of the side to move.
    int file = 0, rank = 0;
    if (!SquareFromPoint(point, file, rank)) return;
    const int code = host.pieceAt(game_, file, rank);
    if (code == 0 || frameOf(code) < 0) return;
    if (layout_ != 2 && (host.whiteToMove(game_) ? code > 16 : code < 17)) return;
    // 4-6.
    host.playSoundEffect(4);
    if (!dragStyle && picked_) {
        const int earlier = host.pieceAt(game_, fromFile_, fromRank_);
        if (earlier) {
            EraseSquare(fromFile_, fromRank_);
            DrawPiece(earlier, fromFile_, fromRank_);
        }
    }
    pressedMarked_ = marked_ && file == fromFile_ && rank == fromRank_;
    if (marked_) unmarkPicked();
    picked_ = 1;
    fromFile_ = file, fromRank_ = rank;
    frame_ = frameOf(code);
    DeviceContext dc = screen();
    if (dragStyle && pieces_) {
        // 7. The piece becomes a sprite over the emptied square.
        if (design.noviceMove && layout_ != 2) ShowTargets();
        EraseSquare(file, rank);
        const QPoint at = spritePosition(file, rank);
        pieces_->SaveBackground(dc, at.x(), at.y(), frame_);
        const int cw = pieces_->CellWidth(), ch = pieces_->CellHeight();
        if (design.liftPiece) {
            pieces_->DrawSavingBackground(dc, at.x() + (squareWidth_ - cw) / 2, at.y() + squareHeight_ - ch, frame_);
            pieces_->MoveTo(dc, point.x() - cw / 2, point.y() - ch, frame_);
        } else {
            pieces_->DrawSavingBackground(dc, at.x(), at.y(), frame_);
            g_grabOffset = at - point;
        }
    } else if (!dragStyle) {
        // 8. The mark: the middle quarter of the square inverted.
        const QPoint corner = squareTopLeft(file, rank);
        dc.patBlt(corner.x() + squareWidth_ / 4, corner.y() + squareHeight_ / 4, squareWidth_ / 2, squareHeight_ / 2, 0,
                  pm::gdi::Rop::DstInvert);
    }
}

void CEchiquierWindow::OnMouseMove(QPoint point) {
    IBoardWindowHost& host = boardHost();
    if (!host.gameExists(game_)) return;
    const BoardDesignSettings design = host.designSettings();
    if (!design.handCursor) setCursorKind(3);
    else if (host.userMayMove(game_)) setCursorKind(picked_ ? 1 : 2);
    if (!(design.animation && !animationOff_) || !picked_ || marked_ || !pieces_) return;
    DeviceContext dc = screen();
    if (design.liftPiece)
        pieces_->MoveTo(dc, point.x() - pieces_->CellWidth() / 2, point.y() - pieces_->CellHeight(), frame_);
    else
        pieces_->MoveTo(dc, point.x() + g_grabOffset.x(), point.y() + g_grabOffset.y(), frame_);
}

void CEchiquierWindow::OnLButtonUp(QPoint point) {
    restorePollInterval();
    releaseCapture();
    if (boardHost().designSettings().handCursor && boardHost().gameExists(game_)) setCursorKind(2);
    if (layout_ == 2)
        OnSetupButtonUp(point);
    else
        drop(point);
}

void CEchiquierWindow::drop(QPoint point) {
    if (!picked_) return;
    IBoardWindowHost& host = boardHost();
    const BoardDesignSettings design = host.designSettings();
    const bool dragStyle = design.animation && !animationOff_ && pieces_;
    releaseCapture();
    int file = 0, rank = 0;
    DeviceContext dc = screen();
    if (SquareFromPoint(point, file, rank)) {
        toFile_ = file, toRank_ = rank;
        if (!dragStyle) {
            // b. The release of the picking click keeps the mark; another square completes the move.
            const int code = host.pieceAt(game_, fromFile_, fromRank_);
            if ((file == fromFile_ && rank == fromRank_) || code == 0) return;
            EraseSquare(fromFile_, fromRank_);
            DrawPiece(code, file, rank);
            picked_ = 0;
            PlayMove(fromFile_, fromRank_, file, rank);
            return;
        }
        // The second click of a click-click move: the press picked nothing.
        if (marked_) return playMarkedMove(file, rank);
        // c. The sprite set down on the target.
        const QPoint at = spritePosition(file, rank);
        pieces_->MoveTo(dc, at.x(), at.y(), frame_);
        // Released where it was picked: the first click of a click-click
        // move marks the piece, a click on the marked piece lets it go.
        if (file == fromFile_ && rank == fromRank_ && !pressedMarked_) return markPicked();
        host.playSoundEffect(5);
        if (design.noviceMove) {
            // Clearing repaints the drop square from the game's board, which
            // does not hold the dropped piece yet.
            const bool target = host.isLegalMove(game_, fromFile_, fromRank_, file, rank);
            ClearTargets();
            if (target) DrawPiece(host.pieceAt(game_, fromFile_, fromRank_), file, rank);
        }
        DrawLastMoveMarks(dc);
        picked_ = 0;
        PlayMove(fromFile_, fromRank_, file, rank);
        return;
    }
    // 3. Outside the board: the piece goes back.
    host.playSoundEffect(3);
    if (marked_) {
        unmarkPicked();
        picked_ = 0;
        return;
    }
    if (!dragStyle) {
        const int code = host.pieceAt(game_, fromFile_, fromRank_);
        EraseSquare(fromFile_, fromRank_);
        DrawPiece(code, fromFile_, fromRank_);
    } else {
        const QPoint from = pieces_->LastPosition();
        pieces_->RestoreBackground(dc, frame_);
        slide(frame_, from, spritePosition(fromFile_, fromRank_),
              QRect(squareTopLeft(fromFile_, fromRank_), QSize(squareWidth_, squareHeight_)));
    }
    if (design.noviceMove) ClearTargets();
    DrawLastMoveMarks(dc);
    picked_ = 0;
}

void CEchiquierWindow::markPicked() {
    marked_ = true;
    const QPoint corner = squareTopLeft(fromFile_, fromRank_);
    const QRect square(corner, QSize(squareWidth_, squareHeight_));
    EraseSquare(fromFile_, fromRank_);
    DeviceContext dc = screen();
    const int w = std::max(2, squareWidth_ / 15);
    dc.paint(square, [&](QPainter& p) {
        p.fillRect(square, QColor(255, 215, 60, 90));
        p.setPen(QPen(QColor(235, 170, 20), w));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(square).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    });
    DrawPieceInDC(boardHost().pieceAt(game_, fromFile_, fromRank_), fromFile_, fromRank_, dc);
}

void CEchiquierWindow::unmarkPicked() {
    marked_ = false;
    IBoardWindowHost& host = boardHost();
    if (host.designSettings().noviceMove && layout_ != 2) ClearTargets();
    EraseSquare(fromFile_, fromRank_);
    DrawPiece(host.pieceAt(game_, fromFile_, fromRank_), fromFile_, fromRank_);
    DeviceContext dc = screen();
    DrawLastMoveMarks(dc);
}

void CEchiquierWindow::playMarkedMove(int file, int rank) {
    IBoardWindowHost& host = boardHost();
    const int code = host.pieceAt(game_, fromFile_, fromRank_);
    const int ff = fromFile_, fr = fromRank_;
    unmarkPicked();
    picked_ = 0;
    // The piece slides over as the engine's moves do, heard when it lands.
    EraseSquare(ff, fr);
    if (!AnimatePiece(code, ff, fr, file, rank, [] { boardHost().playSoundEffect(5); })) host.playSoundEffect(5);
    DeviceContext dc = screen();
    DrawLastMoveMarks(dc);
    PlayMove(ff, fr, file, rank);
}

void CEchiquierWindow::PlayMove(int fromFile, int fromRank, int toFile, int toRank) {
    // 1-2.
    fromFile_ = fromFile, fromRank_ = fromRank, toFile_ = toFile, toRank_ = toRank;
    captured_ = 0;
    IBoardWindowHost& host = boardHost();
    if (!host.gameExists(game_)) return;
    const int moving = host.pieceAt(game_, fromFile, fromRank);
    if ((fromFile == toFile && fromRank == toRank) || moving == 0) return;
    // 3. The move shown on the game's board.
    captured_ = host.pieceAt(game_, toFile, toRank);
    host.setPieceAt(game_, toFile, toRank, moving);
    host.setPieceAt(game_, fromFile, fromRank, 0);
    if (captured_) {
        EraseSquare(toFile, toRank);
        DrawPiece(moving, toFile, toRank);
    }
    // 4. The game record checks it; a refused move comes back through UndoShownMove.
    host.onUserMove(game_, fromFile, fromRank, toFile, toRank, slot_);
}

int CEchiquierWindow::UndoShownMove() {
    FinishSlides();
    IBoardWindowHost& host = boardHost();
    const int captured = captured_;
    if (!host.gameExists(game_)) return captured;
    const int moving = host.pieceAt(game_, toFile_, toRank_);
    EraseSquare(toFile_, toRank_);
    if (captured) DrawPiece(captured, toFile_, toRank_);
    ShowLastMove();
    if (host.designSettings().animation && !animationOff_)
        AnimateMove(toFile_, toRank_, fromFile_, fromRank_);
    else
        DrawPiece(moving, fromFile_, fromRank_);
    host.setPieceAt(game_, fromFile_, fromRank_, moving);
    host.setPieceAt(game_, toFile_, toRank_, captured);
    captured_ = 0;
    return captured;
}

void CEchiquierWindow::AnimateMove(int fromFile, int fromRank, int toFile, int toRank) {
    if (!boardHost().gameExists(game_)) return;
    AnimatePiece(boardHost().pieceAt(game_, fromFile, fromRank), fromFile, fromRank, toFile, toRank);
}

bool CEchiquierWindow::AnimatePiece(int code, int fromFile, int fromRank, int toFile, int toRank,
                                    std::function<void()> then) {
    if (isMinimized() || !pieces_) return false;
    const int frame = frameOf(code);
    if (frame < 0) return false;
    const QPoint start = spritePosition(fromFile, fromRank), end = spritePosition(toFile, toRank);
    const QRect square(squareTopLeft(toFile, toRank), QSize(squareWidth_, squareHeight_));
    // A piece standing on the target is drawn anew, over its clean square.
    slide(frame, start, end, square, [this, toFile, toRank] {
        if (boardHost().gameExists(game_) && boardHost().pieceAt(game_, toFile, toRank) != 0) EraseSquare(toFile, toRank);
    }, std::move(then));
    return true;
}

int CEchiquierWindow::SlideStepCount(QPoint start, QPoint end, int speed) {
    const int v = std::max(speed, 1);
    const int d = std::max(std::abs(end.x() - start.x()), std::abs(end.y() - start.y()));
    return d > v ? d / v + v : d;
}

QRect CEchiquierWindow::spriteRect(QPoint at) const {
    return pieces_ ? QRect(at, QSize(pieces_->CellWidth(), pieces_->CellHeight())) : QRect();
}

void CEchiquierWindow::slide(int frame, QPoint start, QPoint end, QRect endSquare,
                             const std::function<void()>& clearEnd, std::function<void()> then) {
    if (!pieces_) return;
    // The running slide gives way when two already wait to be seen.
    if (slides_.size() >= 2) endSlide();
    DeviceContext dc = screen();
    const bool animated = boardHost().designSettings().animation && !animationOff_ && !printing_;
    if (animated) {
        Slide s;
        s.id = ++slideCount_;
        s.frame = frame;
        s.start = s.at = start, s.end = end;
        const int v = std::max(moveSpeed_, 1);
        const int d = std::max(std::abs(end.x() - start.x()), std::abs(end.y() - start.y()));
        // The steps of the move speed, then one in place at the end.
        s.stepsLeft = SlideStepCount(start, end, moveSpeed_) + 1;
        s.step = d > v ? v : d;
        s.dir = QPoint(sign(end.x() - start.x()), sign(end.y() - start.y()));
        s.target = spriteRect(end).united(endSquare);
        s.targetBefore = surface_.copy(s.target);
        s.then = std::move(then);
        slides_.push_back(std::move(s));
    }
    if (clearEnd) clearEnd();
    pieces_->DrawSavingBackground(dc, end.x(), end.y(), frame);
    if (!animated) {
        if (then) then();
        return;
    }
    if (isVisible()) repaint(spriteRect(start));
    if (!slideTimer_.isActive()) slideTimer_.start(0, this);
}

void CEchiquierWindow::stepSlide() {
    if (slides_.empty()) return slideTimer_.stop();
    Slide& s = slides_.front();
    if (boardHost().designSettings().synchro) boardHost().waitFramePacing();
    const QPoint was = s.at;
    const int id = s.id;
    const bool done = --s.stepsLeft <= 0;
    if (done) {
        s.at = s.end;
    } else {
        auto advance = [&s](int from, int to, int dir) {
            if (from == to) return from;
            const int left = std::abs(to - from);
            return from + dir * (left < s.step ? std::max(left, 1) : s.step);
        };
        s.at = QPoint(advance(s.at.x(), s.end.x(), s.dir.x()), advance(s.at.y(), s.end.y(), s.dir.y()));
    }
    // Each step is shown before the next turn, so the slide keeps the pace
    // of the screen.
    if (isVisible()) repaint(spriteRect(was).united(spriteRect(s.at)));
    // The paint may have drawn the whole board anew and ended the slide.
    if (done && !slides_.empty() && slides_.front().id == id) endSlide();
}

void CEchiquierWindow::endSlide() {
    if (slides_.empty()) return;
    Slide s = std::move(slides_.front());
    slides_.pop_front();
    if (slides_.empty()) slideTimer_.stop();
    update(s.target.united(spriteRect(s.at)));
    if (s.then) s.then();
}

bool CEchiquierWindow::whenSlid(std::function<void()> f) {
    if (slides_.empty() || !f) return false;
    Slide& last = slides_.back();
    last.then = [earlier = std::move(last.then), f = std::move(f)] {
        if (earlier) earlier();
        f();
    };
    return true;
}

void CEchiquierWindow::FinishSlides() {
    while (!slides_.empty()) endSlide();
}

void CEchiquierWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() == slideTimer_.timerId()) return stepSlide();
    QWidget::timerEvent(event);
}

void CEchiquierWindow::paintSlides(QPainter& painter, const QRect& area) {
    if (!pieces_) return;
    // Only the part the slides cover is composed again.
    QRect box;
    for (const Slide& s : slides_) box |= s.target.united(spriteRect(s.at));
    box &= area;
    if (box.isEmpty()) return;
    if (slideScratch_.width() < box.width() || slideScratch_.height() < box.height())
        slideScratch_ = pm::gdi::makeBitmap(std::max(box.width(), slideScratch_.width()),
                                            std::max(box.height(), slideScratch_.height()));
    QImage& scratch = slideScratch_;
    pm::gdi::bitBlt(scratch, 0, 0, box.width(), box.height(), surface_, box.x(), box.y());
    for (const Slide& s : slides_)
        if (s.target.intersects(box))
            pm::gdi::bitBlt(scratch, s.target.x() - box.x(), s.target.y() - box.y(), s.target.width(),
                            s.target.height(), s.targetBefore, 0, 0);
    DeviceContext dc(&scratch, pm::gdi::screenColorDepth());
    for (size_t i = 0; i < slides_.size(); ++i) {
        const Slide& s = slides_[i];
        // A piece that waits to slide back from where another is still going
        // is not there yet.
        if (i > 0 && s.start == slides_[i - 1].end) continue;
        if (spriteRect(s.at).intersects(box)) pieces_->Draw(dc, s.at.x() - box.x(), s.at.y() - box.y(), s.frame);
    }
    painter.drawImage(box.topLeft(), scratch, QRect(QPoint(0, 0), box.size()));
}

void CEchiquierWindow::ShowTargets() {
    IBoardWindowHost& host = boardHost();
    if (!host.gameExists(game_) || slot_ < 0 || !picked_ || !pieces_) return;
    DeviceContext dc = screen();
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank)
            if (host.isLegalMove(game_, fromFile_, fromRank_, file, rank)) {
                // A see-through shape of the piece: a mark, not one more piece.
                const QPoint at = spritePosition(file, rank);
                pieces_->DrawTint(dc, at.x(), at.y(), frame_, QColor(40, 160, 70, 120));
            }
}

void CEchiquierWindow::ClearTargets() {
    IBoardWindowHost& host = boardHost();
    if (!host.gameExists(game_) || slot_ < 0) return;
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank)
            if (host.isLegalMove(game_, fromFile_, fromRank_, file, rank)) {
                EraseSquare(file, rank);
                const int code = host.pieceAt(game_, file, rank);
                if (code) DrawPiece(code, file, rank);
            }
}

void CEchiquierWindow::ShowMoveHint(int fromFile, int fromRank, int toFile, int toRank) {
    IBoardWindowHost& host = boardHost();
    if (!host.gameExists(game_)) return;
    const int kept = host.pieceAt(game_, toFile, toRank);
    const int moving = host.pieceAt(game_, fromFile, fromRank);
    EraseSquare(fromFile, fromRank);
    AnimateMove(fromFile, fromRank, toFile, toRank);
    host.waitMilliseconds(400);
    host.setPieceAt(game_, toFile, toRank, moving);
    EraseSquare(toFile, toRank);
    AnimateMove(toFile, toRank, fromFile, fromRank);
    host.setPieceAt(game_, toFile, toRank, kept);
    if (kept) DrawPiece(kept, toFile, toRank);
}

void CEchiquierWindow::FinishDrag() {
    // A game reset ends the pick without playing it: the picked piece of the
    // old game must not become a move of the new one.
    restorePollInterval();
    releaseCapture();
    FinishSlides();
    marked_ = pressedMarked_ = false;
    if (!picked_) return;
    picked_ = 0;
    redrawAll();
}
