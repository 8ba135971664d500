#include "tutorial/promotionchooser.h"

#include <QMouseEvent>
#include <QPainter>

#include "tutorial/pageart.h"
#include "tutorial/pagepictures.h"

namespace {
constexpr int kCellX = 22, kCellY = 22, kCell = 40, kFrame = 33;
const int kCodes[4] = {2, 3, 4, 5};
} // namespace

TPromotionWindow::TPromotionWindow(bool white, const QString& caption, QWidget* parent)
    : QDialog(parent), white_(white), picture_(LoadResBitmap(15)) {
    // A fixed window with its caption alone: it can be neither minimised,
    // maximised nor closed, only answered.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(caption);
    if (picture_.isNull()) {
        picture_ = QImage(200, 84, QImage::Format_RGB32);
        picture_.fill(QColor(196, 146, 96));
    }
    setFixedSize(picture_.size());
    if (parent)
        move(parent->mapToGlobal(QPoint((parent->width() - width()) / 2, (parent->height() - height()) / 2)));
}

// The hit test starts five pixels inside a cell's left edge.
int TPromotionWindow::cellColumn(int x) {
    return x - 27 > 0 ? (x - 27) / kCell : -1;
}

void TPromotionWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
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
    const QPoint at = e->position().toPoint();
    pressedColumn_ = cellColumn(at.x());
    pressedRow_ = cellRow(at.y());
    update();
}

void TPromotionWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint at = e->position().toPoint();
    const int column = cellColumn(at.x()), row = cellRow(at.y());
    if (column < 0 || column > 3 || row != 0 || column != pressedColumn_ || row != pressedRow_) {
        pressedColumn_ = pressedRow_ = -1000;
        update();
        return;
    }
    chosen_ = column;
    accept();
}
