/*
 * Turns a Figure into a sprite. paintFigure works on a canvas six times the cell size: for each
 * filled part, coverage makes a mask, a fill function derives normals from it and shade colours
 * them, and blend lays the result over the earlier parts. Line parts are stroked directly. When
 * the parts are done, closeSilhouette inks the outer edge from the canvas's alpha, and the canvas
 * is scaled down. paintDesignSheet repeats this for both sides of a design.
 */
#include "figurepainter.h"

#include "distancefield.h"
#include "piecepainter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kSupersample = 6;
// Towards the light, in image axes: negative y is up and positive z faces the viewer. kHalf lies
// midway between light and viewer and must stay below kLight, which it is computed from.
const QVector3D kLight = QVector3D(-0.5f, -0.62f, 0.6f).normalized();
const QVector3D kHalf = (kLight + QVector3D(0, 0, 1)).normalized();

struct Rgb {
    float r, g, b;
};

Rgb rgbOf(const QColor& c) { return {float(c.redF()), float(c.greenF()), float(c.blueF())}; }

// The colour of a tone where the surface faces `n`.
Rgb shade(const Tone& tone, QVector3D n, double ambient) {
    const Rgb base = rgbOf(tone.colour);
    const float diffuse = std::max(0.0f, QVector3D::dotProduct(n, kLight));
    const float highlight = float(tone.specular * std::pow(std::max(0.0f, QVector3D::dotProduct(n, kHalf)), tone.shininess));
    float k, add;
    if (tone.metal) {
        // The room seen in the metal: bright above, a dark band at the horizon.
        const QVector3D r = 2 * n.z() * n - QVector3D(0, 0, 1);
        // A reflection pointing up has negative y and sees bright sky. A surface facing the viewer
        // gets 0.5, which makes k about 0.22 + 0.275 + 0.30 = 0.80.
        const float sky = std::clamp(0.5f - 0.9f * r.y(), 0.0f, 1.0f);
        k = 0.22f + 0.55f * sky + 0.5f * diffuse;
        add = highlight * 1.2f;
    } else {
        // The ambient share is kept even in full shadow; at 0.42 a surface facing the viewer gets
        // 0.42 + 0.58 * 0.60 * 1.15, about 0.82.
        k = float(ambient) + float(1 - ambient) * diffuse * 1.15f;
        add = highlight;
    }
    // On metal the highlight takes on part of the base colour; on other materials it is added as
    // white.
    auto mix = [&](float c) { return std::clamp(c * k + add * (tone.metal ? 0.55f + 0.45f * c : 1.0f), 0.0f, 1.0f); };
    return {mix(base.r), mix(base.g), mix(base.b)};
}

QImage coverage(const QPainterPath& path, int size, double unit) {
    QImage mask(size, size, QImage::Format_Alpha8);
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(unit, unit);
    p.fillPath(path, Qt::black);
    return mask;
}

// Paints `c` with coverage `a` over the straight-alpha pixel.
void blend(QImage& canvas, int x, int y, Rgb c, float a) {
    // The arithmetic assumes straight alpha, so the canvas must be Format_ARGB32. On an empty
    // pixel the colour goes in undiluted with alpha a; half-covering opaque white with black gives
    // 128.
    QRgb* px = reinterpret_cast<QRgb*>(canvas.scanLine(y)) + x;
    const float oldA = float(qAlpha(*px)) / 255, outA = a + oldA * (1 - a);
    if (outA <= 0) return;
    auto ch = [&](int old, float v) {
        return std::clamp(int((v * a + float(old) / 255 * oldA * (1 - a)) / outA * 255 + 0.5f), 0, 255);
    };
    *px = qRgba(ch(qRed(*px), c.r), ch(qGreen(*px), c.g), ch(qBlue(*px), c.b), int(outA * 255 + 0.5f));
}

// Moves the pixel's colour towards `c`, its coverage unchanged.
void tint(QRgb& px, Rgb c, float a) {
    auto ch = [&](int old, float v) { return std::clamp(int(float(old) * (1 - a) + v * 255 * a + 0.5f), 0, 255); };
    px = qRgba(ch(qRed(px), c.r), ch(qGreen(px), c.g), ch(qBlue(px), c.b), qAlpha(px));
}

