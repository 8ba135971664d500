/*
 * Draws a bird, the teacher, a toy donkey and a bench of chessmen from simple QPainter shapes. The
 * bird takes its place, scale and colours from the caller, while the others stand at fixed
 * coordinates. Later shapes cover earlier ones, so the order of the calls is the layering. The
 * bird and the donkey restore the painter; drawTeacher leaves its pen and brush changed, and
 * drawPupils leaves antialiasing on.
 */
#include "tools/classroom/classroomfigures.h"

#include <QPainterPath>

#include "tools/classroom/artkit.h"
#include "tools/clips/mascotpainter.h"

namespace classroom {

using art::kWood;
using art::kWoodDark;
using art::kWoodLight;
using art::woodRect;

namespace {

// A chessman of the class: its base and body, a head by its kind, and a
// face looking at the board. Drawn in a box of 32 x h with feet at `feet`.
void cartoonChessman(QPainter& p, int type, bool white, QPointF feet, double h) {
    p.save();
    // The origin is now at the feet and y grows downwards, so heights are negative: with h = 50
    // the neck is at -29 and the top at -50.
    p.translate(feet);
    const QColor fill = white ? QColor(250, 244, 228) : QColor(52, 50, 60);
    const QColor line = white ? QColor(70, 50, 34) : QColor(18, 16, 22);
    const QColor shade = white ? QColor(222, 210, 186) : QColor(34, 32, 40);
    p.setPen(QPen(line, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // 1. The base and the tapering body.
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(-16, -7, 32, 7), 3, 3);
    QPainterPath body;
    const double neck = -h * 0.58;
    // The right side mirrors the left one, and the curve's upper control points follow the neck,
    // so taller men get a longer body with the same base.
    body.moveTo(-13, -7);
    body.cubicTo(-9, -16, -7, neck + 8, -6, neck);
    body.lineTo(6, neck);
    body.cubicTo(7, neck + 8, 9, -16, 13, -7);
    body.closeSubpath();
    p.setBrush(fill);
    p.drawPath(body);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(-9, neck - 3, 18, 5), 2, 2);
    // 2. The head of its kind.
    const double top = -h;
    // The point midway between the eyes. Each kind moves it to suit its head; a type outside 1 to
    // 6 keeps this value and gets a face without a head.
    QPointF face(1.5, neck - 10);
    p.setBrush(fill);
    switch (type) {
    case 1: // pawn: a ball
        // Placed from the neck alone, so the ball keeps its size whatever the height.
        p.drawEllipse(QPointF(0, neck - 10), 10, 10);
        face = QPointF(1.5, neck - 10);
        break;
    case 2: { // knight: a horse's head looking right
        QPainterPath horse;
        horse.moveTo(-9, neck);
        horse.cubicTo(-12, neck - 14, -8, top + 6, -1, top + 2);
        horse.lineTo(2, top - 3);
        horse.lineTo(5, top + 3);
        horse.cubicTo(10, top + 6, 15, top + 14, 15, neck - 10);
        horse.cubicTo(15, neck - 6, 10, neck - 5, 6, neck - 8);
        horse.lineTo(8, neck);
        horse.closeSubpath();
        p.drawPath(horse);
        // The mane lies over the head: four tufts 6 apart, from top + 9 to top + 27.
        p.setBrush(shade);
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(-9 + i * 0.5, top + 9 + i * 6), 2.5, 3.2);
        face = QPointF(4, top + 12);
        break;
    }
    case 3: { // bishop: a mitre with its slit and a knob
        QPainterPath mitre;
        mitre.moveTo(-9, neck - 2);
        mitre.cubicTo(-12, neck - 14, -4, top + 8, 0, top + 5);
        mitre.cubicTo(4, top + 8, 12, neck - 14, 9, neck - 2);
        mitre.closeSubpath();
        p.drawPath(mitre);
        p.drawEllipse(QPointF(0, top + 3), 3, 3);
        p.setPen(QPen(line, 1.2));
        p.drawLine(QPointF(3, top + 12), QPointF(7, top + 18));
        face = QPointF(0.5, neck - 9);
        break;
    }
    case 4: { // rook: a tower with battlements
        QPainterPath tower;
        tower.moveTo(-9, neck);
        tower.lineTo(-10, top + 6);
        // Each turn draws a block 5 wide and the gap after it; the blocks start at -10, -2.5 and
        // 5.
        for (int i = 0; i < 3; ++i) {
            tower.lineTo(-10 + i * 7.5, top);
            tower.lineTo(-5 + i * 7.5, top);
            tower.lineTo(-5 + i * 7.5, top + 5);
            tower.lineTo(-2.5 + i * 7.5, top + 5);
        }
        tower.lineTo(10, top);
        tower.lineTo(10, top + 6);
        tower.lineTo(9, neck);
        tower.closeSubpath();
        p.drawPath(tower);
        face = QPointF(1, neck - 9);
        break;
    }
    case 5:
    case 6: { // queen: a crown of points; king: a crown with a cross
        p.drawEllipse(QPointF(0, neck - 9), 10, 9);
        QPainterPath crown;
        crown.moveTo(-10, neck - 15);
        const int points = type == 5 ? 5 : 3;
        // One tip more than `points`: the queen's six stand at x = -10, -6, -2, 2, 6 and 10, with
        // a dip halfway between neighbours, the first at -8.
        for (int i = 0; i <= points; ++i) {
            const double x = -10 + 20.0 * i / points;
            // The queen's tips alternate between two heights. The king's all stay at the lower
            // one, top + 6, where the foot of his cross begins.
            crown.lineTo(x, i % 2 || type == 6 ? top + 6 : top + 2);
            if (i < points) crown.lineTo(x + 10.0 / points, neck - 17);
        }
        crown.lineTo(10, neck - 15);
        crown.closeSubpath();
        p.setBrush(QColor(240, 196, 70));
        p.drawPath(crown);
        if (type == 6) {
            p.setPen(QPen(QColor(200, 150, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
            // The cross rises 4 above the top, so a king is drawn slightly taller than h.
            p.drawLine(QPointF(0, top + 6), QPointF(0, top - 4));
            p.drawLine(QPointF(-3.5, top - 1), QPointF(3.5, top - 1));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 60, 80));
            p.drawEllipse(QPointF(0, neck - 18), 2, 2);
        }
        face = QPointF(1, neck - 8);
        break;
    }
    default:
        break;
    }
    // 3. The face.
    for (double dx : {-3.8, 3.8}) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(face + QPointF(dx, 0), 2.8, 3.1);
        p.setBrush(QColor(20, 20, 30));
        // The pupils sit 1.1 to the right of the centre of each eye, which turns the look of every
        // man to the right.
        p.drawEllipse(face + QPointF(dx + 1.1, 0.4), 1.5, 1.7);
    }
    p.setPen(QPen(white ? QColor(170, 70, 60) : QColor(250, 170, 160), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock; 200 to
    // 340 degrees is the lower part of the ellipse, a smile.
    p.drawArc(QRectF(face.x() - 4, face.y() + 2.5, 8, 5), 200 * 16, 140 * 16);
    p.restore();
}

} // namespace

void drawBird(QPainter& p, QPointF at, double s, const QColor& body, const QColor& breast, bool facingLeft) {
    p.save();
    p.translate(at);
    // The shapes below are given for a bird facing right; a negative x scale mirrors them all. Pen
    // widths are scaled too.
    p.scale(facingLeft ? -s : s, s);
    p.setPen(QPen(QColor(30, 30, 40), 0.8));
    // The tail comes before the body, which then covers its root.
    QPainterPath tail;
    tail.moveTo(-8, 2);
    tail.lineTo(-20, 8);
    tail.lineTo(-18, 2);
    tail.closeSubpath();
    p.setBrush(body.darker(120));
    p.drawPath(tail);
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), 11, 9);
    p.setBrush(breast);
    p.drawEllipse(QPointF(4, 3), 6, 5);
    p.setBrush(body);
    p.drawEllipse(QPointF(8, -6), 6.5, 6);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(10, -7), 2.2, 2.2);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(10.6, -7), 1.2, 1.2);
    p.setBrush(QColor(240, 170, 40));
    QPolygonF beak;
    beak << QPointF(14, -7) << QPointF(19, -5.5) << QPointF(14, -4);
    p.drawPolygon(beak);
    p.setPen(QPen(QColor(200, 120, 40), 1));
    // The feet end 12 below the centre of the body, so a bird meant to stand on something needs
    // `at` 12 * s above it.
    p.drawLine(QPointF(-2, 8), QPointF(-3, 12));
    p.drawLine(QPointF(3, 8), QPointF(3, 12));
    p.setPen(QPen(body.darker(140), 1));
    p.drawArc(QRectF(-7, -4, 12, 10), 200 * 16, 120 * 16);
    p.restore();
}

