/*
 * Draws the window icons with vector shapes and writes each as res/<id>.png. A single table in
 * drawings() ties an id to its drawing; windowIcon looks an id up there and paints it at the size
 * asked for, and writeWindowIcons goes through the whole table. The drawings share a few helpers,
 * such as man for chess glyphs and monitor for screens. They set their own pens and brushes and
 * depend on painting order, as later shapes cover earlier ones.
 */
#include "windowicons.h"

#include "aboutart.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>

namespace {

// Every icon is drawn on a 32 x 32 grid and scaled.
using Drawing = std::function<void(QPainter&)>;

const QColor kInk(34, 38, 48), kNavy(28, 56, 104), kNavyLight(70, 120, 190), kPaper(252, 248, 236),
    kWoodLight(196, 140, 86), kWoodDark(122, 78, 40), kPanelBlue(80, 80, 255);

void man(QPainter& p, QChar c, const QRectF& box, QColor fill, QColor outline) {
    // glyphPath fits the figure into the box and stands it on the bottom edge, so callers line men
    // up by giving their boxes the same bottom.
    const QPainterPath path = glyphPath(c, box);
    p.setPen(QPen(outline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// A sheet of the score, its corner turned, with a knight in front.
void scoreSheet(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(5, 2.5);
    sheet.lineTo(20, 2.5);
    sheet.lineTo(25, 7.5);
    sheet.lineTo(25, 29.5);
    sheet.lineTo(5, 29.5);
    sheet.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The faint shadow is the sheet itself moved by one unit, and it must come before the paper.
    p.drawPath(sheet.translated(1, 1));
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    QPainterPath corner;
    // The turned corner is the mirror image of the piece cut off the sheet, folded along the line
    // from (20, 2.5) to (25, 7.5).
    corner.moveTo(20, 2.5);
    corner.lineTo(20, 7.5);
    corner.lineTo(25, 7.5);
    corner.closeSubpath();
    p.setBrush(QColor(222, 214, 192));
    p.drawPath(corner);
    // Numbered lines of moves.
    for (int i = 0; i < 6; ++i) {
        // The six rows run from y = 10 to 26. Each has a short dash for the number and a longer
        // one for a move, of alternating length.
        const double y = 10 + i * 3.2;
        p.setPen(QPen(kNavyLight, 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.5, y), QPointF(9, y));
        p.setPen(QPen(QColor(90, 90, 96), 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, y), QPointF(i % 2 ? 15 : 16.5, y));
        // The last two rows have no second move.
        if (i < 4) p.drawLine(QPointF(18, y), QPointF(i % 2 ? 22.5 : 21.5, y));
    }
    // Drawn last, the knight hides the ends of the lower rows.
    man(p, QChar(0x265E), QRectF(15, 13, 15, 17), Qt::white, kInk);
}

// A tray with the men taken, a black pawn beside a white knight.
void capturedPieces(QPainter& p) {
    QLinearGradient wood(0, 21, 0, 29);
    wood.setColorAt(0, kWoodLight);
    wood.setColorAt(1, kWoodDark);
    p.setPen(QPen(kWoodDark.darker(140), 1));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(1.5, 22, 29, 7), 2, 2);
    // Both men's boxes end at y = 23, one unit below the tray's top edge, so they stand on it. The
    // boxes overlap between 12 and 15.5, and the knight, drawn second, comes out in front.
    man(p, QChar(0x265F), QRectF(2.5, 8, 13, 15), QColor(40, 40, 44), QColor(10, 10, 12));
    man(p, QChar(0x265E), QRectF(12, 3, 18, 20), Qt::white, kInk);
}

void clockFace(QPainter& p) {
    QRadialGradient face(QPointF(13, 12), 16);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(226, 230, 238));
    p.setPen(QPen(kNavy, 2.4));
    p.setBrush(face);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    for (int h = 0; h < 12; ++h) {
        // Angles run clockwise from the top, hence sine for x and minus cosine for y. Every third
        // mark starts further in, at 9 instead of 10.5, and is thicker: the one for h = 3 runs
        // from (25, 16) to (27.8, 16).
        const double a = h * M_PI / 6, in = h % 3 ? 10.5 : 9, out = 11.8;
        p.setPen(QPen(kInk, h % 3 ? 0.9 : 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16 + in * std::sin(a), 16 - in * std::cos(a)),
                   QPointF(16 + out * std::sin(a), 16 - out * std::cos(a)));
    }
    // turns is the part of a full circle from the top: 10.0 / 60 points the hand 60 degrees
    // clockwise.
    const auto hand = [&](double turns, double length, double width, QColor colour) {
        const double a = turns * 2 * M_PI;
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(16 + length * std::sin(a), 16 - length * std::cos(a)));
    };
    hand(10.2 / 12, 6.5, 2.2, kInk); // ten past ten
    hand(10.0 / 60, 9.5, 1.5, kInk);
    hand(40.0 / 60, 10, 0.8, QColor(200, 50, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The cap goes on last to cover the spot where the three hands meet.
    p.drawEllipse(QPointF(16, 16), 1.4, 1.4);
}

// A digit of seven segments in a cell w wide, 2w tall.
void segments(QPainter& p, int digit, QPointF at, double w) {
    // Bit s of an entry lights bars[s], so the order of the bars below must stay in step with this
    // table. The digit is used as the index and has to be from 0 to 9.
    static const int lit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // For w = 5 the cell is 10 high and the bars 1.3 thick. The upright bars are 5 - 1.3 = 3.7
    // long, which leaves room for the level ones.
    const double h = 2 * w, t = w * 0.26;
    const QRectF bars[7] = {{at.x() + t / 2, at.y(), w - t, t},
                            {at.x() + w - t, at.y() + t / 2, t, h / 2 - t},
                            {at.x() + w - t, at.y() + h / 2 + t / 2, t, h / 2 - t},
                            {at.x() + t / 2, at.y() + h - t, w - t, t},
                            {at.x(), at.y() + h / 2 + t / 2, t, h / 2 - t},
                            {at.x(), at.y() + t / 2, t, h / 2 - t},
                            {at.x() + t / 2, at.y() + h / 2 - t / 2, w - t, t}};
    for (int s = 0; s < 7; ++s) {
        // Unlit bars are still drawn, as a faint white, like those of a real display. The pen is
        // left to the caller, who has to switch it off first.
        p.setBrush(lit[digit] & (1 << s) ? QColor(Qt::white) : QColor(255, 255, 255, 40));
        p.drawRoundedRect(bars[s], t / 2, t / 2);
    }
}

void digitalClock(QPainter& p) {
    QLinearGradient panel(0, 7, 0, 25);
    panel.setColorAt(0, kPanelBlue.lighter(120));
    panel.setColorAt(1, kPanelBlue.darker(140));
    p.setPen(QPen(kNavy.darker(130), 1.2));
    p.setBrush(panel);
    p.drawRoundedRect(QRectF(1, 7, 30, 18), 3, 3);
    p.setPen(Qt::NoPen);
    const int digits[4] = {1, 2, 0, 5};
    // Each digit is 5 wide, so the pairs end at 14.2 and 28.8. That leaves equal margins of 3.2 at
    // the sides and a gap centred on x = 16 for the colon.
    const double x[4] = {3.2, 9.2, 17.8, 23.8};
    for (int i = 0; i < 4; ++i) segments(p, digits[i], QPointF(x[i], 10), 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 13.5), 0.9, 0.9);
    p.drawEllipse(QPointF(16, 18.5), 0.9, 0.9);
}

// A screen with a board on it, on its foot.
void monitor(QPainter& p, const QRectF& screen, bool knight) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(60, 64, 74));
    const QPointF foot(screen.center().x(), screen.bottom() + 1);
    // The stand is measured in shares of the screen, so the same code serves the single large
    // monitor and the two small ones. It is drawn before the case.
    p.drawRect(QRectF(foot.x() - screen.width() * 0.08, foot.y(), screen.width() * 0.16, screen.height() * 0.18));
    p.drawRoundedRect(QRectF(foot.x() - screen.width() * 0.3, foot.y() + screen.height() * 0.16,
                             screen.width() * 0.6, screen.height() * 0.12),
                      1, 1);
    p.setBrush(QColor(48, 52, 60));
    // The case reaches 1.4 units beyond the screen on each side, and callers must leave room for
    // it.
    p.drawRoundedRect(screen.adjusted(-1.4, -1.4, 1.4, 1.4), 1.5, 1.5);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, kNavyLight);
    glass.setColorAt(1, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRect(screen);
    if (knight) {
        man(p, QChar(0x265E), screen.adjusted(screen.width() * 0.2, screen.height() * 0.1, -screen.width() * 0.2, -1),
            Qt::white, kInk);
        return;
    }
    // The board takes 80% of the screen's height: a screen 9.5 high gets squares of 1.9, with 0.95
    // left above and below.
    const double s = screen.height() / 4 * 0.8;
    const QPointF o(screen.center().x() - 2 * s, screen.center().y() - 2 * s);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            p.fillRect(QRectF(o.x() + x * s, o.y() + y * s, s, s),
                       (x + y) % 2 ? QColor(181, 136, 99) : QColor(240, 217, 181));
}

