// Draws the game's toolbar pictures, the two programs' icons, the splash picture
// and the About box's pictures.
// Everything is vector drawing and DejaVu Sans chess glyphs, so the pictures
// stay sharp at every size we write (20 and 32 pixel buttons, and twice that
// for dense screens).
#include "aboutart.h"
#include "windowicons.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const QColor kLight(240, 217, 181), kDark(181, 136, 99), kInk(40, 44, 52), kGreen(46, 160, 67), kBlue(52, 120, 200),
    kGold(236, 178, 46), kRed(200, 60, 50);

// Every picture is drawn on a 32 x 32 grid and scaled.
using Drawing = std::function<void(QPainter&)>;

// Draws n x n squares with a light one at the top left, then a frame. The side of a square comes
// from the width alone: 24 units and n = 4 give squares of 6.
void board(QPainter& p, QRectF r, int n = 4) {
    double s = r.width() / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) p.fillRect(QRectF(r.x() + x * s, r.y() + y * s, s, s), (x + y) % 2 ? kDark : kLight);
    p.setPen(QPen(kInk, 1.2));
    // Without clearing the brush, the frame would be filled and paint over the squares.
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// Centres the character's outline on the rectangle. Unlike glyphPath it does not fit it: the
// height of r sets the font's pixel size, cut to a whole number, and the width only helps to find
// the centre. The height must be at least 1 for the font size to be valid.
void glyph(QPainter& p, QRectF r, QChar c, QColor fill, QColor outline) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(static_cast<int>(r.height()));
    QPainterPath path;
    path.addText(0, 0, f, QString(c));
    QRectF b = path.boundingRect();
    path.translate(r.center() - b.center());
    p.setPen(QPen(outline, 1.0));
    p.setBrush(fill);
    p.drawPath(path);
}

// A white-ringed disc in the lower right corner, centred on (25, 25), with a plus or a minus sign.
// It paints over what is there, so it has to come after the rest of the picture.
void badge(QPainter& p, QColor colour, bool plus) {
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(colour);
    p.drawEllipse(QRectF(19, 19, 12, 12));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 25), QPointF(28, 25));
    if (plus) p.drawLine(QPointF(25, 22), QPointF(25, 28));
}

void label(QPainter& p, QRectF r, const QString& text, QColor colour) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(static_cast<int>(r.height()));
    QPainterPath path;
    path.addText(0, 0, f, text);
    QRectF b = path.boundingRect();
    path.translate(r.center() - b.center());
    // The white stroke goes down first and the coloured fill covers its inner half, which leaves a
    // halo one unit wide that keeps the text readable over a board.
    p.setPen(QPen(Qt::white, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// A triangle pointing left (dir -1) or right (+1).
void arrowHead(QPainter& p, double x, double dir, QColor colour) {
    QPainterPath t;
    // x is the tip and the base lies ten units behind it: x = 7 with dir -1 reaches back to 17.
    // The triangle stands between y = 7 and 25, about the middle of the grid.
    t.moveTo(x, 16);
    t.lineTo(x - dir * 10, 7);
    t.lineTo(x - dir * 10, 25);
    t.closeSubpath();
    p.setPen(QPen(colour.darker(150), 1.0));
    p.setBrush(colour);
    p.drawPath(t);
}

void bar(QPainter& p, double x, QColor colour) {
    p.setPen(QPen(colour.darker(150), 1.0));
    p.setBrush(colour);
    // The same height as an arrow head, from 7 to 25, so the two line up when put side by side.
    p.drawRoundedRect(QRectF(x, 7, 3.5, 18), 1, 1);
}

void folder(QPainter& p) {
    QPainterPath back;
    back.moveTo(3, 9);
    back.lineTo(12, 9);
    back.lineTo(14, 12);
    back.lineTo(28, 12);
    back.lineTo(28, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 30), 1.2));
    p.setBrush(kGold);
    p.drawPath(back);
    QPainterPath front;
    // The front shares the bottom corners (3, 27) and (28, 27) with the back, but its top edge is
    // shifted right to 31, which makes the folder look open. The pen is still the one set for the
    // back.
    front.moveTo(6, 16);
    front.lineTo(31, 16);
    front.lineTo(28, 27);
    front.lineTo(3, 27);
    front.closeSubpath();
    p.setBrush(kGold.lighter(125));
    p.drawPath(front);
}

