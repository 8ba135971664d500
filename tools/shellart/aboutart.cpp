/*
 * Paints the About box's medallion strip, banner and emblem and the engine sheet's icon, and
 * writes them as numbered files into the res folder. writeAboutArt drives it: the strip goes out
 * twice, in full colour and reduced to a palette, and a failed write makes the result false
 * without stopping the rest. The chessmen come from glyphPath, which turns a font character into
 * an outline fitted to a box. Black is the strip's transparent colour, so toSprite and
 * quantizeSprite both keep it out of the visible pixels.
 */
#include "aboutart.h"

#include "mediancut.h"
#include "platform/gdi/bmpcodec.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The medallion and the emblem are painted this many times larger each way and then smoothly
// shrunk, so one final pixel averages a 4 x 4 block.
constexpr int kSupersample = 4;
const QColor kGoldLight(255, 238, 160), kGold(222, 172, 58), kGoldDeep(150, 100, 24), kNavy(22, 44, 84),
    kNavyDeep(8, 18, 40);


// Pure black where the picture is clear, its own colour (never pure black) elsewhere.
QImage toSprite(const QImage& argb) {
    // Leaving the premultiplied format gives edge pixels their full colour back; otherwise a
    // half-covered gold pixel would come out darkened.
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = src.pixel(x, y);
            // The sprite has no partial transparency: alpha 127 becomes black, alpha 128 becomes
            // opaque. Raising each channel to at least 8 turns a visible (3, 40, 0) into (8, 40,
            // 8), so a dark pixel can't be taken for a hole.
            out.setPixel(x, y, qAlpha(c) < 128 ? qRgb(0, 0, 0)
                                               : qRgb(std::max(qRed(c), 8), std::max(qGreen(c), 8), std::max(qBlue(c), 8)));
        }
    return out;
}

// One face of the medallion, full width: a struck gold coin with a chessman.
void medallionFace(QPainter& p, double r, QChar piece) {
    // The face is drawn about the origin, so the caller places and squeezes it with the painter's
    // transform. The gradient's centre lies up and to the left, which sets the side the light
    // comes from.
    QRadialGradient gold(QPointF(-r * 0.35, -r * 0.4), r * 1.5);
    gold.setColorAt(0, kGoldLight);
    gold.setColorAt(0.55, kGold);
    gold.setColorAt(1, kGoldDeep);
    p.setPen(QPen(kGoldDeep.darker(130), r * 0.05));
    p.setBrush(gold);
    p.drawEllipse(QPointF(0, 0), r, r);
    p.setPen(QPen(kGoldDeep, r * 0.04));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), r * 0.82, r * 0.82);
    // The chessman struck in relief: a light edge above, a shadow below.
    const QPainterPath man = glyphPath(piece, QRectF(-r * 0.5, -r * 0.58, r, r * 1.12));
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldLight);
    // The light and dark copies are shifted by 4% of the radius in opposite directions. The
    // unshifted man painted last covers their middle and leaves just the thin edges, so the order
    // of the three matters.
    p.drawPath(man.translated(-r * 0.04, -r * 0.04));
    p.setBrush(kGoldDeep);
    p.drawPath(man.translated(r * 0.04, r * 0.04));
    p.setBrush(kGold.darker(112));
    p.drawPath(man);
}

