#pragma once
// The tutorial's own page pictures, drawn with vector graphics at the page's
// 640x480 size: the classroom, the menu pages, the lesson player with its
// board, pieces and marks.
#include <QPainter>
#include <QRect>
#include <QString>

namespace pageart {

inline constexpr int kBoardX = 89;
inline constexpr int kBoardY = 123;
inline constexpr int kSquare = 39;

// Top-left of a square (file 0..7, rank 0..7) in page coordinates.
inline QPoint squareOrigin(int file, int rank) {
    return {kBoardX + file * kSquare, kBoardY + (7 - rank) * kSquare};
}

void drawBackdrop(QPainter& p, const QColor& top, const QColor& bottom);
// A framed panel with rounded corners, lit when hovered or pressed.
void drawPanel(QPainter& p, const QRect& r, bool lit, const QColor& base);
void drawLessonPage(QPainter& p);
void drawBoardSquares(QPainter& p);
// Piece code 1..6 white, 17..22 black, centred in r.
void drawPiece(QPainter& p, int code, const QRectF& r);
// The piece's shape in black, as its shadow.
void drawPieceShadow(QPainter& p, int code, const QRectF& r);
// A mark on a square; around a piece it reaches to the square's edges, so
// that it shows round the piece drawn over it.
void drawCross(QPainter& p, const QRect& square, bool aroundPiece = false);
void drawCircle(QPainter& p, const QRect& square, bool aroundPiece = false);
void drawArrow(QPainter& p, QPoint tip);
void drawHand(QPainter& p, QPoint at);
void drawClickIcon(QPainter& p, QPoint at, bool lit);
// The return icon's badges: a house for the classroom, an arrow back to the menu page.
void drawReturnBadges(QPainter& p, const QRect& house, const QRect& arrow, bool housePressed,
                      bool arrowPressed);

} // namespace pageart
