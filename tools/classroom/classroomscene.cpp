/*
 * Paints a 640x480 classroom at fixed pixel positions and can light one of its objects. scene()
 * makes the whole picture: it paints the room straight onto the image, then gives each object a
 * transparent layer of its own, so that art::litLayer gets the chosen one without its
 * surroundings. Depth comes from paint order alone, which is why the desks go down between the
 * objects behind them and those lying on or before them. The helpers change the painter's pen and
 * brush and don't put them back, so a caller has to set its own again afterwards.
 */
#include "tools/classroom/classroomscene.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <vector>

#include "tools/classroom/artkit.h"
#include "tools/classroom/classroomfigures.h"

namespace classroom {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kFloor = 250; // where the back wall meets the floor

const QColor kSlate(42, 76, 62), kInk(46, 30, 18);
using art::kWood;
using art::kWoodDark;
using art::kWoodLight;
using art::woodRect;

// ---- the room ------------------------------------------------------------

void wall(QPainter& p) {
    QLinearGradient g(0, 0, 0, kFloor);
    g.setColorAt(0, QColor(236, 222, 188));
    g.setColorAt(1, QColor(222, 200, 158));
    p.fillRect(QRectF(0, 0, 640, kFloor), g);
    // Light from the window warms the wall near it.
    QRadialGradient sun(QPointF(160, 90), 330);
    // Both stops have the same colour and differ only in alpha, so the glow fades out at radius
    // 330 without leaving an edge.
    sun.setColorAt(0, QColor(255, 246, 210, 120));
    sun.setColorAt(1, QColor(255, 246, 210, 0));
    p.fillRect(QRectF(0, 0, 640, kFloor), sun);
    // Wainscot under the boards and along the wall.
    const QRectF wainscot(0, 222, 640, kFloor - 222);
    woodRect(p, wainscot, kWood, 0);
    p.setPen(QPen(kWoodDark, 1));
    for (int x = 20; x < 640; x += 64)
        p.drawRect(QRectF(x, 227, 52, 18));
    p.setPen(QPen(kWoodLight, 2));
    p.drawLine(QPointF(0, 223), QPointF(640, 223));
}

void floorBoards(QPainter& p) {
    QLinearGradient g(0, kFloor, 0, 480);
    g.setColorAt(0, QColor(170, 122, 78));
    g.setColorAt(1, QColor(130, 88, 52));
    p.fillRect(QRectF(0, kFloor, 640, 480 - kFloor), g);
    // Planks running toward the back wall.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(104, 68, 40, 150), 1.2));
    const QPointF vanish(320, -420);
    // The planks start far outside the picture because they slant inward: a line that meets the
    // wall at x 0 leaves the bottom edge near x -110.
    for (int x = -900; x <= 1540; x += 70) {
        const QPointF bottom(x, 480);
        // t is the share of the way to the vanishing point at which a line reaches the wall: (250
        // - 480) / (-420 - 480) = 0.256. Planks 70 apart at the bottom are therefore about 52
        // apart at the wall, which gives the depth.
        const double t = (kFloor - bottom.y()) / (vanish.y() - bottom.y());
        p.drawLine(bottom, bottom + (vanish - bottom) * t);
    }
    for (int y : {272, 300, 336, 382, 440})
        p.drawLine(QPointF(0, y), QPointF(640, y));
    // This line is 3 wide and centred on kFloor + 1, so it also covers the last half pixel of the
    // wall, which has to be painted before it.
    p.setPen(QPen(QColor(60, 36, 20, 120), 3));
    p.drawLine(QPointF(0, kFloor + 1), QPointF(640, kFloor + 1));
}

void clock(QPainter& p, QPointF c, double r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kWoodDark, 3));
    p.setBrush(QColor(252, 250, 242));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(kInk, 1.4));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (r - 5),
                   c + QPointF(std::cos(a), std::sin(a)) * (r - 2));
    }
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    // -kPi / 2 points at twelve, and the offsets are radians, clockwise when positive because y
    // grows downward. 0.5 is about 29 degrees, so the hour hand stands just before one; the -1.4
    // below is about 80 degrees back from twelve, near 47 minutes.
    p.drawLine(c, c + QPointF(std::cos(-kPi / 2 + 0.5), std::sin(-kPi / 2 + 0.5)) * (r * 0.5));
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(std::cos(-kPi / 2 - 1.4), std::sin(-kPi / 2 - 1.4)) * (r * 0.78));
    p.setBrush(QColor(190, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 2, 2);
}