// One frame at the given angle in radians: first the rim as a wider ellipse, then the squeezed
// face over it, then a shade over the face. With a cell of 48 the work is done on 192 x 192
// pixels.
QImage medallionFrame(int cell, double angle) {
    const int s = cell * kSupersample;
    QImage big(s, s, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(s / 2.0, s / 2.0);
    const double r = s * 0.44, c = std::cos(angle), sn = std::sin(angle);
    // Edge-on the cosine nears 0; the floor of 0.04 keeps a sliver of face and a scale that is not
    // zero.
    const double width = std::max(std::abs(c), 0.04);
    // The rim shows beside the face as the medallion turns.
    const double rim = r * 0.14 * std::abs(sn);
    QLinearGradient edge(0, -r, 0, r);
    edge.setColorAt(0, kGold);
    edge.setColorAt(1, kGoldDeep.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    // The rim lies to the right when sine and cosine have the same sign and to the left otherwise,
    // so it changes sides at each quarter turn. The face is moved the other way by half as much.
    const double side = (sn * c >= 0 ? 1 : -1) * rim;
    p.drawEllipse(QPointF(side / 2, 0), r * width + std::abs(side) / 2, r);
    p.save();
    p.translate(-side / 2, 0);
    p.scale(width, 1);
    // The king is on the front and the knight on the back. With 14 frames the knight shows in
    // frames 4 to 10, where the cosine is negative. The width is positive on both sides, so
    // neither man is mirrored.
    medallionFace(p, r, c >= 0 ? QChar(0x265A) : QChar(0x265E));
    p.restore();
    // Turned away from the light, the face darkens.
    p.setBrush(QColor(40, 24, 0, static_cast<int>((1 - std::abs(c)) * 110)));
    // The restore above brought back the empty pen, so this shade has no outline. Its alpha is 0
    // face-on and grows towards 110 edge-on.
    p.drawEllipse(QPointF(-side / 2, 0), r * width, r);
    p.end();
    return big.scaled(cell, cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Nearest colour of the table, pure black kept for the transparent pixels alone.
QImage quantizeSprite(const QImage& image, const std::vector<QRgb>& table) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // The alpha byte is masked off because an RGB32 pixel reads as opaque, and black would
            // then not compare equal to 0.
            const QRgb c = out.pixel(x, y) & 0xFFFFFF;
            QRgb best = 0;
            long bestD = -1;
            for (QRgb e : table) {
                // A visible pixel may not take a black entry even when it is the closest: (8, 8,
                // 8) goes to the nearest entry that isn't black. If the table holds nothing but
                // black, best stays 0.
                if ((e & 0xFFFFFF) == 0 && c != 0) continue;
                const long dr = qRed(e) - qRed(c), dg = qGreen(e) - qGreen(c), db = qBlue(e) - qBlue(c);
                // A squared distance that weighs green most and blue least. On a tie the earlier
                // entry of the table wins.
                const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                if (bestD < 0 || d < bestD) bestD = d, best = e;
            }
            out.setPixel(x, y, best);
        }
    return out;
}

void drawChessman(QPainter& p, QChar c, const QRectF& box, bool black) {
    const QPainterPath man = glyphPath(c, box);
    QLinearGradient body(box.topLeft(), box.bottomRight());
    body.setColorAt(0, black ? QColor(90, 90, 100) : QColor(255, 255, 250));
    body.setColorAt(1, black ? QColor(20, 20, 26) : QColor(200, 192, 176));
    // The outline contrasts with the body, light around a dark man and dark around a light one,
    // and its width follows the height of the box.
    p.setPen(QPen(black ? QColor(200, 190, 150) : QColor(40, 36, 30), box.height() * 0.02));
    p.setBrush(body);
    p.drawPath(man);
}

} // namespace

QPainterPath glyphPath(QChar c, const QRectF& box) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(400);
    QPainterPath path;
    path.addText(0, 0, f, QString(c));
    const QRectF b = path.boundingRect();
    // The smaller ratio keeps the proportions and fits both directions. The character must have an
    // outline, since its measured size is the divisor.
    const double scale = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    // Qt applies the last call first: the outline's bottom centre moves to the origin, is scaled
    // there, and lands on the box's bottom centre. A box at (9, 6) of 14 x 20 puts the feet at
    // (16, 26).
    t.translate(box.center().x(), box.bottom());
    t.scale(scale, scale);
    t.translate(-b.center().x(), -b.bottom());
    return t.map(path);
}

