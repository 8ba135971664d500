/*
 * Shows the four promotion pieces on a background picture and ends with the number of the one
 * clicked. The constructor finds or draws the background and fixes the geometry, compose() builds
 * the whole picture in surface_, and paintEvent only copies it. A press and a release on the same
 * piece make the choice. pressed_ uses the same numbers as the result, 1 to 4, with 0 for none, so
 * each change of it needs a new compose() to be seen.
 */
#include "board2d/cpromotiondialog.h"

#include "board2d/boardwindowhost.h"
#include "board2d/cboardbitmapcache.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/sharedpictures.h"
#include "platform/fs/datafilesearch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

using pm::gdi::DeviceContext;

CPromotionDialog::CPromotionDialog(CEchiquierWindow* board, int, bool black)
    : QDialog(board), board_(board), black_(black) {
    // 1. The background beside the board picture, or a plain one.
    std::string name = board ? board->BoardFile() : std::string();
    // The promotion picture's name is the board's with its last two characters replaced, so "abcd"
    // becomes "abpr".
    if (name.size() >= 2) name.replace(name.size() - 2, 2, "pr");
    std::string path;
    if (!name.empty()) {
        const bool palette = pm::gdi::isPaletteDepth(pm::gdi::screenColorDepth());
        ChercheLeFichier(std::string(palette ? "2D\\256\\chessboa\\" : "2D\\hcolor\\chessboa\\") + name, path);
    }
    if (!path.empty()) background_ = std::make_unique<CDib>(nullptr, path, false);
    if (!background_ || background_->IsEmpty()) {
        // The plain background is five squares by two with a half-square margin. For s = 60 it is
        // 300 by 120, with squares starting at x = 30, 90, 150 and 210 and at y = 30.
        const int s = SquareSizeForLetter(board ? SizeLetterOf(board->BoardFile()) : 's');
        QImage plain = pm::gdi::makeBitmap(5 * s, 2 * s);
        plain.fill(pm::gdi::isPaletteDepth(pm::gdi::screenColorDepth()) ? qRgb(192, 192, 192) : qRgb(211, 211, 211));
        for (int k = 0; k < 4; ++k) CBoardBitmapCache::DrawSquare(plain, s / 2 + k * s, s / 2, s, k % 2 == 0);
        background_ = std::make_unique<CDib>(std::move(plain));
    }
    // 2. Geometry, caption, centred.
    cell_ = board ? board->SquareWidth() : 30;
    // Centres a row of four cells: a width of 300 with cells of 60 gives x0_ = 30.
    x0_ = (background_->GetWidth() - 4 * cell_) / 2;
    y0_ = (background_->GetHeight() - cell_) / 2;
    setFixedSize(background_->GetWidth(), background_->GetHeight());
    setWindowTitle(QString::fromStdString(boardHost().text(63)));
    // A caption and nothing to close it by: a piece must be chosen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (QWidget* anchor = parentWidget())
        move(anchor->geometry().center() - QPoint(width() / 2, height() / 2));
    compose();
}

void CPromotionDialog::compose() {
    // 3. Background, then the four pieces, raised unless pressed.
    surface_ = pm::gdi::makeBitmap(background_->GetWidth(), background_->GetHeight());
    DeviceContext target(&surface_);
    // The shared offscreen bitmap is used when there is one; otherwise the drawing goes straight
    // into surface_.
    const bool buffered = OffscreenBitmap && !OffscreenBitmap->isNull();
    DeviceContext offscreen(OffscreenBitmap);
    DeviceContext& dc = buffered ? offscreen : target;
    background_->Draw(dc, 0, 0);
    CSpriteBitmap* sheet = board_ ? board_->PieceSheet() : nullptr;
    const int m = cell_ / 10;
    for (int k = 0; sheet && k < 4; ++k) {
        // White's pieces are frames 1 to 4 and Black's 7 to 10, in the order of the choices.
        const int frame = (black_ ? 7 : 1) + k;
        const int x = x0_ + k * cell_;
        if (pressed_ == k + 1) {
            sheet->Draw(dc, x + m, y0_ + m, frame);
        } else {
            // The silhouette goes first so that the piece covers it and only a shadow of a tenth
            // of a cell shows. A pressed piece is drawn at the shadow's place without one, which
            // makes it look pushed in.
            sheet->DrawSilhouette(dc, x + m, y0_ + m, frame);
            sheet->Draw(dc, x, y0_, frame);
        }
    }
    if (buffered) target.bitBlt(0, 0, surface_.width(), surface_.height(), *OffscreenBitmap, 0, 0);
    update();
}

int CPromotionDialog::Choose(CEchiquierWindow* board, int slot, int side) {
    CPromotionDialog dialog(board, slot, side == 1);
    return dialog.exec();
}

// The borders are exclusive, so a point exactly on x0_ or y0_ gives 0. With x0_ = 30 and cells of
// 60, x = 100 gives 1 + 70 / 60 = 2.
int CPromotionDialog::ChoiceAt(QPoint p) const {
    if (p.y() > y0_ && p.y() < y0_ + cell_ && p.x() > x0_ && p.x() < x0_ + 4 * cell_) return 1 + (p.x() - x0_) / cell_;
    return 0;
}

void CPromotionDialog::OnLButtonDown(QPoint point) {
    pressed_ = ChoiceAt(point);
    if (pressed_ != 0) {
        boardHost().playSoundEffect(13);
        compose();
    }
}

// Releasing elsewhere cancels the press. pressed_ is cleared after the comparison that needs it,
// and the piece is raised again before done() ends exec() with the choice.
void CPromotionDialog::OnLButtonUp(QPoint point) {
    const int choice = ChoiceAt(point);
    const bool chosen = choice != 0 && choice == pressed_;
    pressed_ = 0;
    compose();
    if (chosen) done(choice);
}

void CPromotionDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void CPromotionDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
}

void CPromotionDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
}

void CPromotionDialog::keyPressEvent(QKeyEvent* event) {
    // The move is already on the board, so Escape cannot take it back: a
    // piece must be chosen. Enter takes the usual choice, the queen.
    if (event->key() == Qt::Key_Escape) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return done(4);
    QDialog::keyPressEvent(event);
}
