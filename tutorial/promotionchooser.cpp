#include "tutorial/promotionchooser.h"

#include <QMouseEvent>
#include <QPainter>

#include "tutorial/pageart.h"

namespace {
constexpr int kCell = 60;
const int kCodes[4] = {2, 3, 4, 5};
} // namespace

TPromotionWindow::TPromotionWindow(bool white, const QString& caption, QWidget* parent)
    : QDialog(parent), white_(white) {
    setWindowTitle(caption);
    setFixedSize(4 * kCell, kCell);
}

void TPromotionWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < 4; ++i) {
        const QRect r(i * kCell, 0, kCell, kCell);
        p.fillRect(r, i % 2 ? QColor(238, 218, 178) : QColor(160, 110, 70));
        pageart::drawPiece(p, kCodes[i] + (white_ ? 0 : 16), r);
    }
}

void TPromotionWindow::mousePressEvent(QMouseEvent* e) {
    const int i = static_cast<int>(e->position().x()) / kCell;
    if (i < 0 || i > 3)
        return;
    chosen_ = i;
    accept();
}