// A framed picture of a knight over a board on the wall above the boards.
void poster(QPainter& p, const QRectF& r) {
    woodRect(p, r, kWoodDark, 1);
    const QRectF in = r.adjusted(5, 5, -5, -5);
    QLinearGradient g(in.topLeft(), in.bottomLeft());
    g.setColorAt(0, QColor(180, 210, 230));
    g.setColorAt(1, QColor(236, 226, 200));
    p.fillRect(in, g);
    // The two rows of squares are s / 1.6 high each, together 1.25 s, the same amount that is
    // taken off the height of the knight's box below. For the 72 high frame in drawRoom(), s is
    // 15.5 and the rows take 19.4. The box then ends 1 pixel below their top edge, so no gap opens
    // between knight and board.
    const double s = in.height() / 4;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 2; ++j)
            p.fillRect(QRectF(in.left() + i * in.width() / 8, in.bottom() - (j + 1) * s / 1.6, in.width() / 8,
                              s / 1.6),
                       (i + j) % 2 ? QColor(120, 84, 52) : QColor(232, 210, 170));
    art::drawChessman(p, 2, false,
                      QRectF(in.center().x() - 16, in.top() + 3, 32, in.height() - s * 1.25 - 2));
}

void iconShelf(QPainter& p) {
    const QRectF r(4, 434, 108, 44);
    art::softShadow(p, r, 5, 5, 90);
    woodRect(p, r, kWoodDark, 5);
    p.setPen(QPen(kWoodLight, 1));
    p.drawLine(QPointF(8, 437), QPointF(108, 437));
}

void pupilDesk(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // Legs first, then the top and its front edge.
    for (double x : {134.0, 326.0}) {
        woodRect(p, QRectF(x, 380, 10, 72), kWoodDark, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 20, 10, 70));
        p.drawEllipse(QPointF(x + 5, 452), 12, 3);
    }
    QPolygonF top;
    // The top narrows toward the back, 206 wide at y 318 and 234 at y 366. The front board below
    // repeats the lower corners, x 116 to 350, so change them together or a step shows at the
    // edge.
    top << QPointF(130, 318) << QPointF(336, 318) << QPointF(350, 366) << QPointF(116, 366);
    QLinearGradient g(0, 318, 0, 366);
    g.setColorAt(0, kWoodLight.lighter(108));
    g.setColorAt(1, kWood.lighter(110));
    p.setPen(QPen(kWoodDark, 1.4));
    p.setBrush(g);
    p.drawPolygon(top);
    woodRect(p, QRectF(116, 366, 234, 16), kWood, 2);
}