void disk(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kBlue);
    // The case comes first and the parts are laid over it, all with the same ink outline. The
    // upper part touches the case's top edge at 4 and the lower one its bottom edge at 28.
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 16, 9));
    p.setBrush(QColor(70, 80, 95));
    p.drawRect(QRectF(18, 5.5, 4, 6));
    p.setBrush(QColor(235, 240, 245));
    p.drawRect(QRectF(8, 17, 16, 11));
}

void bulb(QPainter& p) {
    // The bright centre sits up and to the left of the glass's own centre, (16, 12).
    QRadialGradient g(QPointF(14, 11), 12);
    g.setColorAt(0, QColor(255, 250, 200));
    g.setColorAt(1, kGold);
    p.setPen(QPen(QColor(150, 110, 30), 1.2));
    p.setBrush(g);
    p.drawEllipse(QRectF(7, 3, 18, 18));
    p.setBrush(QColor(150, 155, 165));
    // The base begins at y = 20, one unit above the bottom of the glass, and is drawn after it to
    // hide the join.
    p.drawRoundedRect(QRectF(11.5, 20, 9, 7), 1.5, 1.5);
    p.setPen(QPen(QColor(90, 95, 105), 1.0));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(13, 29), QPointF(19, 29));
}

void swap(QPainter& p) {
    glyph(p, QRectF(1, 2, 16, 16), QChar(0x265A), Qt::white, kInk);
    glyph(p, QRectF(15, 14, 16, 16), QChar(0x265A), kInk, kInk);
    p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. This one runs
    // from 30 to 110 degrees across the top, and the next lies half a turn further on, across the
    // bottom.
    p.drawArc(QRectF(6, 6, 22, 22), 30 * 16, 80 * 16);
    p.drawArc(QRectF(4, 4, 22, 22), 210 * 16, 80 * 16);
}

void bolt(QPainter& p) {
    QPainterPath b;
    b.moveTo(18, 2);
    b.lineTo(7, 18);
    b.lineTo(15, 18);
    b.lineTo(12, 30);
    b.lineTo(25, 12);
    b.lineTo(17, 12);
    b.closeSubpath();
    p.setPen(QPen(kRed.darker(140), 1.2));
    p.setBrush(kGold);
    p.drawPath(b);
}

