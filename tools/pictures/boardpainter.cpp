/*
 * Paints the board picture and the promotion background from a BoardStyle. Both entry points fill
 * the image with paintFrame strips and paintSquare squares and draw bevels over them with line;
 * paintBoard then adds the coordinates with label. The order counts, since later steps overwrite
 * earlier pixels. The grain comes from Noise, which depends on nothing but seed and position, so
 * equal styles and sizes give equal textures.
 */
#include "boardpainter.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Smooth value noise in 0..1, repeatable from the seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}
    // Blends the four lattice values around the point. The cell comes from floor, not a plain
    // cast, so that -0.3 falls in cell -1 with fraction 0.7 and the noise runs on smoothly across
    // zero.
    double at(double x, double y) const {
        const int xi = int(std::floor(x)), yi = int(std::floor(y));
        const double fx = smooth(x - xi), fy = smooth(y - yi);
        const double a = lattice(xi, yi), b = lattice(xi + 1, yi), c = lattice(xi, yi + 1), d = lattice(xi + 1, yi + 1);
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    }

private:
    // The slope is zero at t = 0 and t = 1, so neighbouring cells join without a crease; 0.25
    // becomes 0.156.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double lattice(int x, int y) const {
        // Unsigned arithmetic wraps by definition, so negative coordinates hash predictably too.
        uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed_ * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
    }
    uint32_t seed_;
};

QRgb scaled(const QColor& c, double f) {
    auto ch = [f](int v) { return std::clamp(int(std::lround(v * f)), 1, 255); };
    return qRgb(ch(c.red()), ch(c.green()), ch(c.blue()));
}

// Wood: fine rings along the grain (vertical when across), wavered by noise.
double grainAt(const Noise& n, double x, double y, bool across) {
    const double u = across ? x : y, v = across ? y : x;
    // The phase advances 0.9 * 1.3 = 1.17 radians per pixel of u, about 5.4 pixels to a ring. The
    // noise varies more slowly along v, which stretches the wavering with the grain. The result
    // stays within -1..1 because the weights 0.55 and 0.45 add up to 1.
    const double ring = std::sin((u * 0.9 + 6.0 * n.at(u * 0.05, v * 0.012)) * 1.3);
    return 0.55 * ring + 0.45 * (n.at(u * 0.5, v * 0.04) * 2 - 1);
}

// The index picks the texture: it enters the seed and the offsets, and its parity turns the grain.
// On the board it is row * 8 + file, so odd files get vertical grain. Unlike line, this does not
// clip, so the square must lie inside the image.
void paintSquare(QImage& img, int x0, int y0, int s, bool dark, const BoardStyle& st, int index) {
    const Noise n(st.seed * 31 + uint32_t(index) * 7919u);
    const QColor base = dark ? st.dark : st.light;
    const bool across = (index % 2) == 1;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const double g = st.grain > 0 ? grainAt(n, x + index * 13.0, y + index * 7.0, across) : 0;
            img.setPixel(x0 + x, y0 + y, scaled(base, 1.0 + st.grain * g));
        }
}

// A strip of frame whose look depends only on the position inside the strip,
// so strips moved around by the window (turned coordinates) still match.
void paintFrame(QImage& img, const QRect& r, const BoardStyle& st, bool vertical, int salt) {
    const Noise n(st.seed + 1000u + uint32_t(salt));
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            // Runs from 0 at the lit edge to 1 at the shaded one; the max keeps a strip one pixel
            // thick from dividing by zero.
            const double t = vertical ? double(x) / std::max(1, r.width() - 1) : double(y) / std::max(1, r.height() - 1);
            const QColor c = QColor::fromRgbF(st.frame.redF() * (1 - t) + st.frameShade.redF() * t,
                                              st.frame.greenF() * (1 - t) + st.frameShade.greenF() * t,
                                              st.frame.blueF() * (1 - t) + st.frameShade.blueF() * t);
            const double g = st.frameGrain > 0 ? grainAt(n, x, y, vertical) : 0;
            img.setPixel(r.x() + x, r.y() + y, scaled(c, 1.0 + st.frameGrain * g));
        }
}

void line(QImage& img, int x, int y, int w, int h, const QColor& c) {
    for (int yy = std::max(0, y); yy < std::min(img.height(), y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(img.width(), x + w); ++xx) img.setPixel(xx, yy, c.rgb() | 0xFF000000u);
}

void label(QImage& img, const QRect& cell, QChar c, int pixelSize, const QColor& colour) {
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(pixelSize, 7));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(cell, Qt::AlignCenter, QString(c));
}

} // namespace

