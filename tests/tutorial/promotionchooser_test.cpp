/*
 * Drives the promotion dialog with synthetic mouse events and checks which cell it reports. One
 * test builds the chooser on the fixture's window and follows chosen() and result() through a
 * failed choice and a good one; the other checks the static cellColumn() alone, with no window.
 */
#include <QMouseEvent>

#include "tests/tutorial/windowfixture.h"
#include "tutorial/promotionchooser.h"

namespace {

// at is a point of the chooser's picture, which lies under its caption.
void send(QWidget& w, QEvent::Type type, QPoint picture) {
    // picturePoint() takes a widget point to a picture point. As a plain shift by s it gives p -
    // s, so p + (p - (p - s)) = p + s is the widget point wanted.
    const QPoint at = picture + (picture - TPromotionWindow::picturePoint(picture));
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

using PromotionChooser = WindowTest;

TEST_F(PromotionChooser, AChoiceIsAPressAndAReleaseOnOneCell) {
    TPromotionWindow chooser(true, QStringLiteral("Promocja"), window.get());
    EXPECT_TRUE(chooser.windowFlags() & Qt::FramelessWindowHint)
        << "no title bar brings buttons to minimise, maximise or close it: a choice is its only way out";
    // Pressed on the rook, released on the queen: nothing is chosen.
    send(chooser, QEvent::MouseButtonPress, {122, 42});
    send(chooser, QEvent::MouseButtonRelease, {182, 42});
    EXPECT_EQ(chooser.chosen(), -1);
    EXPECT_EQ(chooser.result(), 0);
    // Pressed and released on the queen: cell 3.
    send(chooser, QEvent::MouseButtonPress, {182, 42});
    send(chooser, QEvent::MouseButtonRelease, {182, 42});
    EXPECT_EQ(chooser.chosen(), 3);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

TEST(PromotionCells, TheHitTestStartsFivePixelsInside) {
    EXPECT_EQ(TPromotionWindow::cellColumn(26), -1) << "4 pixels right of the first cell's left border";
    EXPECT_EQ(TPromotionWindow::cellColumn(28), 0);
    EXPECT_EQ(TPromotionWindow::cellColumn(66), 0);
    // 66 and 67 pin the border between cells 0 and 1 to the pixel.
    EXPECT_EQ(TPromotionWindow::cellColumn(67), 1);
    EXPECT_EQ(TPromotionWindow::cellColumn(186), 3);
    // Past the right end the answer is 4, not -1, so a caller has to check both ends of the range.
    EXPECT_EQ(TPromotionWindow::cellColumn(190), 4) << "beyond the queen: outside the cells";
}

} // namespace
