/*
 * Paints chess pieces as animals from vector shapes. paintAnimal sets up a canvas six times the
 * cell size, maps a 100 x 100 grid onto it, fills an Ink with the side's colours and calls one
 * animal function. Each animal lays its shapes from back to front, the base first and the badge
 * last, so the order of calls decides what covers what. The canvas is then shrunk to the cell and
 * passed to thresholdToSprite. paintAnimalSheet hands the same painting to paintSheet as a
 * callback.
 */
#include "animalpainter.h"
#include "shapes.h"

#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

// Each cell pixel comes from 6 x 6 drawn ones: a 40 x 40 cell is painted at 240 x 240.
constexpr int kSupersample = 6;

// The pens and brushes of one side; every animal is drawn on a 100 x 100
// grid with its base on the line y = 95.
struct Ink {
    // Only a reference, so the painter must outlive the Ink. The methods are const yet change its
    // pen and brush, and each sets both before drawing.
    QPainter& p;
    QBrush body;
    QColor outline, detail, eye, badge, sign;
    double line; // outline width in grid units

    void part(const QPainterPath& path) const {
        p.setPen(QPen(outline, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(body);
        p.drawPath(path);
    }
    void shade(const QPainterPath& path, double alpha) const {
        p.setPen(QPen(outline, line * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QColor c = outline;
        c.setAlphaF(alpha);
        p.setBrush(c);
        p.drawPath(path);
    }
    // width multiplies the outline width. The brush is cleared because drawPath would otherwise
    // fill an open path too.
    void stroke(const QPainterPath& path, double width) const {
        p.setPen(QPen(detail, line * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    void dot(QPointF at, double r, const QColor& c) const {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(at, r, r);
    }
};

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// The chessman's base: a low rounded plinth with a rim.
void base(const Ink& ink, double halfWidth) {
    QPainterPath plinth;
    plinth.addRoundedRect(QRectF(50 - halfWidth, 86, 2 * halfWidth, 9), 4, 4);
    ink.part(plinth);
    QPainterPath rim;
    rim.moveTo(50 - halfWidth + 3, 89.5);
    rim.lineTo(50 + halfWidth - 3, 89.5);
    ink.stroke(rim, 0.6);
}

// The static runs once, on the first call, which needs an existing QGuiApplication. If the file
// cannot be loaded, the family list is empty and the font is asked for by name.
QFont signFont() {
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    QFont font(family);
    font.setPixelSize(100);
    return font;
}

// The piece's sign in a disc on the body.
void badge(const Ink& ink, QPointF centre, double r, int kind) {
    // The order pawn, knight, bishop, rook, queen, king matches the kinds in paintAnimal. The
    // solid signs serve both sides, which differ only in colour; kind must be 0 to 5.
    static const char16_t signs[6] = {0x265F, 0x265E, 0x265D, 0x265C, 0x265B, 0x265A};
    ink.p.setPen(QPen(ink.outline, ink.line * 0.7));
    ink.p.setBrush(ink.badge);
    ink.p.drawEllipse(centre, r, r);
    QPainterPath sign;
    sign.addText(0, 0, signFont(), QString(QChar(signs[kind])));
    const QRectF b = sign.boundingRect();
    // The longer side of the sign becomes 1.45 radii: with r = 10 and a sign of 80 x 60, the scale
    // is 14.5 / 80 = 0.18. The font's pixel size thus cancels out.
    const double scale = r * 1.45 / std::max(b.width(), b.height());
    QTransform t;
    // Qt applies the last step first: the sign's middle moves to the origin, is scaled there and
    // then goes to the centre of the disc. Another order would scale the offset as well.
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    t.translate(-b.center().x(), -b.center().y());
    ink.p.setPen(Qt::NoPen);
    ink.p.setBrush(ink.sign);
    ink.p.drawPath(t.map(sign));
}

// Pawn: a rabbit sitting, ears up, facing right.
void rabbit(const Ink& ink) {
    base(ink, 22);
    ink.part(ellipse(32, 78, 5, 5)); // tail
    QPainterPath body = ellipse(48, 72, 17, 15);
    ink.part(body);
    // The ears come before the head, which covers their lower ends. The inner strokes below use
    // the same points and angles, so change both together.
    ink.part(rotated(ellipse(55, 45, 4.2, 13), QPointF(55, 58), -12));
    ink.part(rotated(ellipse(64, 46, 4.2, 13), QPointF(64, 58), 14));
    ink.part(ellipse(61, 60, 10, 9)); // head
    ink.stroke(rotated(ellipse(55, 45, 1.3, 8), QPointF(55, 58), -12), 0.6);
    ink.dot(QPointF(64.5, 58), 1.9, ink.eye);
    ink.dot(QPointF(70.5, 62), 1.3, ink.eye);
    ink.part(ellipse(58, 84, 6, 3)); // front paw
    badge(ink, QPointF(45, 74), 9, 0);
}

// Knight: a horse's head and neck with a flowing mane, facing left.
void horse(const Ink& ink) {
    base(ink, 25);
    QPainterPath neck;
    neck.moveTo(36, 87);
    neck.cubicTo(34, 72, 40, 60, 46, 52);
    neck.lineTo(30, 58);
    neck.cubicTo(22, 60, 17, 54, 20, 48);
    neck.cubicTo(26, 40, 34, 32, 42, 24);
    neck.cubicTo(44, 18, 48, 14, 52, 12);
    neck.lineTo(54, 19);
    neck.cubicTo(66, 20, 76, 34, 76, 52);
    neck.cubicTo(76, 66, 72, 78, 70, 87);
    neck.closeSubpath();
    ink.part(neck);
    // The mane down the back of the neck, in locks.
    QPainterPath mane;
    mane.moveTo(55, 21);
    // Six locks 10 units apart: the first ends at (74, 30), the last at (76, 80), and the lines
    // after the loop lead back up.
    for (int i = 0; i < 6; ++i) {
        const double y = 24 + i * 10;
        mane.cubicTo(66 + i, y, 70 + i * 0.6, y + 2, 74 + i * 0.4, y + 6);
    }
    mane.lineTo(70, 86);
    mane.cubicTo(78, 70, 80, 44, 66, 26);
    mane.closeSubpath();
    ink.shade(mane, 0.35);
    ink.stroke(polygon({{22, 50}, {24, 52}}), 0.8);
    ink.dot(QPointF(44, 33), 2.4, ink.eye);
    ink.dot(QPointF(23.5, 51.5), 1.4, ink.eye); // nostril
    QPainterPath mouth;
    mouth.moveTo(22, 56);
    mouth.quadTo(27, 57, 30, 56);
    ink.stroke(mouth, 0.6);
    badge(ink, QPointF(55, 68), 10, 1);
}

// Bishop: an owl with ear tufts and round eyes.
void owl(const Ink& ink) {
    base(ink, 21);
    QPainterPath body;
    body.moveTo(50, 26);
    body.cubicTo(62, 26, 68, 36, 68, 52);
    body.cubicTo(68, 72, 60, 86, 50, 86);
    body.cubicTo(40, 86, 32, 72, 32, 52);
    body.cubicTo(32, 36, 38, 26, 50, 26);
    body.closeSubpath();
    ink.part(polygon({{34, 36}, {33, 18}, {44, 30}})); // tufts
    ink.part(polygon({{66, 36}, {67, 18}, {56, 30}}));
    ink.part(body);
    // Wings folded at the sides.
    ink.shade(rotated(ellipse(34, 62, 5.5, 16), QPointF(34, 62), 8), 0.3);
    ink.shade(rotated(ellipse(66, 62, 5.5, 16), QPointF(66, 62), -8), 0.3);
    // The face: two eye rings and the beak.
    for (double x : {43.0, 57.0}) {
        ink.part(ellipse(x, 40, 6.5, 6.5));
        ink.dot(QPointF(x, 40.5), 3, ink.eye);
    }
    ink.part(polygon({{47.5, 45}, {52.5, 45}, {50, 51}}));
    ink.part(ellipse(44, 86, 3.5, 2));
    ink.part(ellipse(56, 86, 3.5, 2));
    badge(ink, QPointF(50, 66), 9.5, 2);
}

// Rook: an elephant carrying a tower, facing left.
void elephant(const Ink& ink) {
    base(ink, 30);
    // Legs first, the body over them.
    for (double x : {30.0, 42.0, 58.0, 70.0}) {
        QPainterPath leg;
        leg.addRoundedRect(QRectF(x - 4.5, 66, 9, 21), 2, 2);
        ink.part(leg);
    }
    QPainterPath tail;
    tail.moveTo(79, 58);
    tail.quadTo(87, 64, 85, 76);
    tail.quadTo(83, 66, 78, 63);
    tail.closeSubpath();
    ink.part(tail);
    ink.part(ellipse(54, 60, 27, 15));
    // The tower on its back.
    QPainterPath tower;
    tower.moveTo(44, 48);
    tower.lineTo(44, 26);
    // Each pass draws one battlement of 4 units and a gap of 4, from x = 44, 52 and 60; the lines
    // after the loop add the fourth at 68 to 72 without a gap.
    for (int i = 0; i < 3; ++i) {
        const double x = 44 + i * 8;
        tower.lineTo(x, 20);
        tower.lineTo(x + 4, 20);
        tower.lineTo(x + 4, 26);
        tower.lineTo(x + 8, 26);
    }
    tower.lineTo(68, 20);
    tower.lineTo(72, 20);
    tower.lineTo(72, 48);
    tower.closeSubpath();
    ink.part(tower);
    ink.stroke(polygon({{44, 32}, {72, 32}}), 0.6);
    // Head, ear and trunk.
    QPainterPath trunk;
    trunk.moveTo(20, 56);
    trunk.cubicTo(12, 64, 12, 76, 16, 84);
    trunk.lineTo(22, 83);
    trunk.cubicTo(20, 76, 21, 68, 28, 62);
    trunk.closeSubpath();
    ink.part(trunk);
    ink.part(ellipse(28, 52, 12, 11));
    ink.shade(ellipse(36, 54, 8, 11), 0.3);
    ink.dot(QPointF(24, 49), 1.9, ink.eye);
    ink.part(polygon({{21, 62}, {13, 66}, {20, 64.5}})); // tusk
    badge(ink, QPointF(58, 62), 9.5, 3);
}

// Queen: an eagle with its wings raised, head to the right.
void eagle(const Ink& ink) {
    base(ink, 22);
    // The raised wings, their trailing edges in rounded feathers.
    for (int side : {-1, 1}) {
        // side mirrors the wing about x = 50: the tips lie at x = 9 and 91.
        const QPointF shoulder(50 + side * 5, 46), tip(50 + side * 41, 10), root(50 + side * 6, 60);
        QPainterPath wing;
        wing.moveTo(shoulder);
        wing.cubicTo(50 + side * 12, 30, 50 + side * 26, 14, tip.x(), tip.y());
        constexpr int kFeathers = 4;
        for (int f = 0; f < kFeathers; ++f) {
            // Cuts the line from tip to root into four and bows each piece outwards and down. On
            // the right the first runs from (91, 10) to (82.25, 22.5) with its control point at
            // (90.625, 25.25).
            const QPointF from = tip + (root - tip) * (double(f) / kFeathers);
            const QPointF to = tip + (root - tip) * (double(f + 1) / kFeathers);
            wing.quadTo((from + to) / 2 + QPointF(side * 4, 9), to);
        }
        wing.closeSubpath();
        ink.part(wing);
        QPainterPath quill;
        quill.moveTo(50 + side * 9, 46);
        quill.quadTo(50 + side * 20, 30, 50 + side * 34, 17);
        ink.stroke(quill, 0.6);
    }
    // The tail fanned on the base, the body and the head.
    ink.part(polygon({{44, 80}, {56, 80}, {62, 90}, {38, 90}}));
    QPainterPath body;
    body.moveTo(50, 33);
    body.cubicTo(65, 35, 65, 62, 59, 78);
    body.lineTo(41, 78);
    body.cubicTo(35, 62, 35, 35, 50, 33);
    body.closeSubpath();
    ink.part(body);
    ink.part(ellipse(51, 30, 7.5, 7));
    ink.part(polygon({{57, 27}, {64, 30}, {58.5, 34.5}})); // beak
    ink.dot(QPointF(53.5, 28.5), 1.6, ink.eye);
    ink.part(ellipse(45, 82, 3, 3));
    ink.part(ellipse(55, 82, 3, 3));
    badge(ink, QPointF(50, 57), 9.5, 4);
}

// King: a lion sitting, facing out, its mane crowned.
void lion(const Ink& ink) {
    base(ink, 24);
    // Seated body and front legs.
    QPainterPath body;
    body.moveTo(34, 87);
    body.cubicTo(30, 70, 34, 54, 50, 52);
    body.cubicTo(66, 54, 70, 70, 66, 87);
    body.closeSubpath();
    ink.part(body);
    for (double x : {43.0, 57.0}) {
        QPainterPath leg;
        leg.addRoundedRect(QRectF(x - 5, 66, 10, 21), 4, 4);
        ink.part(leg);
    }
    // The mane in scallops around the face.
    QPainterPath mane;
    const int kLocks = 14;
    // One step more than there are locks, as the first point only starts the path; the last one
    // lands on it again and closes the ring.
    for (int i = 0; i <= kLocks; ++i) {
        const double a = 2 * M_PI * i / kLocks - M_PI / 2, r = 22;
        const QPointF at(50 + r * std::cos(a), 40 + r * 0.95 * std::sin(a));
        if (i == 0) mane.moveTo(at);
        else {
            // The control point sits half a step back and 5 units further out, which makes the
            // edge bulge.
            const double m = a - M_PI / kLocks, rr = r + 5;
            mane.quadTo(QPointF(50 + rr * std::cos(m), 40 + rr * 0.95 * std::sin(m)), at);
        }
    }
    mane.closeSubpath();
    ink.part(mane);
    ink.part(ellipse(37, 29, 4, 4)); // ears
    ink.part(ellipse(63, 29, 4, 4));
    ink.part(ellipse(50, 42, 13, 14));
    ink.dot(QPointF(45, 39), 1.9, ink.eye);
    ink.dot(QPointF(55, 39), 1.9, ink.eye);
    ink.part(polygon({{46.5, 45}, {53.5, 45}, {50, 49}})); // nose
    QPainterPath mouth;
    mouth.moveTo(45, 51);
    mouth.quadTo(50, 55, 55, 51);
    ink.stroke(mouth, 0.6);
    // The crown on the mane.
    ink.part(polygon({{38, 16}, {38, 6}, {44, 11}, {50, 3}, {56, 11}, {62, 6}, {62, 16}}));
    badge(ink, QPointF(50, 70), 8, 5);
}

} // namespace

QImage paintAnimal(int cellWidth, int cellHeight, int kind, bool black, const PieceStyle& style) {
    const int W = cellWidth * kSupersample, H = cellHeight * kSupersample;
    QImage big(W, H, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    // The grid's 100 units fill the cell's height; narrow cells squeeze nothing.
    const double unit = std::min(W, H) / 100.0;
    // Centres the grid along the longer side: a canvas of 240 x 360 has 2.4 pixels per unit and
    // shifts by 0 and 60. The shift comes before the scale because it is in pixels.
    p.translate((W - 100 * unit) / 2, (H - 100 * unit) / 2);
    p.scale(unit, unit);
    // The gradient is in grid coordinates, so it runs once over the whole animal rather than anew
    // in each part.
    QLinearGradient body(20, 10, 80, 95);
    body.setColorAt(0, black ? style.blackLight : style.whiteLight);
    body.setColorAt(1, black ? style.blackShade : style.whiteShade);
    // Lines thicken in small cells so that the shapes stay whole.
    const double line = 2.2 * std::clamp(40.0 / cellHeight, 0.8, 1.6) * style.lineWeight;
    // Values go in by position, and the five colours share one type, so a swap would compile
    // unnoticed. With a lineWeight of 1, cell heights of 20, 40 and 80 give line widths of 3.52,
    // 2.2 and 1.76.
    const Ink ink{p,
                  QBrush(body),
                  black ? style.blackEdge : style.whiteLine,
                  black ? style.blackLine : style.whiteLine,
                  black ? style.blackLine : style.whiteLine,
                  black ? style.blackLine : style.whiteLine,
                  black ? style.blackEdge : style.whiteLight,
                  line};
    switch (kind) {
    case 0: rabbit(ink); break;
    case 1: horse(ink); break;
    case 2: owl(ink); break;
    case 3: elephant(ink); break;
    case 4: eagle(ink); break;
    // Kind 5, and any other number too, gives the lion.
    default: lion(ink); break;
    }
    p.end();
    return thresholdToSprite(big.scaled(cellWidth, cellHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage paintAnimalSheet(int cellWidth, int cellHeight, const PieceStyle& style) {
    // The lambda holds references to the parameters, so it may only run during this call.
    return paintSheet(cellWidth, cellHeight, [&](int kind, bool black) {
        return paintAnimal(cellWidth, cellHeight, kind, black, style);
    });
}