void teacherDesk(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF top;
    // The right side is the picture's own edge, so the desk seems to run on beyond it. The lower
    // left corner, x 384, is also where the front panel starts.
    top << QPointF(402, 362) << QPointF(640, 362) << QPointF(640, 430) << QPointF(384, 430);
    QLinearGradient g(0, 362, 0, 430);
    g.setColorAt(0, QColor(128, 78, 42));
    g.setColorAt(1, QColor(150, 96, 56));
    p.setPen(QPen(kWoodDark, 1.4));
    p.setBrush(g);
    p.drawPolygon(top);
    woodRect(p, QRectF(384, 430, 256, 50), kWoodDark.lighter(115), 0);
    woodRect(p, QRectF(404, 440, 100, 26), kWood, 2);
    p.setBrush(QColor(230, 190, 90));
    p.drawEllipse(QPointF(454, 453), 3.5, 3.5);
    // An apple and a pencil for the teacher.
    QRadialGradient apple(QPointF(596, 388), 12);
    apple.setColorAt(0, QColor(250, 90, 70));
    apple.setColorAt(1, QColor(170, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(apple);
    p.drawEllipse(QPointF(600, 392), 11, 10);
    p.setPen(QPen(QColor(90, 60, 30), 1.6));
    p.drawLine(QPointF(600, 383), QPointF(602, 377));
    p.setBrush(QColor(70, 150, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(606, 379), 4, 2);
    p.setPen(QPen(QColor(240, 200, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(548, 416), QPointF(590, 408));
    p.setPen(QPen(QColor(60, 50, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(588, 408.4), QPointF(592, 407.6));
}

// ---- the objects -----------------------------------------------------------

void windowAndBirds(QPainter& p) {
    // Painted from far to near: view, branch, birds, frame and bars, blind, sill, pot. The bars
    // come after the birds so that they pass in front of them, and the sill after the frame so
    // that it covers its lower edge.
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF glass(14, 22, 296, 146);
    // The view: sky, a cloud, hills, a tree.
    QLinearGradient sky(glass.topLeft(), glass.bottomLeft());
    sky.setColorAt(0, QColor(104, 170, 232));
    sky.setColorAt(1, QColor(196, 228, 248));
    p.fillRect(glass, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (QPointF c : {QPointF(220, 52), QPointF(238, 46), QPointF(256, 54), QPointF(80, 70), QPointF(96, 66)})
        p.drawEllipse(c, 16, 10);
    p.setBrush(QColor(255, 236, 150));
    p.drawEllipse(QPointF(282, 44), 13, 13);
    QPainterPath hills;
    hills.moveTo(glass.left(), 150);
    hills.cubicTo(70, 118, 140, 140, 190, 126);
    hills.cubicTo(240, 112, 280, 132, glass.right(), 124);
    hills.lineTo(glass.right(), glass.bottom());
    hills.lineTo(glass.left(), glass.bottom());
    hills.closeSubpath();
    p.setBrush(QColor(120, 180, 96));
    p.drawPath(hills);
    p.setBrush(QColor(96, 156, 80));
    p.drawEllipse(QPointF(60, 160), 70, 18);
    // A branch reaching in from the left, with leaves; the birds sit on it.
    p.setPen(QPen(QColor(100, 70, 40), 5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath branch;
    branch.moveTo(glass.left(), 96);
    branch.cubicTo(70, 92, 120, 110, 190, 104);
    p.drawPath(branch);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 140, 60));
    for (QPointF c :
         {QPointF(34, 88), QPointF(58, 102), QPointF(92, 94), QPointF(128, 112), QPointF(176, 98)}) {
        // Each leaf is drawn about its own origin and turned by its x taken as degrees, 34 for the
        // first and 176 for the last, so no two lie alike. save and restore keep one leaf's shift
        // and turn from adding to the next.
        p.save();
        p.translate(c);
        p.rotate(c.x());
        p.drawEllipse(QPointF(0, 0), 9, 4.5);
        p.restore();
    }
    drawBird(p, QPointF(104, 93), 1.25, QColor(90, 130, 200), QColor(250, 220, 80), false);
    drawBird(p, QPointF(160, 96), 1.15, QColor(130, 100, 80), QColor(230, 100, 60), true);
    // The window frame, its cross bars, the rolled blind and the sill.
    p.setPen(QPen(QColor(240, 236, 226), 1));
    p.setBrush(QColor(250, 246, 238));
    // The glass lies inside both rectangles, so odd-even filling leaves it open and paints only
    // the border between them. Both rectangles run the same way round; winding fill would paint
    // over the whole view.
    QPainterPath frame;
    frame.addRect(QRectF(4, 10, 316, 166));
    frame.addRect(glass);
    frame.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(170, 160, 150), 1));
    p.drawPath(frame);
    p.fillRect(QRectF(158, 22, 8, 146), QColor(248, 244, 236));
    p.fillRect(QRectF(14, 92, 296, 7), QColor(248, 244, 236));
    p.setPen(QPen(QColor(180, 170, 160), 1));
    p.drawLine(QPointF(158, 22), QPointF(158, 168));
    p.drawLine(QPointF(14, 99), QPointF(310, 99));
    QLinearGradient blind(0, 4, 0, 22);
    blind.setColorAt(0, QColor(200, 80, 60));
    blind.setColorAt(0.5, QColor(236, 120, 90));
    blind.setColorAt(1, QColor(170, 60, 46));
    p.setPen(QPen(QColor(120, 40, 30), 1));
    p.setBrush(blind);
    p.drawRoundedRect(QRectF(2, 4, 320, 18), 8, 8);
    p.setPen(QPen(QColor(230, 220, 200), 1.4));
    p.drawLine(QPointF(300, 22), QPointF(300, 70));
    p.setBrush(QColor(236, 200, 120));
    p.drawEllipse(QPointF(300, 73), 3, 4);
    QLinearGradient sill(0, 170, 0, 185);
    sill.setColorAt(0, QColor(252, 250, 244));
    sill.setColorAt(1, QColor(200, 194, 182));
    p.setPen(QPen(QColor(160, 150, 140), 1));
    p.setBrush(sill);
    p.drawRoundedRect(QRectF(0, 170, 323, 14), 3, 3);
    // A little pot of flowers on the sill.
    p.setBrush(QColor(190, 100, 60));
    // The pot's base, 152 + 18 = 170, is the top of the sill, so the two have to move together.
    p.drawRoundedRect(QRectF(262, 152, 22, 18), 3, 3);
    p.setPen(QPen(QColor(70, 140, 60), 2));
    p.drawLine(QPointF(273, 152), QPointF(268, 138));
    p.drawLine(QPointF(273, 152), QPointF(279, 136));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 90, 120));
    p.drawEllipse(QPointF(268, 136), 5, 5);
    p.setBrush(QColor(250, 210, 70));
    p.drawEllipse(QPointF(279, 134), 5, 5);
}

// Paints an empty board with a wooden frame 6 wide. The slate fill is opaque, so the callers chalk
// their drawings on afterwards.
void blackboard(QPainter& p, const QRectF& r) {
    art::softShadow(p, r, 2, 4, 80);
    woodRect(p, r, kWood, 2);
    const QRectF slate = r.adjusted(6, 6, -6, -6);
    QLinearGradient g(slate.topLeft(), slate.bottomRight());
    g.setColorAt(0, kSlate.lighter(115));
    g.setColorAt(1, kSlate.darker(115));
    p.fillRect(slate, g);
    // Traces of earlier wiping.
    p.setPen(QPen(QColor(255, 255, 255, 18), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(slate.topLeft() + QPointF(14, 20), slate.topRight() + QPointF(-20, 34));
}

void smallBoard(QPainter& p) {
    const QRectF r(341, 100, 89, 118);
    blackboard(p, r);
    // A knight's fork: the knight and its two targets.
    const double s = 17, x0 = 352, y0 = 126;
    // Five lines each way bound a 4 by 4 grid, hence the <=. Counting from 0 at the top left, the
    // square in column i, row j has its centre at (x0 + (i + 0.5) * s, y0 + (j + 0.5) * s), and
    // the figures below are placed by that rule.
    for (int i = 0; i <= 4; ++i) {
        art::chalkLine(p, QPointF(x0, y0 + i * s), QPointF(x0 + 4 * s, y0 + i * s), 1.2);
        art::chalkLine(p, QPointF(x0 + i * s, y0), QPointF(x0 + i * s, y0 + 4 * s), 1.2);
    }
    QPainterPath knight = art::glyphPath(QChar(0x2658), QRectF(x0 + s + 1, y0 + 2 * s + 2, s - 2, s - 3));
    art::chalkPath(p, knight, 1.2);
    // The knight stands in column 1, row 2, and the lines lead to column 0, row 0 and column 3,
    // row 1. That is one across and two up, then two across and one up, both true knight's moves;
    // a target put elsewhere has to keep to that.
    art::chalkLine(p, QPointF(x0 + 1.5 * s, y0 + 2.5 * s), QPointF(x0 + 0.5 * s, y0 + 0.6 * s), 1.6);
    art::chalkLine(p, QPointF(x0 + 1.5 * s, y0 + 2.5 * s), QPointF(x0 + 3.4 * s, y0 + 1.5 * s), 1.6);
    QPainterPath targets;
    targets.addEllipse(QPointF(x0 + 0.5 * s, y0 + 0.5 * s), 6, 6);
    targets.addEllipse(QPointF(x0 + 3.5 * s, y0 + 1.5 * s), 6, 6);
    art::chalkPath(p, targets, 1.6);
    // The tray with a stick of chalk.
    woodRect(p, QRectF(339, 213, 93, 6), kWoodDark, 1);
    p.fillRect(QRectF(398, 210, 16, 3), QColor(246, 246, 240));
}

void bigBoard(QPainter& p) {
    const QRectF r(433, 92, 203, 116);
    blackboard(p, r);
    // A mating net in a corner: the king, the queen and the squares he cannot reach.
    const double s = 19, x0 = 446, y0 = 104;
    for (int i = 0; i <= 4; ++i) {
        art::chalkLine(p, QPointF(x0, y0 + i * s), QPointF(x0 + 4 * s, y0 + i * s), 1.2);
        art::chalkLine(p, QPointF(x0 + i * s, y0), QPointF(x0 + i * s, y0 + 4 * s), 1.2);
    }
    art::chalkPath(p, art::glyphPath(QChar(0x2654), QRectF(x0 + 2, y0 + 2, s - 4, s - 4)), 1.1);
    art::chalkPath(p, art::glyphPath(QChar(0x2655), QRectF(x0 + s + 2, y0 + s + 2, s - 4, s - 4)), 1.1);
    art::chalkPath(p, art::glyphPath(QChar(0x2654), QRectF(x0 + 2 * s + 2, y0 + 3 * s + 2, s - 4, s - 4)),
                   1.1);
    // The crosses mark column 1, row 0 and column 0, row 1, the corner king's neighbours on either
    // side of the queen. She covers the first along her column and the second along her row.
    for (QPointF c : {QPointF(x0 + 1.5 * s, y0 + 0.5 * s), QPointF(x0 + 0.5 * s, y0 + 1.5 * s)}) {
        art::chalkLine(p, c + QPointF(-5, -5), c + QPointF(5, 5), 1.6);
        art::chalkLine(p, c + QPointF(5, -5), c + QPointF(-5, 5), 1.6);
    }
    // A sketch of a queen's lines beside it.
    QPainterPath star;
    const QPointF c(580, 142);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        // moveTo starts a new ray at the centre. Without it the next lineTo would go on from the
        // last tip and draw the rim of an octagon.
        star.moveTo(c);
        star.lineTo(c + QPointF(std::cos(a), std::sin(a)) * 30);
    }
    art::chalkPath(p, star, 1.4);
    art::chalkPath(p, art::glyphPath(QChar(0x2655), QRectF(c.x() - 9, c.y() - 10, 18, 20)), 1.2);
    woodRect(p, QRectF(431, 203, 207, 7), kWoodDark, 1);
    p.fillRect(QRectF(470, 200, 18, 3), QColor(246, 246, 240));
    p.fillRect(QRectF(492, 200, 12, 3), QColor(250, 230, 120));
    woodRect(p, QRectF(600, 197, 24, 7), QColor(90, 110, 150), 2);
}

void chessBox(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // The folded board: a lid of squares above a wooden case with a clasp.
    QPolygonF lid;
    lid << QPointF(160, 308) << QPointF(262, 308) << QPointF(270, 336) << QPointF(150, 336);
    p.setPen(QPen(kWoodDark, 1.2));
    p.setBrush(kWoodLight);
    p.drawPolygon(lid);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j) {
            if ((i + j) % 2 == 0) continue;
            const double y0 = 310 + j * 8.5, y1 = y0 + 8.5;
            // Turns u, a share of the lid's width from 0 to 1, into an x at height y by following
            // the slanted sides. At y 322, halfway down, the sides stand at 155 and 266, so u =
            // 0.5 gives 210.5. The numbers repeat the corners of lid and must change with them.
            auto x = [&](double y, double u) {
                const double l = 160 + (150 - 160) * (y - 308) / 28.0,
                             r = 262 + (270 - 262) * (y - 308) / 28.0;
                return l + (r - l) * u;
            };
            QPolygonF sq;
            sq << QPointF(x(y0, i / 8.0), y0) << QPointF(x(y0, (i + 1) / 8.0), y0)
               << QPointF(x(y1, (i + 1) / 8.0), y1) << QPointF(x(y1, i / 8.0), y1);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(112, 70, 38));
            p.drawPolygon(sq);
        }
    woodRect(p, QRectF(150, 336, 120, 20), kWoodDark.lighter(125), 2);
    p.setPen(QPen(QColor(150, 110, 40), 1));
    p.setBrush(QColor(236, 196, 90));
    p.drawRoundedRect(QRectF(204, 338, 12, 9), 2, 2);
}

void satchel(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor leather(150, 86, 40), leatherDark(104, 56, 24);
    p.setPen(QPen(leatherDark.darker(130), 2.5));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock, so this is
    // the upper half of the ellipse. Its ends, at y 403, lie under the flap, which is painted
    // later.
    p.drawArc(QRectF(208, 388, 44, 30), 0, 180 * 16);
    QLinearGradient g(0, 400, 0, 478);
    g.setColorAt(0, leather.lighter(115));
    g.setColorAt(1, leather.darker(115));
    p.setPen(QPen(leatherDark, 1.4));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(186, 402, 88, 74), 10, 10);
    QPainterPath flap;
    flap.moveTo(186, 412);
    flap.quadTo(186, 400, 198, 400);
    flap.lineTo(262, 400);
    flap.quadTo(274, 400, 274, 412);
    flap.lineTo(274, 442);
    flap.quadTo(230, 452, 186, 442);
    flap.closeSubpath();
    p.setBrush(leather.darker(108));
    p.drawPath(flap);
    for (double x : {206.0, 248.0}) {
        p.setBrush(leatherDark);
        p.drawRect(QRectF(x, 436, 7, 22));
        p.setPen(QPen(QColor(160, 130, 40), 1.2));
        p.setBrush(QColor(230, 196, 90));
        p.drawRect(QRectF(x - 2, 442, 11, 8));
        // The buckle changed the pen. Without this the second strap would get the buckle's outline
        // instead of a leather one.
        p.setPen(QPen(leatherDark, 1.4));
    }
    p.setPen(QPen(QColor(200, 150, 100, 150), 1, Qt::DashLine));
    // With the buckle's brush still set, the stitching's rectangle would be filled and hide most
    // of the flap.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(190, 404, 80, 36), 8, 8);
}

void book(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // An open book: a diagram on the left page, lines of writing on the right.
    QPolygonF cover;
    cover << QPointF(430, 382) << QPointF(522, 382) << QPointF(527, 419) << QPointF(425, 419);
    p.setPen(QPen(QColor(60, 30, 70), 1));
    p.setBrush(QColor(110, 50, 120));
    p.drawPolygon(cover);
    // The pages meet at the spine, x 476, and each gradient has its darker end there: stop 1 on
    // the left page, stop 0 on the right. That makes the paper seem to sink into the fold.
    for (int side = 0; side < 2; ++side) {
        QPolygonF page;
        if (side == 0)
            page << QPointF(433, 379) << QPointF(476, 382) << QPointF(476, 416) << QPointF(429, 415);
        else
            page << QPointF(476, 382) << QPointF(519, 379) << QPointF(523, 415) << QPointF(476, 416);
        QLinearGradient g(side ? 476 : 430, 0, side ? 523 : 476, 0);
        g.setColorAt(side ? 0 : 1, QColor(214, 206, 188));
        g.setColorAt(side ? 1 : 0, QColor(252, 250, 242));
        p.setPen(QPen(QColor(170, 160, 140), 0.8));
        p.setBrush(g);
        p.drawPolygon(page);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if ((i + j) % 2) p.fillRect(QRectF(440 + i * 7, 386 + j * 6.5, 7, 6.5), QColor(120, 100, 80));
    p.setPen(QPen(QColor(90, 80, 70), 1.2));
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(482, 388 + i * 4.6), QPointF(514 - (i % 3) * 4, 388 + i * 4.6));
    p.setPen(QPen(QColor(200, 40, 40), 1.6));
    p.drawLine(QPointF(500, 379), QPointF(502, 392));
}

} // namespace

// wall() and floorBoards() together cover the 640x480 area with opaque colour. The target
// therefore needs no clearing first, and whatever hangs on the wall has to come after them.
void drawRoom(QPainter& p) {
    wall(p);
    floorBoards(p);
    clock(p, QPointF(376, 48), 24);
    poster(p, QRectF(468, 10, 150, 72));
    iconShelf(p);
}

void drawFurniture(QPainter& p) {
    pupilDesk(p);
    teacherDesk(p);
}

void drawObject(QPainter& p, Object object) {
    switch (object) {
    case Birds:
        windowAndBirds(p);
        break;
    case Teacher:
        drawTeacher(p);
        break;
    case Donkey:
        drawDonkey(p);
        break;
    case BigBoard:
        bigBoard(p);
        break;
    case Box:
        chessBox(p);
        break;
    case Satchel:
        satchel(p);
        break;
    case Book:
        book(p);
        break;
    case SmallBoard:
        smallBoard(p);
        break;
    case Pupils:
        drawPupils(p);
        break;
    // kObjects is the count, not an object, so nothing is drawn. With no default in the switch, a
    // compiler can warn when the enum gains an object that has no case here.
    case kObjects:
        break;
    }
}

QImage scene(int lit) {
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawRoom(p);
    // Back to front; the desks stand between the class and what lies on them.
    const int order[] = {Birds, SmallBoard, BigBoard, Teacher, Donkey, Pupils, -1, Box, Book, Satchel};
    // The -1 in order stands for the desks. It is caught before the comparison with lit, so
    // scene(-1) lights nothing. The order is one of depth, not the enum's numbering, and a new
    // object has to be entered in it or it stays out of the scene.
    for (int o : order) {
        if (o < 0) {
            drawFurniture(p);
            continue;
        }
        QImage layer(640, 480, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents; without this, pixels the object doesn't touch could
        // cover the room with rubbish.
        layer.fill(Qt::transparent);
        {
            // The inner block ends this painter before the layer is read. A fresh painter also
            // keeps one object's pen, brush and transform from reaching the next.
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            drawObject(lp, static_cast<Object>(o));
        }
        p.drawImage(0, 0, o == lit ? art::litLayer(layer) : layer);
    }
    return image;
}

} // namespace classroom