// Normals of a turned part: each row is a slice of the solid, its covered
// extent the diameter there, the change of the radius down the rows its slope.
void fillTurned(QImage& canvas, const QImage& mask, const Tone& tone, double ambient) {
    const int n = mask.width();
    std::vector<float> left(size_t(n), -1), right(size_t(n), -1);
    for (int y = 0; y < n; ++y) {
        const uchar* m = mask.constScanLine(y);
        int a = 0, b = n - 1;
        while (a < n && m[a] < 128) ++a;
        while (b >= 0 && m[b] < 128) --b;
        // The right edge is exclusive: pixels 10..19 give left 10 and right 20, so radius 5 about
        // centre 15. Rows that never reach half coverage keep -1 and are skipped.
        if (a <= b) left[size_t(y)] = float(a), right[size_t(y)] = float(b + 1);
    }
    auto radius = [&](int y) {
        return y < 0 || y >= n || left[size_t(y)] < 0 ? -1.0f : (right[size_t(y)] - left[size_t(y)]) / 2;
    };
    for (int y = 0; y < n; ++y) {
        const uchar* m = mask.constScanLine(y);
        const float r = radius(y);
        if (r < 0) continue;
        const float c = (left[size_t(y)] + right[size_t(y)]) / 2;
        float slope = 0;
        // Compares rows one final pixel away on both sides, which evens out the steps of the mask.
        // A radius growing from 40 to 52 over these 12 rows is a slope of 1 and tips the normal
        // upwards. At the ends of the part, where a neighbour is missing, the slope stays 0.
        const float above = radius(y - kSupersample), below = radius(y + kSupersample);
        if (above >= 0 && below >= 0) slope = std::clamp((below - above) / (2 * kSupersample), -2.5f, 2.5f);
        for (int x = 0; x < n; ++x) {
            if (!m[x]) continue;
            // Position across the solid, -1 at the left edge and 1 at the right; the clamp keeps
            // cz above zero at the rim.
            const float u = std::clamp((float(x) + 0.5f - c) / std::max(r, 1.0f), -0.995f, 0.995f);
            const float cz = std::sqrt(1 - u * u);
            const QVector3D normal = QVector3D(u, -slope * cz, cz).normalized();
            blend(canvas, x, y, shade(tone, normal, ambient), float(m[x]) / 255);
        }
    }
}

void fillRelief(QImage& canvas, const QImage& mask, const Tone& tone, double ambient, double radius) {
    const int n = mask.width();
    const std::vector<float> d = insideDistance(mask);
    auto at = [&](int x, int y) { return d[size_t(std::clamp(y, 0, n - 1)) * size_t(n) + size_t(std::clamp(x, 0, n - 1))]; };
    for (int y = 0; y < n; ++y) {
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < n; ++x) {
            if (!m[x]) continue;
            const float dist = at(x, y);
            QVector3D normal(0, 0, 1);
            if (dist < radius) {
                // The distance grows inwards, so the negated gradient tips the normal outwards.
                // The tilt is strongest at the edge and fades to nothing at radius, where the flat
                // middle begins; a radius of 0 never gets here, so nothing divides by it.
                const float gx = (at(x + 1, y) - at(x - 1, y)) / 2, gy = (at(x, y + 1) - at(x, y - 1)) / 2;
                const float t = 1 - dist / float(radius), slope = 2.2f * t;
                normal = QVector3D(-gx * slope, -gy * slope, 1).normalized();
            }
            blend(canvas, x, y, shade(tone, normal, ambient), float(m[x]) / 255);
        }
    }
}

void fillPlane(QImage& canvas, const QImage& mask, const Tone& tone, double ambient, QVector3D normal) {
    const int n = mask.width();
    const Rgb c = shade(tone, normal.normalized(), ambient);
    for (int y = 0; y < n; ++y) {
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < n; ++x)
            if (m[x]) blend(canvas, x, y, c, float(m[x]) / 255);
    }
}

