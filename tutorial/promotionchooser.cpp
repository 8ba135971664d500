/*
 * Shows the four promotion pieces in a frameless dialog and takes a choice when press and release
 * fall on the same cell. The press stores its column and row, painting reads them to draw that
 * piece without its shadow, and the release compares them with its own. Mouse points are moved up
 * by the caption height before the hit test, matching the painter's shift down.
 */
#include "tutorial/promotionchooser.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "tutorial/pageart.h"
#include "tutorial/pagepictures.h"

namespace {
constexpr int kCellX = 22, kCellY = 22, kCell = 40, kFrame = 33;
// The chooser draws its own caption above its picture: a window manager's
// title bar would bring buttons to minimise, maximise and close a choice
// that can only be made.
constexpr int kCaption = 22;
// White's codes in cell order, so the index is also the value chosen() returns. Black adds 16: a
// rook is 4 or 20.
const int kCodes[4] = {2, 3, 4, 5};
} // namespace

TPromotionWindow::TPromotionWindow(bool white, const QString& caption, QWidget* parent)
    : QDialog(parent), white_(white), picture_(LoadResBitmap(15)) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(caption);
    // The plain tray still has room for the cells, which end at 22 + 4 * 40 = 182.
    if (picture_.isNull()) {
        picture_ = QImage(200, 84, QImage::Format_RGB32);
        picture_.fill(QColor(196, 146, 96));
    }
    setFixedSize(picture_.size() + QSize(0, kCaption));
    // Centring uses width() and height(), so the size has to be fixed first.
    if (parent)
        move(parent->mapToGlobal(QPoint((parent->width() - width()) / 2, (parent->height() - height()) / 2)));
}

// The hit test starts five pixels inside a cell's left edge.
int TPromotionWindow::cellColumn(int x) {
    // Column 0 covers x from 28 to 66, and 67 gives 40 / 40 = 1. Without the test, division would
    // round small negatives to column 0. There is no upper limit here: 187 gives 4, which the
    // caller must refuse.
    return x - 27 > 0 ? (x - 27) / kCell : -1;
}

QPoint TPromotionWindow::picturePoint(QPoint windowPoint) {
    return windowPoint - QPoint(0, kCaption);
}

void TPromotionWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient band(0, 0, 0, kCaption);
    band.setColorAt(0, QColor(70, 100, 170));
    band.setColorAt(1, QColor(40, 62, 120));
    p.fillRect(QRect(0, 0, width(), kCaption), band);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, width(), kCaption), Qt::AlignCenter, windowTitle());
    p.translate(0, kCaption);
    p.drawImage(0, 0, picture_);
    p.setPen(QColor(60, 40, 20));
    // The origin now lies below the caption, so the frame starts at a negative y to enclose the
    // whole window.
    p.drawRect(QRect(0, -kCaption, width() - 1, height() - 1));
    for (int k = 0; k < 4; ++k) {
        const int code = kCodes[k] + (white_ ? 0 : 16);
        const int x = kCellX + kCell * k + (kCell - kFrame) / 2, y = kCellY + (kCell - kFrame) / 2;
        if (k == pressedColumn_ && pressedRow_ == 0) {
            pageart::drawPiece(p, code, QRectF(x, y, kFrame, kFrame));
            continue;
        }
        // An unpressed piece stands up and to the left of its shadow.
        p.save();
        p.setOpacity(0.45);
        pageart::drawPieceShadow(p, code, QRectF(x, y, kFrame, kFrame));
        p.restore();
        pageart::drawPiece(p, code, QRectF(x - 3, y - 3, kFrame, kFrame));
    }
}

void TPromotionWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint at = picturePoint(e->position().toPoint());
    pressedColumn_ = cellColumn(at.x());
    pressedRow_ = cellRow(at.y());
    update();
}

void TPromotionWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint at = picturePoint(e->position().toPoint());
    const int column = cellColumn(at.x()), row = cellRow(at.y());
    // -1000 can't come out of the hit test, so a forgotten press matches no later release.
    if (column < 0 || column > 3 || row != 0 || column != pressedColumn_ || row != pressedRow_) {
        pressedColumn_ = pressedRow_ = -1000;
        update();
        return;
    }
    chosen_ = column;
    accept();
}