QImage paintBoard(int s, int bw, int bh, const BoardStyle& st) {
    // The new image is uninitialised, so the strips and squares below must tile it completely:
    // across, 2 bw of digits, 8 squares, 2 bw of frame, 2 palette squares and 1 bw of end strip.
    QImage img(10 * s + 5 * bw, 8 * s + 3 * bh, QImage::Format_RGB32);
    // 1. Frame strips, each painted from its own origin.
    paintFrame(img, QRect(0, 0, img.width(), bh), st, false, 1);                           // name strip
    // Both letter strips use salt 2 and one size, so their wood is identical pixel for pixel; the
    // two digit strips do the same with salt 3.
    paintFrame(img, QRect(0, bh + 8 * s, img.width(), bh), st, false, 2);                  // letters a-h
    paintFrame(img, QRect(0, 2 * bh + 8 * s, img.width(), bh), st, false, 2);              // letters h-a
    paintFrame(img, QRect(0, bh, bw, 8 * s), st, true, 3);                                 // turned digits
    paintFrame(img, QRect(bw, bh, bw, 8 * s), st, true, 3);                                // digits
    paintFrame(img, QRect(2 * bw + 8 * s, bh, 2 * bw, 8 * s), st, true, 4);                // right frame
    paintFrame(img, QRect(4 * bw + 10 * s, bh, bw, 8 * s), st, true, 5);                   // end strip
    // 2. Squares, a8 light, and the palette's two columns.
    for (int row = 0; row < 8; ++row) {
        for (int file = 0; file < 8; ++file)
            paintSquare(img, 2 * bw + file * s, bh + row * s, s, (file + row) % 2 == 1, st, row * 8 + file);
        paintSquare(img, 4 * bw + 8 * s, bh + row * s, s, row % 2 == 0, st, 64 + row);
        paintSquare(img, 4 * bw + 9 * s, bh + row * s, s, row % 2 == 1, st, 72 + row);
    }
    // 3. Bevels around the squares, drawn in each strip so that moved strips keep them.
    const int t = std::max(1, s / 30);
    // A strip's bottom or right edge gets a dark line and its top or left edge a light one, t
    // pixels thick: 2 for s = 60.
    line(img, 0, bh - t, img.width(), t, st.edgeDark);
    for (int strip : {bh + 8 * s, 2 * bh + 8 * s}) line(img, 0, strip, img.width(), t, st.edgeLight);
    for (int x : {bw - t, 2 * bw - t, 4 * bw + 8 * s - t}) line(img, x, bh, t, 8 * s, st.edgeDark);
    for (int x : {2 * bw + 8 * s, 4 * bw + 10 * s}) line(img, x, bh, t, 8 * s, st.edgeLight);
    line(img, 0, 0, img.width(), 1, st.edgeLight);
    for (int x : {0, bw}) line(img, x, bh, 1, 8 * s, st.edgeLight);
    for (int strip : {2 * bh + 8 * s, 3 * bh + 8 * s}) line(img, 0, strip - 1, img.width(), 1, st.edgeDark);
    // 4. Coordinates: digits turned (1 at the top) and normal, letters a-h and h-a.
    const int size = std::min(bw, bh) * 11 / 20;
    for (int i = 0; i < 8; ++i) {
        label(img, QRect(0, bh + i * s, bw, s), QChar('1' + i), size, st.text);
        label(img, QRect(bw, bh + i * s, bw, s), QChar('8' - i), size, st.text);
        label(img, QRect(2 * bw + i * s, 8 * s + bh, s, bh), QChar('a' + i), size, st.text);
        label(img, QRect(2 * bw + i * s, 8 * s + 2 * bh, s, bh), QChar('h' - i), size, st.text);
    }
    return img;
}

QImage paintPromotionBackground(int s, const BoardStyle& st) {
    QImage img(5 * s, 2 * s, QImage::Format_RGB32);
    paintFrame(img, img.rect(), st, false, 9);
    const int t = std::max(1, s / 30);
    for (int k = 0; k < 4; ++k) {
        const int x = s / 2 + k * s, y = s / 2;
        // Indices 3..6, dark first, repeat the squares d8..g8 of paintBoard at the same size and
        // style. Painting square k also covers the light right-hand line of square k - 1, so a
        // dark line alone divides the two.
        paintSquare(img, x, y, s, k % 2 == 0, st, 3 + k);
        line(img, x - t, y - t, s + 2 * t, t, st.edgeDark);
        line(img, x - t, y, t, s, st.edgeDark);
        line(img, x - t, y + s, s + 2 * t, t, st.edgeLight);
        line(img, x + s, y, t, s, st.edgeLight);
    }
    line(img, 0, 0, img.width(), 1, st.edgeLight);
    line(img, 0, 0, 1, img.height(), st.edgeLight);
    line(img, 0, img.height() - 1, img.width(), 1, st.edgeDark);
    line(img, img.width() - 1, 0, 1, img.height(), st.edgeDark);
    return img;
}