// The silhouette's outline and, inside it, the rim light.
void closeSilhouette(QImage& canvas, const SideInk& ink, double width, double rimWidth) {
    const int n = canvas.width();
    QImage alpha(n, n, QImage::Format_Alpha8);
    for (int y = 0; y < n; ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        uchar* a = alpha.scanLine(y);
        for (int x = 0; x < n; ++x) a[x] = uchar(qAlpha(s[x]));
    }
    // Measured on the finished canvas, so edges between overlapping parts do not count, just the
    // outer contour and any holes.
    const std::vector<float> d = insideDistance(alpha, 100);
    const Rgb line = rgbOf(ink.outline), rim = rgbOf(ink.rim);
    const float rimStrength = float(ink.rim.alphaF());
    for (int y = 0; y < n; ++y) {
        auto* px = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < n; ++x) {
            if (!qAlpha(px[x])) continue;
            const float dist = d[size_t(y) * size_t(n) + size_t(x)];
            // Full ink up to width, then a fade over one pixel: for width 6, distance 6 gives 1,
            // 6.5 gives 0.5 and 7 gives 0. As tint leaves alpha alone, the outline grows inwards
            // and the piece keeps its size.
            const float a = std::clamp(float(width) + 1 - dist, 0.0f, 1.0f);
            if (rimStrength > 0 && dist > width && dist < width + rimWidth)
                tint(px[x], rim, rimStrength * (1 - float((dist - width) / rimWidth)));
            if (a > 0) tint(px[x], line, a);
        }
    }
}

} // namespace

QImage paintFigure(int cell, const Figure& figure, const SideInk& ink, const PieceDesign& design) {
    const int n = cell * kSupersample;
    // Supersampled pixels per grid unit: a cell of 48 gives n = 288 and unit 2.88.
    const double unit = n / 100.0;
    // Canvas in straight (not premultiplied) colour, alpha the coverage so far.
    QImage canvas(n, n, QImage::Format_ARGB32);
    canvas.fill(0);
    const double edgePx = design.edges * kSupersample;
    for (const Part& part : figure.parts) {
        const Tone& tone = ink.tones[std::clamp(part.tone, 0, 3)];
        if (part.finish == Finish::Line) {
            QPainter p(&canvas);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(unit, unit);
            // The painter is scaled, so pen widths are in grid units, and dividing by unit
            // converts pixels to them. The floor of 1.2 edge widths keeps thin details visible in
            // small cells.
            const double width = std::max(part.weight, edgePx * 1.2 / unit);
            p.setPen(QPen(tone.colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(part.path);
            continue;
        }
        const QImage mask = coverage(part.path, n, unit);
        switch (part.finish) {
        case Finish::Turned: fillTurned(canvas, mask, tone, ink.ambient); break;
        case Finish::Relief: fillRelief(canvas, mask, tone, ink.ambient, design.relief * unit); break;
        case Finish::Flat: fillPlane(canvas, mask, tone, ink.ambient, {0, 0, 1}); break;
        default: fillPlane(canvas, mask, tone, ink.ambient, part.normal); break;
        }
        // Inked before the next part is filled, so a later part hides the edges it overlaps.
        // Weight 0 leaves the part without an edge.
        if (part.weight > 0) {
            QPainter p(&canvas);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(unit, unit);
            p.setPen(QPen(ink.outline, edgePx * part.weight / unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(part.path);
        }
    }
    // Must follow the last part, since it reads the alpha they have built up together.
    closeSilhouette(canvas, ink, design.outline * kSupersample, 1.2 * kSupersample);
    return thresholdToSprite(canvas.scaled(cell, cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage paintDesignSheet(int cell, const PieceDesign& design) {
    // The callback holds cell and design by reference, so it is valid just for the duration of
    // this call.
    return paintSheet(cell, cell, [&](int kind, bool black) {
        return paintFigure(cell, design.figure(kind), black ? design.black : design.white, design);
    });
}