QImage medallionStrip(int cell, int frames) {
    QImage strip(cell * frames, cell, QImage::Format_RGB32);
    strip.fill(qRgb(0, 0, 0));
    QPainter p(&strip);
    // The angle stops one step short of a full turn, as that frame would repeat the first and make
    // the loop stutter. toSprite runs after the shrinking, so the smoothing never mixes the black
    // background into the edges.
    for (int k = 0; k < frames; ++k) p.drawImage(k * cell, 0, toSprite(medallionFrame(cell, 2 * M_PI * k / frames)));
    return strip;
}

QImage aboutBanner() {
    const int w = 301, h = 60;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, kNavy);
    sky.setColorAt(1, kNavyDeep);
    // The squares are 301 / 12, about 25.1 pixels wide, and start at y = 46. Each is drawn half a
    // pixel too wide so that no sky shows through the joins.
    p.fillRect(img.rect(), sky);
    // A row of squares along the bottom, the men standing on them.
    const double sq = w / 12.0, top = h - 14;
    for (int i = 0; i < 12; ++i)
        p.fillRect(QRectF(i * sq, top, sq + 0.5, 14), i % 2 ? QColor(181, 136, 99) : QColor(240, 217, 181));
    // Rook, knight, bishop, queen, king, pawn for White, and Black's the mirror of it.
    const char16_t men[6] = {0x265C, 0x265E, 0x265D, 0x265B, 0x265A, 0x265F};
    const double heights[6] = {0.7, 0.76, 0.82, 0.9, 0.96, 0.62};
    for (int i = 0; i < 6; ++i) {
        // The heights are shares of 42 pixels, so the king's box is 40.3 high. Subtracting the
        // height from top + 3 puts all the feet at y = 49, three pixels into the squares.
        const double hw = (top - 4) * heights[i], hb = (top - 4) * heights[5 - i];
        drawChessman(p, QChar(men[i]), QRectF(i * sq + 1, top + 3 - hw, sq - 2, hw), false);
        drawChessman(p, QChar(men[5 - i]), QRectF((6 + i) * sq + 1, top + 3 - hb, sq - 2, hb), true);
    }
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen's width, so the whole line falls inside the picture.
    p.drawRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5));
    return img;
}

QImage makerEmblem() {
    const int size = 100, s = size * kSupersample;
    QImage big(s, s, QImage::Format_ARGB32_Premultiplied);
    big.fill(QColor(236, 232, 224));
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSupersample, kSupersample);
    // The shield.
    QPainterPath shield;
    shield.moveTo(14, 10);
    shield.lineTo(86, 10);
    shield.lineTo(86, 48);
    shield.cubicTo(86, 72, 66, 86, 50, 94);
    shield.cubicTo(34, 86, 14, 72, 14, 48);
    shield.closeSubpath();
    QLinearGradient field(0, 10, 0, 94);
    field.setColorAt(0, kNavy.lighter(130));
    field.setColorAt(1, kNavyDeep);
    p.setPen(QPen(kGold, 3));
    p.setBrush(field);
    p.drawPath(shield);
    // A chessboard corner the raven stands on.
    p.save();
    p.setClipPath(shield);
    // Six squares of 12 span the shield's 72 units from 14 to 86, and the clip trims them to its
    // curved foot.
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRectF(14 + i * 12, 66, 12, 30), i % 2 ? QColor(181, 136, 99) : QColor(240, 217, 181));
    p.restore();
    p.setPen(QPen(kGold, 3));
    p.setBrush(Qt::NoBrush);
    // The shield is outlined again because the squares covered the inner half of its border.
    p.drawPath(shield);
    // The raven in profile, facing right.
    QPainterPath raven;
    raven.moveTo(26, 60);                  // tail tip
    raven.cubicTo(34, 52, 40, 46, 46, 42); // back
    raven.cubicTo(50, 32, 56, 26, 63, 26); // nape to crown
    raven.cubicTo(68, 26, 71, 29, 72, 32); // forehead
    raven.lineTo(82, 36);                  // beak
    raven.lineTo(71, 38);
    raven.cubicTo(70, 46, 66, 54, 58, 60); // breast
    raven.cubicTo(52, 64, 46, 66, 40, 65); // belly
    raven.closeSubpath();
    QLinearGradient plumage(30, 26, 70, 66);
    plumage.setColorAt(0, QColor(58, 64, 86));
    plumage.setColorAt(1, QColor(14, 14, 22));
    p.setPen(QPen(QColor(10, 10, 16), 1));
    p.setBrush(plumage);
    p.drawPath(raven);
    // Wing and legs.
    QPainterPath wing;
    wing.moveTo(44, 46);
    wing.cubicTo(52, 42, 60, 46, 60, 52);
    wing.cubicTo(52, 58, 42, 60, 32, 60);
    wing.closeSubpath();
    p.setBrush(QColor(36, 40, 58));
    p.drawPath(wing);
    p.setPen(QPen(QColor(20, 20, 26), 2, Qt::SolidLine, Qt::RoundCap));
    // The legs end at y = 67, one unit below the top of the squares, so the bird stands on the
    // board.
    p.drawLine(QPointF(50, 64), QPointF(48, 67));
    p.drawLine(QPointF(56, 62), QPointF(57, 67));
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldLight);
    p.drawEllipse(QPointF(66, 31), 1.8, 1.8);
    p.end();
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

