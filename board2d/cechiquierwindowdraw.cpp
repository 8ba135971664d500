// Painting of the 2D board window: the board picture part of the layout,
// pieces, last-move marks and player names, through the retained surface.
#include "board2d/boardwindowhost.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/sharedpictures.h"
#include "platform/gdi/textdraw.h"

#include <QPaintEvent>
#include <QPainter>

using pm::gdi::DeviceContext;

// Keeps the window's picture in surface_, an image that drawing updates and paint events copy to
// the widget. Single changes draw through the context from screen(), while composeSurface()
// rebuilds the image through DrawAll(): board, pieces, last-move marks, then names except in
// layout 1. surfaceStale_ links the two: while it is set, single drawings are not shown, and the
// next paint recomposes first unless printing is on. Slides hold pixels copied from surface_, so
// they are ended before it is replaced or rebuilt, and their sprites are laid over the copy at
// paint time.
DeviceContext CEchiquierWindow::screen() {
    // Moves made while printing reach the screen when it ends.
    if (printing_) {
        // Drawing done while printing lands in this scratch image, which has no show callback, so
        // surface_ stays untouched.
        if (printScratch_.size() != ClientSize()) printScratch_ = pm::gdi::makeBitmap(ClientSize().width(), ClientSize().height());
        return DeviceContext(&printScratch_, pm::gdi::screenColorDepth());
    }
    ensureSurface();
    // With "Synchro" on, every sprite step on the screen waits for the frame pacing.
    if (boardHost().designSettings().synchro)
        CSpriteBitmap::SetSynchro([] { boardHost().waitFramePacing(); });
    else
        CSpriteBitmap::SetSynchro({});
    // The callback uses repaint, not update, so each drawn step is on the screen before the caller
    // goes on.
    return DeviceContext(&surface_, pm::gdi::screenColorDepth(), [this](const QRect& r) {
        if (surfaceStale_) return; // shown whole by the next paint
        if (isVisible()) repaint(r);
    });
}

void CEchiquierWindow::ensureSurface() {
    const QSize size = ClientSize();
    if (surface_.size() == size) return;
    // Must come before the new bitmap: a slide's saved pixels and positions belong to the old
    // size.
    FinishSlides();
    surface_ = pm::gdi::makeBitmap(size.width(), size.height());
    // The new bitmap holds no board yet, so the next paint has to compose it.
    surfaceStale_ = true;
}

void CEchiquierWindow::composeSurface() {
    // The whole board drawn anew from the game is the last word on it.
    FinishSlides();
    ensureSurface();
    DeviceContext dc(&surface_, pm::gdi::screenColorDepth());
    DrawAll(dc);
    // Cleared last, since ensureSurface() may have set it again above.
    surfaceStale_ = false;
}

void CEchiquierWindow::invalidateAll() {
    FinishSlides();
    surfaceStale_ = true;
    update();
}

void CEchiquierWindow::redrawAll() {
    // Composing here would end running slides and rebuild surface_ in the middle of a print.
    if (printing_) return;
    composeSurface();
    if (isVisible()) repaint();
}

void CEchiquierWindow::paintEvent(QPaintEvent* event) {
    // The size is compared too, because a resize alone does not set the stale flag here. While
    // printing, the old surface is shown as it is.
    if (!printing_ && (surfaceStale_ || surface_.size() != ClientSize())) composeSurface();
    QPainter painter(this);
    painter.drawImage(event->rect(), surface_, event->rect());
    paintSlides(painter, event->rect());
}

void CEchiquierWindow::DrawAll(DeviceContext& target) {
    // 1. Composed in the shared off-screen bitmap when there is one.
    const int s = squareWidth_, bw = geometry_.borderWidth, bh = geometry_.borderHeight;
    DeviceContext offscreen(OffscreenBitmap, target.colorDepth());
    DeviceContext& dc = OffscreenBitmap && !OffscreenBitmap->isNull() ? offscreen : target;
    // 2-3.
    DrawBoard(dc);
    DrawLastMoveMarks(dc);
    if (layout_ != 1) DrawPlayerNames(dc);
    if (&dc == &offscreen) {
        const QSize part = layout_ == 0   ? QSize(3 * bw + 8 * s, 2 * bh + 8 * squareHeight_)
                           : layout_ == 1 ? QSize(8 * s, 8 * squareHeight_)
                                          : QSize(5 * bw + 10 * s, 8 * squareHeight_ + 2 * bh);
        target.bitBlt(0, 0, part.width(), part.height(), *OffscreenBitmap, 0, 0);
    }
}

void CEchiquierWindow::DrawBoard(DeviceContext& dc) {
    const int s = squareWidth_, bw = geometry_.borderWidth, bh = geometry_.borderHeight;
    if (board_) {
        // The picture has one more border strip at its left than the window shows, so its squares
        // start at 2 * bw. With bw 20 and bh 15, the first square is at (40, 15) in the picture
        // and at (20, 15) in layout 0.
        if (layout_ == 1)
            board_->DrawPart(dc, 0, 0, QRect(2 * bw, bh, 8 * s, 8 * squareHeight_));
        else if (layout_ == 2)
            board_->DrawPart(dc, 0, 0, QRect(bw, 0, 4 * bw + 10 * s, 8 * squareHeight_ + 2 * bh));
        else
            board_->DrawPart(dc, 0, 0, QRect(bw, 0, 8 * s + 2 * bw, 8 * squareHeight_ + 2 * bh));
        // For a turned board the left and bottom borders are replaced by the picture's outermost
        // strips, at x 0 and below 8 squares plus two borders. Layout 1 has no borders to replace.
        if (turned_ && layout_ != 1) {
            board_->DrawPart(dc, 0, bh, QRect(0, bh, bw, 8 * squareHeight_));
            board_->DrawPart(dc, bw, 8 * squareHeight_ + bh, QRect(2 * bw, 8 * squareHeight_ + 2 * bh, 8 * s, bh));
        }
    }
    DrawPieces(dc);
    if (layout_ == 2) DrawSetupButtons(dc);
}