void computer(QPainter& p) {
    monitor(p, QRectF(5, 4, 22, 16), true);
}

void network(QPainter& p) {
    // The cable between the two machines, behind them.
    QPainterPath cable;
    // The cable's ends are at x = 9 and x = 23, the centre lines of the two screens drawn after
    // it. Moving a screen means moving its end of the cable as well.
    cable.moveTo(9, 24);
    cable.cubicTo(9, 30, 23, 30, 23, 16);
    p.setPen(QPen(QColor(236, 178, 46), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    monitor(p, QRectF(2.5, 12.5, 13, 9.5), false);
    monitor(p, QRectF(16.5, 2.5, 13, 9.5), false);
}

void human(QPainter& p) {
    QLinearGradient cloth(0, 17, 0, 30);
    cloth.setColorAt(0, kNavyLight);
    cloth.setColorAt(1, kNavy);
    QPainterPath body;
    body.moveTo(4.5, 30);
    // The two curves mirror each other about x = 16, which is also the centre of the head.
    body.cubicTo(4.5, 21, 9, 18, 16, 18);
    body.cubicTo(23, 18, 27.5, 21, 27.5, 30);
    body.closeSubpath();
    p.setPen(QPen(kNavy.darker(150), 1));
    p.setBrush(cloth);
    p.drawPath(body);
    QRadialGradient skin(QPointF(14, 8), 8);
    skin.setColorAt(0, QColor(255, 226, 196));
    skin.setColorAt(1, QColor(222, 170, 128));
    p.setPen(QPen(QColor(150, 100, 70), 1));
    p.setBrush(skin);
    p.drawEllipse(QPointF(16, 10), 6, 6.5);
}

const std::map<int, Drawing>& drawings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An icon added here is found by windowIcon and written to disk with no other change.
    static const std::map<int, Drawing> all = {{120, capturedPieces}, {122, clockFace}, {152, digitalClock},
                                               {155, scoreSheet},     {159, network},   {164, human},
                                               {165, computer}};
    return all;
}

} // namespace

QImage windowIcon(int id, int size) {
    const auto it = drawings().find(id);
    // An unknown id gives a null image, which the caller can test with isNull.
    if (it == drawings().end()) return {};
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    it->second(p);
    // Painting is finished before the picture is converted to plain, not premultiplied, ARGB.
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

bool writeWindowIcons(const QString& shareFolder) {
    QDir(shareFolder).mkpath(QStringLiteral("res"));
    bool ok = true;
    for (const auto& [id, draw] : drawings())
        ok = windowIcon(id, 64).save(shareFolder + QStringLiteral("/res/%1.png").arg(id)) && ok;
    return ok;
}
