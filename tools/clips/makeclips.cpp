// Renders the two closing clips: the winning side's king rises into a burst
// of light while confetti falls. Written as MPEG-4 in AVI, 256x192, 15 fps.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/clips/aviwriter.h"

namespace {

// 45 frames at 15 per second make a clip of 3 seconds.
constexpr int kWidth = 256, kHeight = 192, kFps = 15, kFrames = 45;
constexpr double kPi = 3.14159265358979;

struct Look {
    const char* file;
    QChar king;
    QColor kingFill, kingEdge, glow, ray;
};

// An overshooting ease from 0 to 1 over [0, 1].
double easeOutBack(double x) {
    x = std::clamp(x, 0.0, 1.0);
    const double c = 1.70158;
    // The curve peaks at about 1.1 near x = 0.58 and comes back to exactly 1 at x = 1.
    return 1 + (c + 1) * std::pow(x - 1, 3) + c * std::pow(x - 1, 2);
}

// A small four-pointed star for the sparkles.
QPainterPath star(QPointF c, double r) {
    QPainterPath p;
    for (int i = 0; i < 8; ++i) {
        // Even corners lie at the full radius and odd ones at 0.3 of it, 45 degrees apart, which
        // gives four long points along the axes.
        double a = i * kPi / 4, rr = i % 2 ? r * 0.3 : r;
        QPointF q(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        i == 0 ? p.moveTo(q) : p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

// A deterministic value in [0, 1) for particle n, channel k.
double rnd(int n, int k) {
    // The added constant keeps particle 0 on channel 0 from starting at zero, a value the xorshift
    // steps below would leave at zero.
    uint32_t x = uint32_t(n * 7919 + k * 104729 + 12345);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return double(x % 10000) / 10000.0;
}

QImage frame(const Look& look, int index) {
    double t = double(index) / kFps;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPointF centre(kWidth / 2.0, kHeight / 2.0 + 6);

    // 1. Background glow, brightening as the king rises.
    QRadialGradient bg(centre, kWidth * 0.75);
    QColor glow = look.glow;
    glow.setAlphaF(std::min(1.0, 0.35 + t * 0.4));
    bg.setColorAt(0, glow);
    bg.setColorAt(1, QColor(12, 14, 28));
    // The image starts uninitialised and the glow is translucent at first, so an opaque coat goes
    // under it.
    p.fillRect(image.rect(), QColor(12, 14, 28));
    p.fillRect(image.rect(), bg);

    // 2. Slowly turning rays.
    p.save();
    p.translate(centre);
    p.rotate(t * 18);
    QColor ray = look.ray;
    ray.setAlpha(int(std::min(1.0, t) * 55));
    p.setPen(Qt::NoPen);
    p.setBrush(ray);
    for (int i = 0; i < 12; ++i) {
        // drawPie counts in sixteenths of a degree: rays 12 degrees wide start every 30 degrees.
        // The radius of 200 reaches past the farthest corner, about 164 away, so no ray end shows
        // while they turn.
        p.drawPie(QRectF(-200, -200, 400, 400), i * 30 * 16, 12 * 16);
    }
    p.restore();

    // 3. The king, springing up to size and then breathing gently.
    double scale = easeOutBack(t / 0.9) * (1 + 0.03 * std::sin(t * 4));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(110);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString(look.king));
    QRectF box = glyph.boundingRect();
    p.save();
    p.translate(centre);
    p.scale(scale, scale);
    // Applied to the glyph first, this puts the middle of its outline at the origin, so it grows
    // about its own centre and not from the text baseline.
    p.translate(-box.center());
    p.setPen(QPen(look.kingEdge, 3));
    p.setBrush(look.kingFill);
    p.drawPath(glyph);
    p.restore();

    // 4. Confetti falling and sparkles twinkling after the king has landed.
    if (t > 0.6) {
        double s = t - 0.6;
        for (int n = 0; n < 40; ++n) {
            double x = rnd(n, 0) * kWidth + 10 * std::sin(s * 3 + n);
            // Pieces start in the upper half and fall at 40 to 90 pixels a second. The wrap over
            // 212 less 10 keeps y between -10 and 202, so a piece leaves below the picture and
            // re-enters above it.
            double y = std::fmod(rnd(n, 1) * kHeight * 0.5 + s * (40 + 50 * rnd(n, 2)), kHeight + 20) - 10;
            QColor c = QColor::fromHsvF(rnd(n, 3), 0.6, 1.0);
            p.save();
            p.translate(x, y);
            p.rotate(s * 200 * (rnd(n, 4) - 0.5));
            p.fillRect(QRectF(-2.5, -1.5, 5, 3), c);
            p.restore();
        }
        for (int n = 0; n < 14; ++n) {
            double phase = std::sin(s * 5 + n * 1.7);
            // A sparkle shows only in the positive half of its sine; the 1.7 offset per star keeps
            // them out of step.
            if (phase <= 0) continue;
            QPointF c(centre.x() + (rnd(n, 5) - 0.5) * 180, centre.y() + (rnd(n, 6) - 0.5) * 140);
            p.fillPath(star(c, 2 + 4 * phase), QColor(255, 250, 220, int(230 * phase)));
        }
    }
    // 5. Fade in from black and out at the end.
    double fade = std::min({1.0, t / 0.3, (double(kFrames - 1 - index)) / (kFps * 0.4)});
    if (fade < 1) p.fillRect(image.rect(), QColor(0, 0, 0, int(255 * (1 - fade))));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pm_makeclips <data folder>\n");
        return 2;
    }
    // Both sides use the same glyph; the colours tell them apart.
    const Look looks[] = {
        {"whitewin.avi", QChar(0x265A), QColor(250, 246, 232), QColor(60, 45, 20), QColor(255, 200, 90),
         QColor(255, 235, 160)},
        {"blackwin.avi", QChar(0x265A), QColor(28, 28, 34), QColor(220, 225, 240), QColor(110, 150, 255),
         QColor(190, 210, 255)},
    };
    for (const Look& look : looks) {
        std::string path = std::string(argv[1]) + "/" + look.file;
        // Made anew for each clip, so its destructor closes one file before the next is opened.
        AviWriter writer;
        if (!writer.open(path, kWidth, kHeight, kFps)) {
            std::fprintf(stderr, "pm_makeclips: cannot write %s\n", path.c_str());
            return 1;
        }
        for (int i = 0; i < kFrames; ++i)
            if (!writer.add(frame(look, i))) return 1;
        if (!writer.finish()) return 1;
    }
    return 0;
}