// Maps each id to its drawing. The id becomes the first part of the file name, so changing a key
// renames the picture, and a new entry is rendered at all the toolbar sizes by main without
// further changes.
std::map<int, Drawing> toolbarPictures() {
    std::map<int, Drawing> d;
    d[40002] = [](QPainter& p) { board(p, QRectF(3, 3, 24, 24)); glyph(p, QRectF(6, 4, 18, 20), QChar(0x265E), Qt::white, kInk); badge(p, kGreen, true); };
    d[40001] = [](QPainter& p) { board(p, QRectF(3, 3, 26, 26)); label(p, QRectF(5, 10, 22, 12), QStringLiteral("2D"), kInk); };
    d[40231] = [](QPainter& p) {
        QPolygonF q({QPointF(9, 6), QPointF(23, 6), QPointF(30, 25), QPointF(2, 25)});
        QLinearGradient g(0, 6, 0, 25);
        g.setColorAt(0, kDark.lighter(120));
        g.setColorAt(1, kDark);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(g);
        p.drawPolygon(q);
        p.setPen(QPen(kLight, 1.0));
        // The top edge is 14 units wide and the bottom one 28, so each line's ends are worked out
        // on the slanted outline. For t = 0.5 the cross line lies at y = 15.5 and runs from 5.5 to
        // 26.5.
        for (double t : {0.25, 0.5, 0.75}) {
            p.drawLine(QPointF(9 + 14 * t, 6), QPointF(2 + 28 * t, 25));
            double y = 6 + 19 * t;
            p.drawLine(QPointF(9 - 7 * t, y), QPointF(23 + 7 * t, y));
        }
        label(p, QRectF(7, 10, 18, 12), QStringLiteral("3D"), kInk);
    };
    d[40082] = [](QPainter& p) { folder(p); };
    d[40083] = [](QPainter& p) { disk(p); };
    // The second tip at 17 meets the base of the first arrow, so the two heads touch without
    // overlapping. The picture for 40053 is built the same way in the other direction.
    d[40056] = [](QPainter& p) { bar(p, 3, kBlue); arrowHead(p, 7, -1, kBlue); arrowHead(p, 17, -1, kBlue); };
    d[40054] = [](QPainter& p) { arrowHead(p, 10, -1, kBlue); };
    d[40051] = [](QPainter& p) { arrowHead(p, 22, 1, kBlue); };
    d[40053] = [](QPainter& p) { arrowHead(p, 15, 1, kBlue); arrowHead(p, 25, 1, kBlue); bar(p, 25.5, kBlue); };
    d[40109] = [](QPainter& p) { bulb(p); };
    d[40050] = [](QPainter& p) { swap(p); };
    d[40152] = [](QPainter& p) { bolt(p); };
    // This and the next two are the same 4 x 4 board, centred on the grid, with sides of 28, 20
    // and 12.
    d[40147] = [](QPainter& p) { board(p, QRectF(2, 2, 28, 28)); };
    d[40148] = [](QPainter& p) { board(p, QRectF(6, 6, 20, 20)); };
    d[40149] = [](QPainter& p) { board(p, QRectF(10, 10, 12, 12)); };
    return d;
}