void CEchiquierWindow::DrawPieces(DeviceContext& dc) {
    if (!boardHost().gameExists(game_)) return;
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            const int code = boardHost().pieceAt(game_, file, rank);
            if (code != 0) DrawPieceInDC(code, file, rank, dc);
        }
}

// Maps codes 1-6 to frames 0-5 and 17-22 to frames 6-11, so code 20 gives frame 9. Callers must
// test for -1 before drawing.
int CEchiquierWindow::frameOf(int code) const {
    if (code >= 1 && code <= 6) return code - 1;
    if (code >= 17 && code <= 22) return code - 17 + 6;
    return -1; // 7-16 and anything else name no piece
}

QPoint CEchiquierWindow::squareTopLeft(int file, int rank) const {
    int x0 = 0, y0 = 0;
    GetBoardOrigin(x0, y0);
    // File 4, rank 1 falls in column 4, row 6, or in column 3, row 1 when turned.
    // SquareFromPoint() does the reverse and must change along with this.
    const int column = turned_ ? 7 - file : file, row = turned_ ? rank : 7 - rank;
    return {column * squareWidth_ + x0, row * squareHeight_ + y0};
}

QPoint CEchiquierWindow::spritePosition(int file, int rank) const {
    const QPoint corner = squareTopLeft(file, rank);
    const int cw = pieces_ ? pieces_->CellWidth() : squareWidth_, ch = pieces_ ? pieces_->CellHeight() : squareHeight_;
    // Centres the sprite cell on the square. A 40 pixel cell on a 50 pixel square starts 5 pixels
    // in, and a 60 pixel cell starts 5 pixels outside it.
    return corner + QPoint((squareWidth_ - cw) / 2, (squareHeight_ - ch) / 2);
}

void CEchiquierWindow::GetBoardOrigin(int& x, int& y) const {
    x = layout_ == 1 ? 0 : geometry_.borderWidth;
    y = layout_ == 1 ? 0 : geometry_.borderHeight;
}

void CEchiquierWindow::DrawPieceInDC(int code, int file, int rank, DeviceContext& dc) {
    const int frame = frameOf(code);
    if (!pieces_ || frame < 0 || file < 0 || file > 7 || rank < 0 || rank > 7) return;
    const QPoint at = spritePosition(file, rank);
    pieces_->Draw(dc, at.x(), at.y(), frame);
}

void CEchiquierWindow::DrawPiece(int code, int file, int rank) {
    DeviceContext dc = screen();
    DrawPieceInDC(code, file, rank, dc);
}

void CEchiquierWindow::EraseSquare(int file, int rank) {
    if (!board_ || file < 0 || file > 7 || rank < 0 || rank > 7) return;
    const int column = turned_ ? 7 - file : file, row = turned_ ? rank : 7 - rank;
    const QPoint at = squareTopLeft(file, rank);
    DeviceContext dc = screen();
    // Copies the bare square from the picture, so a piece or mark there is lost and the caller
    // redraws what should stay.
    board_->DrawPart(dc, at.x(), at.y(),
                     QRect(column * squareWidth_ + 2 * geometry_.borderWidth, row * squareHeight_ + geometry_.borderHeight,
                           squareWidth_, squareHeight_));
}

void CEchiquierWindow::ShowLastMove() {
    DeviceContext dc = screen();
    DrawLastMoveMarks(dc);
}

void CEchiquierWindow::DrawLastMoveMarks(DeviceContext& dc) {
    IBoardWindowHost& host = boardHost();
    int from = 0, to = 0;
    if (!host.gameExists(game_) || !host.designSettings().indicatorMove || !host.lastMove(game_, from, to) || from == 0)
        return;
    const int m = squareWidth_ / 20;
    for (int square : {from, to}) {
        // Squares are numbered 21 + file + 10 * rank: 35 gives 14, so file 4, rank 1. Numbers
        // between the ranks, such as 29, give file 8 and are skipped below.
        const int file = (square - 21) % 10, rank = (square - 21) / 10;
        if (file < 0 || file > 7 || rank < 0 || rank > 7) continue;
        const QPoint at = squareTopLeft(file, rank);
        const QRect mark(at.x() + m, at.y() + m, squareWidth_ - 2 * m, squareHeight_ - 2 * m);
        dc.paint(mark.adjusted(0, 0, 1, 1), [&](QPainter& p) {
            p.setPen(QPen(QColor(255, 0, 0), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(mark.adjusted(0, 0, -1, -1), 2 * m, 2 * m);
        });
    }
}

void CEchiquierWindow::DrawPlayerNames(DeviceContext& dc) {
    const int s = squareWidth_, bw = geometry_.borderWidth, bh = geometry_.borderHeight;
    // 1. The top border back from the picture.
    if (board_) board_->DrawPart(dc, bw, 0, QRect(2 * bw, 0, 8 * s - bw, bh));
    // 2-3. "White  -  Black".
    IBoardWindowHost& host = boardHost();
    // The border was restored before this test, so old names do not stay when the game is gone.
    if (!host.gameExists(game_) || !dc.valid()) return;
    const std::string names = host.whiteName(game_) + "  -  " + host.blackName(game_);
    const QRect area(bw, 0, 8 * s - bw, bh);
    pm::gdi::drawTextBlock(dc.image(), names, area, 3 * bh / 4, Qt::black, true, true);
    // The text was written straight into the image, so its area is shown explicitly.
    dc.show(area);
}