void drawTeacher(QPainter& p) {
    MascotPose pose;
    pose.pointer = true;
    pose.pointerAngle = -62;
    pose.wingRight = 10;
    pose.headTurn = -6;
    pose.lookX = -0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 30, 14, 70));
    // The shadow shares its point with the mascot and must be drawn before it; move both together.
    p.drawEllipse(QPointF(433, 254), 22, 4);
    drawMascot(p, QPointF(433, 254), 0.98, pose);
}

void drawDonkey(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A toy donkey sitting on a stool in the corner, his long ears up.
    woodRect(p, QRectF(510, 246, 38, 7), kWoodLight, 2);
    p.setPen(QPen(kWoodDark, 3));
    // The outer legs spread by 2, and the middle one ends 3 higher, as if further back.
    p.drawLine(QPointF(514, 253), QPointF(512, 271));
    p.drawLine(QPointF(544, 253), QPointF(546, 271));
    p.drawLine(QPointF(529, 253), QPointF(529, 268));
    const QColor coat(128, 112, 100), coatDark(86, 72, 64), muzzle(214, 204, 190);
    p.setPen(QPen(coatDark.darker(120), 1));
    p.setBrush(coat);
    // Reaches down to 248, past the top of the seat at 246, so he sits on the stool instead of
    // floating above it.
    p.drawEllipse(QPointF(529, 233), 14, 15);        // body
    p.drawRoundedRect(QRectF(516, 240, 8, 9), 3, 3); // legs tucked in front
    p.drawRoundedRect(QRectF(534, 240, 8, 9), 3, 3);
    p.setBrush(coatDark);
    p.drawRoundedRect(QRectF(516, 246, 8, 3), 1, 1); // hooves
    p.drawRoundedRect(QRectF(534, 246, 8, 3), 1, 1);
    // Both ears come from one drawing: `dir` picks the side and tilts the ear outwards by 18
    // degrees. The head, painted afterwards, covers their roots.
    for (double dir : {-1.0, 1.0}) {
        p.save();
        p.translate(529 + dir * 7, 194);
        p.rotate(dir * 18);
        p.setBrush(coat);
        p.drawEllipse(QPointF(0, -8), 5, 11);
        p.setBrush(QColor(226, 186, 176));
        p.drawEllipse(QPointF(0, -7), 2.4, 7);
        p.setBrush(coatDark);
        p.drawEllipse(QPointF(0, -17), 3, 2.4);
        p.restore();
    }
    p.setBrush(coat);
    p.drawEllipse(QPointF(529, 203), 10, 10); // head
    p.setBrush(muzzle);
    p.drawRoundedRect(QRectF(520, 207, 18, 13), 6, 6); // long pale muzzle
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 56, 50));
    p.drawEllipse(QPointF(525, 215), 1.5, 1.2);
    p.drawEllipse(QPointF(533, 215), 1.5, 1.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(524.5, 200), 2.6, 2.8);
    p.drawEllipse(QPointF(533.5, 200), 2.6, 2.8);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(525, 200.5), 1.4, 1.6);
    p.drawEllipse(QPointF(534, 200.5), 1.4, 1.6);
    // Painted last so that the tufts, from y = 192 to 208.5, lie on top of the head.
    p.setBrush(coatDark.darker(120)); // the mane down his neck
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(529, 192 + i * 5.5), 3, 3.2);
    p.restore();
}

void drawPupils(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // The bench, and six chessmen sitting on it looking at the teacher.
    for (double x : {42.0, 222.0})
        woodRect(p, QRectF(x, 270, 8, 24), kWoodDark, 1);
    // Drawn after its legs, whose tops at 270 it covers by 2.
    woodRect(p, QRectF(34, 262, 202, 10), kWoodLight, 3);
    // Seating order from left to right; `heights` goes with it index for index, so the pawn is 44
    // high and the king 68. Places are 33 apart for bases 32 wide, which leaves 1 between
    // neighbours and fills the bench from 36 to 233. Even places are white, odd ones black.
    const int types[6] = {1, 4, 2, 3, 5, 6};
    const double heights[6] = {44, 52, 58, 62, 66, 68};
    for (int i = 0; i < 6; ++i)
        cartoonChessman(p, types[i], i % 2 == 0, QPointF(52 + 33 * i, 264), heights[i]);
}

} // namespace classroom