QImage engineIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // A gear of ten teeth.
    QPainterPath gear;
    constexpr int kTeeth = 10;
    for (int i = 0; i < kTeeth * 2; ++i) {
        // Each of the 20 steps covers 18 degrees at one radius, 14.5 for a tooth and 11 for a gap.
        // The jump in radius at a shared angle draws the tooth's side: at 18 degrees the path goes
        // from (29.8, 20.5) to (26.5, 19.4).
        const double a0 = M_PI * i / kTeeth, a1 = M_PI * (i + 1) / kTeeth, r = i % 2 ? 11.0 : 14.5;
        const QPointF from(16 + r * std::cos(a0), 16 + r * std::sin(a0)), to(16 + r * std::cos(a1), 16 + r * std::sin(a1));
        if (i == 0) gear.moveTo(from);
        else gear.lineTo(from);
        gear.lineTo(to);
    }
    gear.closeSubpath();
    QRadialGradient steel(QPointF(12, 10), 20);
    steel.setColorAt(0, QColor(200, 215, 235));
    steel.setColorAt(1, QColor(70, 100, 140));
    p.setPen(QPen(QColor(30, 44, 66), 1));
    p.setBrush(steel);
    p.drawPath(gear);
    p.setBrush(QColor(30, 44, 66));
    p.drawEllipse(QPointF(16, 16), 6.5, 6.5);
    const QPainterPath pawn = glyphPath(QChar(0x265F), QRectF(9, 6, 14, 20));
    p.setPen(QPen(kGoldDeep.darker(130), 0.8));
    p.setBrush(kGold);
    p.drawPath(pawn);
    return img;
}

bool writeAboutArt(const QString& shareFolder) {
    QDir(shareFolder).mkpath(QStringLiteral("res"));
    const QString res = shareFolder + QStringLiteral("/res/");
    bool ok = true;
    auto bmp = [&](int id, const QImage& image, const std::vector<QRgb>& table = {}) {
        // An empty table means full colour. Otherwise the pixels are first mapped to the table
        // that is handed to the writer with them.
        const auto written = pm::gdi::writeBmpFile((res + QString::number(id) + QStringLiteral(".bmp")).toStdString(),
                                                   table.empty() ? image : quantizeSprite(image, table), table);
        if (written.ok()) return;
        std::fprintf(stderr, "%s\n", written.error().c_str());
        ok = false;
    };
    const QImage strip = medallionStrip(48, 14);
    bmp(112, strip);
    bmp(111, strip, medianCutPalette(strip));
    bmp(186, aboutBanner());
    bmp(110, makerEmblem());
    // The save stands before the && so that it runs even after an earlier failure.
    ok = engineIcon(32).save(res + QStringLiteral("133.png")) && ok;
    return ok;
}
