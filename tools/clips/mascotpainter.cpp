/*
 * Draws the bird as vector shapes from a MascotPose, with no state kept between calls. drawMascot
 * sets up a coordinate system with the feet at the origin and y growing downwards, then paints
 * from back to front, so later parts cover earlier ones. The head opens a nested system in which
 * the face and cap are drawn, so they follow its lift and turn; drawEye and wing supply the
 * mirrored parts.
 */
#include "tools/clips/mascotpainter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

const QColor kFeather(34, 36, 48), kFeatherLight(70, 76, 98), kBeak(244, 170, 40), kBeakDark(196, 110, 20),
    kCap(28, 30, 70), kTassel(236, 190, 60), kEyeWhite(250, 250, 246);

// The value of dir is -1 or 1 and mirrors the outline, so the outer edge always bulges away from
// the body.
QPainterPath wing(double dir) {
    // A wing hanging from the shoulder at the origin, pointing down.
    QPainterPath w;
    w.moveTo(0, 0);
    w.cubicTo(dir * 16, 4, dir * 20, 26, dir * 12, 44);
    w.cubicTo(dir * 8, 40, dir * 4, 38, dir * 2, 40);
    w.cubicTo(dir * 2, 30, -dir * 2, 12, 0, 0);
    return w;
}

// Draws one eye and its brow around c. The side is -1 or 1 and only mirrors the brow; gaze and lid
// are shared by both eyes.
void drawEye(QPainter& p, QPointF c, double r, const MascotPose& pose, double side) {
    p.save();
    p.translate(c);
    const double open = std::clamp(pose.eyeOpen, 0.0, 1.0);
    // The squint is a switch at 0.5, not a gradual change. Below 0.12 open the ellipse would be a
    // sliver, so a line stands in for it.
    if (pose.eyeSquint > 0.5 || open < 0.12) {
        // A closed or smiling eye: one dark arc.
        p.setPen(QPen(QColor(20, 20, 24), r * 0.35, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        // Negative y is up, so a squint arches upwards like a smiling eye, while a plain closed
        // lid sags a little.
        const double bend = pose.eyeSquint > 0.5 ? -r * 0.6 : r * 0.25;
        arc.moveTo(-r, 0);
        arc.quadTo(0, bend * 1.6, r, 0);
        p.drawPath(arc);
    } else {
        p.setPen(QPen(QColor(20, 20, 24), r * 0.18));
        p.setBrush(kEyeWhite);
        p.drawEllipse(QPointF(0, 0), r, r * open);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(22, 22, 26));
        const double pr = r * 0.48;
        // The vertical gaze shrinks with the opening, so the pupil stays near the middle of a
        // half-closed eye.
        QPointF pupil(pose.lookX * r * 0.45, pose.lookY * r * 0.4 * open);
        // Keeps the pupil, whose radius does not shrink with the lid, from spilling over the face.
        p.setClipRegion(
            QRegion(QRect(int(-r), int(-r * open), int(2 * r) + 1, int(2 * r * open) + 1), QRegion::Ellipse));
        p.drawEllipse(pupil, pr, pr);
        p.setBrush(Qt::white);
        p.drawEllipse(pupil + QPointF(-pr * 0.35, -pr * 0.35), pr * 0.32, pr * 0.32);
        // The brow lies above the eye and would otherwise be cut away by the clip.
        p.setClipping(false);
    }
    // The brow: inner end down for anger, outer end down for sadness.
    if (std::abs(pose.brow) > 0.05) {
        p.setPen(QPen(QColor(14, 14, 18), r * 0.32, Qt::SolidLine, Qt::RoundCap));
        const double inner = -side * r * 0.9, outer = side * r * 1.0;
        // With brow at 1 the inner end drops to -0.8r and the outer rises to -1.9r, an angry
        // slant; at -1 the two swap. The inner end is the one towards the beak on either side.
        const double yInner = -r * 1.35 + pose.brow * r * 0.55;
        const double yOuter = -r * 1.35 - pose.brow * r * 0.55;
        p.drawLine(QPointF(inner, yInner), QPointF(outer, yOuter));
    }
    p.restore();
}

} // namespace