// Reports a failure and returns false instead of stopping, so the caller can go on with the other
// files. The file type follows from the path's ending.
bool save(const QImage& image, const QString& path) {
    if (image.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QImage render(const Drawing& draw, int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter instead of a finished picture keeps the shapes sharp, and pen widths
    // scale too: a line of 1.2 is 0.75 pixels wide at size 20 and 2.4 at size 64.
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    return img;
}

// The rounded tile both programs' icons stand on.
void iconTile(QPainter& p, QColor top, QColor bottom) {
    QLinearGradient g(0, 0, 32, 32);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
}

void appIcon(QPainter& p) {
    iconTile(p, QColor(40, 90, 150), QColor(20, 40, 80));
    board(p, QRectF(5, 17, 22, 11), 8);
    // Drawn after the board so that the knight stands in front of it.
    glyph(p, QRectF(6, 2, 20, 24), QChar(0x265E), Qt::white, QColor(20, 30, 50));
}

// The course's icon: a pawn in front of a school board, on the game's tile.
void tutorialIcon(QPainter& p) {
    // The tile leaves the pen switched off, and the blackboard's frame and surface rely on that to
    // stay without outlines.
    iconTile(p, QColor(60, 140, 90), QColor(24, 70, 46));
    // The blackboard with its wooden frame and a chalk arrow.
    p.setBrush(QColor(150, 105, 60));
    p.drawRoundedRect(QRectF(4, 4, 24, 16), 1.5, 1.5);
    p.setBrush(QColor(34, 52, 44));
    p.drawRect(QRectF(5.5, 5.5, 21, 13));
    p.setPen(QPen(QColor(235, 240, 230), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8, 15.5), QPointF(14, 9));
    p.drawLine(QPointF(14, 9), QPointF(11, 9.3));
    p.drawLine(QPointF(14, 9), QPointF(13.7, 12));
    // The brush is still the blackboard's colour, so this shows as a chalk ring.
    p.drawEllipse(QRectF(17.5, 8, 5, 5));
    glyph(p, QRectF(13, 11, 17, 19), QChar(0x265F), Qt::white, kInk);
}

QImage splash() {
    const int w = 600, h = 360;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(24, 52, 92));
    bg.setColorAt(1, QColor(8, 18, 36));
    p.fillRect(img.rect(), bg);
    // A board in perspective under the title.
    const QPointF tl(170, 200), tr(430, 200), br(560, 345), bl(40, 345);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            auto at = [&](double u, double v) {
                // u runs from left to right and v from top to bottom, both from 0 to 1. The points
                // at u on the far and near edges are found first, then joined by a line along
                // which t picks the place.
                QPointF top = tl + (tr - tl) * u, bottom = bl + (br - bl) * u;
                // Each row is 1.35 times as deep as the one behind it, and dividing by the full
                // sum makes t run from 0 to exactly 1. Of the 145 pixels the farthest row gets
                // about 5 and the nearest about 41.
                double t = (std::pow(1.35, v * 8) - 1) / (std::pow(1.35, 8) - 1);
                return top + (bottom - top) * t;
            };
            QPolygonF q({at(x / 8.0, y / 8.0), at((x + 1) / 8.0, y / 8.0), at((x + 1) / 8.0, (y + 1) / 8.0),
                         at(x / 8.0, (y + 1) / 8.0)});
            p.setPen(Qt::NoPen);
            p.setBrush((x + y) % 2 ? kDark : kLight);
            p.drawPolygon(q);
        }
    glyph(p, QRectF(200, 150, 70, 90), QChar(0x265E), Qt::white, kInk);
    glyph(p, QRectF(330, 145, 70, 95), QChar(0x265B), QColor(30, 30, 36), QColor(230, 230, 240));
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setBold(true);
    title.setPixelSize(64);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 120));
    // The shadow is the same text three pixels to the right and down, painted first so that the
    // gold title covers most of it.
    p.drawText(QRectF(3, 33, w, 90), Qt::AlignCenter, QStringLiteral("Pellomar II"));
    p.setPen(QColor(250, 225, 150));
    p.drawText(QRectF(0, 30, w, 90), Qt::AlignCenter, QStringLiteral("Pellomar II"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.setPen(QColor(210, 220, 235));
    p.drawText(QRectF(0, 112, w, 30), Qt::AlignCenter, QStringLiteral("Szachy"));
    p.setPen(QPen(QColor(250, 225, 150), 2));
    p.setBrush(Qt::NoBrush);
    // With a pen of 2, the inset of 1 keeps the full width of the frame inside the picture.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return img;
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before fonts can be used. It also takes its own options,
    // such as -platform, out of the arguments, which is why the count is checked after it.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pm_shellart DATA_FOLDER\n");
        // Returns 2 for wrong usage, 1 when some file could not be written and 0 when all were.
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("toolbar"));
    out.mkpath(QStringLiteral("icons"));
    bool ok = true;
    for (const auto& [id, draw] : toolbarPictures())
        for (int size : {20, 32, 40, 64})
            ok = save(render(draw, size), out.filePath(QStringLiteral("toolbar/%1-%2.png").arg(id).arg(size))) && ok;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        ok = save(render(appIcon, size), out.filePath(QStringLiteral("icons/pellomar2-%1.png").arg(size))) && ok;
        ok = save(render(tutorialIcon, size), out.filePath(QStringLiteral("icons/pellomar2-tutorial-%1.png").arg(size))) && ok;
    }
    ok = save(splash(), out.filePath(QStringLiteral("splash.png"))) && ok;
    // The two writers get the same data folder and make its res subfolder themselves.
    ok = writeAboutArt(out.path()) && ok;
    ok = writeWindowIcons(out.path()) && ok;
    return ok ? 0 : 1;
}