// Paints the bird standing at feet, in the painter's current coordinates. Later shapes are given
// in unscaled units, with the soles near y = 0 and the head centre about 70 above.
void drawMascot(QPainter& p, QPointF feet, double scale, const MascotPose& pose) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(feet + QPointF(0, -pose.hop * scale));
    p.scale(scale, scale);
    // Leaning and squashing come after the move to the feet, so both pivot there and the soles
    // stay put.
    p.rotate(pose.lean);
    // A squash of 1 gives 0.88 of the height and 1.1 of the width; a negative value stretches him
    // instead.
    const double sy = 1.0 - pose.squash * 0.12, sx = 1.0 + pose.squash * 0.1;
    p.scale(sx, sy);

    // 1. Feet and the tail behind the body.
    p.setPen(QPen(kBeakDark, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (double x : {-9.0, 9.0}) {
        p.drawLine(QPointF(x, -8), QPointF(x, 0));
        p.drawLine(QPointF(x, 0), QPointF(x - 5, 1));
        p.drawLine(QPointF(x, 0), QPointF(x + 5, 1));
    }
    QPainterPath tail;
    tail.moveTo(-6, -14);
    tail.lineTo(-20, -2);
    tail.lineTo(-12, -2);
    tail.lineTo(-4, -10);
    p.setPen(Qt::NoPen);
    p.setBrush(kFeather);
    p.drawPath(tail);

    // 2. The body, with a lighter breast.
    QRadialGradient body(QPointF(-6, -44), 40);
    body.setColorAt(0, kFeatherLight);
    body.setColorAt(1, kFeather);
    p.setBrush(body);
    p.drawEllipse(QPointF(0, -32), 24, 27);
    p.setBrush(QColor(62, 66, 86));
    p.drawEllipse(QPointF(4, -28), 12, 16);

    // 3. The wings, raised from the shoulders.
    for (double dir : {-1.0, 1.0}) {
        p.save();
        p.translate(dir * 19, -48);
        // Positive angles swing either wing outwards and up, 90 being level; negative ones press
        // it in towards the body.
        p.rotate(-dir * (dir < 0 ? pose.wingLeft : pose.wingRight));
        p.setBrush(kFeather.darker(115));
        p.drawPath(wing(dir));
        p.restore();
    }

    // 4. The pointer held in the right wing.
    if (pose.pointer) {
        p.save();
        // Placed in body coordinates, outside the wing's own transform, so it does not follow
        // wingRight; only pointerAngle turns it.
        p.translate(22, -26);
        p.rotate(pose.pointerAngle);
        p.setPen(QPen(QColor(120, 78, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 0), QPointF(42, 0));
        p.setPen(QPen(QColor(240, 236, 220), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 0), QPointF(42, 0));
        p.restore();
    }

    // 5. The bow tie.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 46));
    QPainterPath tie;
    tie.moveTo(0, -55);
    tie.lineTo(-8, -60);
    tie.lineTo(-8, -50);
    tie.closeSubpath();
    tie.moveTo(0, -55);
    tie.lineTo(8, -60);
    tie.lineTo(8, -50);
    tie.closeSubpath();
    p.drawPath(tie);
    p.drawEllipse(QPointF(0, -55), 2.5, 2.5);

    // 6. The head, turned and lifted.
    p.save();
    // A positive headLift raises the head. The tie was painted before, so a sinking head covers
    // it.
    p.translate(0, -70 - pose.headLift);
    p.rotate(pose.headTurn);
    QRadialGradient head(QPointF(-4, -8), 24);
    head.setColorAt(0, kFeatherLight);
    head.setColorAt(1, kFeather);
    p.setBrush(head);
    p.drawEllipse(QPointF(0, 0), 19, 18);
    // The tint goes on before the eyes and beak, which therefore keep their own colours.
    if (pose.anger > 0) {
        QColor red(220, 40, 30, int(170 * std::clamp(pose.anger, 0.0, 1.0)));
        p.setBrush(red);
        p.drawEllipse(QPointF(0, 0), 19, 18);
    }
    if (pose.blush > 0) {
        p.setBrush(QColor(255, 120, 140, int(150 * std::clamp(pose.blush, 0.0, 1.0))));
        p.drawEllipse(QPointF(-12, 6), 4.5, 3);
        p.drawEllipse(QPointF(12, 6), 4.5, 3);
    }
    drawEye(p, QPointF(-7.5, -2), 5.6, pose, -1);
    drawEye(p, QPointF(7.5, -2), 5.6, pose, 1);
    // The beak: upper and lower halves parting as it opens.
    const double open = std::clamp(pose.beakOpen, 0.0, 1.0) * 6;
    QPainterPath upper;
    upper.moveTo(-6, 5);
    upper.quadTo(0, 2, 6, 5);
    upper.quadTo(2, 13, 0, 16);
    upper.quadTo(-2, 13, -6, 5);
    QPainterPath lower;
    lower.moveTo(-4.5, 8 + open * 0.3);
    lower.quadTo(0, 7 + open, 4.5, 8 + open * 0.3);
    lower.quadTo(1.5, 13 + open, 0, 15 + open);
    lower.quadTo(-1.5, 13 + open, -4.5, 8 + open * 0.3);
    // The mouth's inside goes under both halves and is skipped when the beak is practically shut.
    if (open > 0.1) {
        p.setBrush(QColor(120, 30, 30));
        p.drawEllipse(QPointF(0, 9 + open * 0.5), 3.2, 1 + open * 0.5);
    }
    p.setBrush(kBeakDark);
    p.drawPath(lower);
    p.setBrush(kBeak);
    p.drawPath(upper);

    // 7. The mortarboard with its tassel.
    p.save();
    // Still in the head's coordinates, so capTilt adds to headTurn.
    p.translate(0, -15);
    p.rotate(pose.capTilt);
    p.setBrush(kCap);
    p.drawRoundedRect(QRectF(-11, -4, 22, 9), 2, 2);
    QPolygonF board;
    board << QPointF(-24, -5) << QPointF(0, -13) << QPointF(24, -5) << QPointF(0, 3);
    p.setBrush(kCap.lighter(130));
    p.drawPolygon(board);
    p.setPen(QPen(kTassel, 1.6));
    p.drawLine(QPointF(0, -5), QPointF(15, -2));
    p.drawLine(QPointF(15, -2), QPointF(16, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(kTassel);
    p.drawEllipse(QPointF(16, 9), 2.2, 3);
    p.restore();
    p.restore();

    // Gives the caller back its transform, pen, brush and render hints.
    p.restore();
}
