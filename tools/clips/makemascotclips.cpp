// Renders the mascot's clips for the lesson player: one clip per mood the
// lessons name (corvane/<name>.avi), the two standby clips that loop while
// he waits, and his still picture (tutres/mascot.png). MPEG-4 in AVI,
// 144x144 (whole blocks for the encoder and the decoder's scaler; the
// player shows them at 137x137), 15 fps.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/clips/aviwriter.h"
#include "tools/clips/mascotpainter.h"

namespace {

constexpr int kSide = 144, kFps = 15;
constexpr double kPi = 3.14159265358979;

// What a frame holds besides the bird: tears, sweat, steam, stars.
struct Extras {
    double tear = -1; // 0..1 the fall of a tear, <0 none
    double sweat = 0; // 0..1
    double steam = 0; // 0..1
    double stars = 0; // 0..1
    double starTurn = 0;
};

struct Clip {
    const char* file;
    double seconds;
    std::function<void(double t, MascotPose&, Extras&)> pose; // t from 0 to 1
};

double wave(double t, double cycles) {
    return std::sin(2 * kPi * cycles * t);
}
double ease(double x) {
    return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0));
}
// Rises over [a, b], holds, and falls over [c, d].
double envelope(double t, double a, double b, double c, double d) {
    if (t < a || t > d) return 0;
    if (t < b) return ease((t - a) / (b - a));
    if (t > c) return 1 - ease((t - c) / (d - c));
    return 1;
}
// A blink centred at `at` (fraction of the clip), lasting `length`.
double blink(double t, double at, double length) {
    const double d = std::abs(t - at) / (length / 2);
    return d >= 1 ? 1 : d;
}

const std::vector<Clip>& clips() {
    static const std::vector<Clip> c = {
        // Satisfied: two slow nods with smiling eyes.
        {"Satisfai.avi", 2.0,
         [](double t, MascotPose& m, Extras&) {
             m.headLift = -3 * std::max(0.0, wave(t, 2));
             m.headTurn = 4 * wave(t, 1);
             m.eyeSquint = envelope(t, 0.1, 0.2, 0.8, 0.9);
             m.beakOpen = 0.25 * envelope(t, 0.3, 0.4, 0.6, 0.7);
             m.blush = 0.5 * envelope(t, 0.1, 0.3, 0.7, 0.9);
         }},
        // Sad: the head sinks, the brows fall and a tear runs down.
        {"Triste.avi", 2.4,
         [](double t, MascotPose& m, Extras& e) {
             const double s = envelope(t, 0.0, 0.25, 0.85, 1.0);
             m.headLift = -5 * s;
             m.brow = -1 * s;
             m.lookY = 0.7 * s;
             m.wingLeft = m.wingRight = -8 * s;
             m.eyeOpen = 1 - 0.35 * s;
             m.lean = 2 * s;
             e.tear = t > 0.3 && t < 0.9 ? (t - 0.3) / 0.6 : -1;
         }},
        // Disappointed: a slow shake of the head and a sigh.
        {"decu.avi", 2.4,
         [](double t, MascotPose& m, Extras&) {
             const double s = envelope(t, 0.0, 0.15, 0.85, 1.0);
             m.headTurn = 12 * wave(t, 2) * (1 - t);
             m.brow = -0.6 * s;
             m.eyeOpen = 1 - 0.5 * s;
             m.squash = 0.4 * envelope(t, 0.55, 0.7, 0.75, 0.9);
             m.wingLeft = m.wingRight = -6 * s;
         }},
        // Panic: wings flapping, eyes wide, the beak open, sweat flying.
        {"Panique.avi", 2.0,
         [](double t, MascotPose& m, Extras& e) {
             const double s = envelope(t, 0.0, 0.1, 0.9, 1.0);
             m.wingLeft = s * (35 + 35 * wave(t, 9));
             m.wingRight = s * (35 + 35 * wave(t + 0.05, 9));
             m.lean = 5 * s * wave(t, 6);
             m.hop = 3 * s * std::abs(wave(t, 5));
             m.lookX = 0.8 * wave(t, 3) * s;
             m.beakOpen = 0.9 * s;
             m.brow = -0.4 * s;
             e.sweat = s;
         }},
        // Angry: red in the face, stamping, steam rising.
        {"Colere.avi", 2.2,
         [](double t, MascotPose& m, Extras& e) {
             const double s = envelope(t, 0.0, 0.3, 0.85, 1.0);
             m.anger = s;
             m.brow = s;
             m.hop = 2.5 * s * std::max(0.0, wave(t, 4));
             m.squash = 0.5 * s * std::max(0.0, -wave(t, 4));
             m.wingLeft = m.wingRight = 25 * s;
             m.beakOpen = 0.5 * s * std::max(0.0, wave(t, 4));
             m.eyeOpen = 1 - 0.3 * s;
             e.steam = s;
         }},
        // Pleased: two happy hops with the wings up.
        {"content.avi", 2.0,
         [](double t, MascotPose& m, Extras&) {
             const double s = envelope(t, 0.0, 0.1, 0.85, 1.0);
             m.hop = 8 * std::max(0.0, wave(t, 2)) * s;
             m.squash = 0.6 * std::max(0.0, -wave(t, 2)) * s;
             m.wingLeft = m.wingRight = 30 * s;
             m.eyeSquint = s;
             m.blush = 0.6 * s;
             m.beakOpen = 0.4 * s;
         }},
        // Great: a big jump with the wings spread, among turning stars.
        {"genial.avi", 2.4,
         [](double t, MascotPose& m, Extras& e) {
             const double jump = std::max(0.0, std::sin(kPi * std::clamp((t - 0.15) / 0.45, 0.0, 1.0)));
             const double s = envelope(t, 0.05, 0.2, 0.85, 1.0);
             m.hop = 12 * jump;
             m.squash = t < 0.15 ? 0.8 * ease(t / 0.15) : t > 0.6 && t < 0.7 ? 0.6 : 0;
             m.wingLeft = m.wingRight = 80 * s;
             m.eyeSquint = s;
             m.beakOpen = 0.8 * s;
             m.capTilt = 10 * jump;
             e.stars = s;
             e.starTurn = t * 360;
         }},
        // Standby: breathing, a blink, a look left and right. Loops.
        {"stdby.avi", 3.0,
         [](double t, MascotPose& m, Extras&) {
             m.squash = 0.15 * wave(t, 2);
             m.eyeOpen = blink(t, 0.5, 0.06);
             m.lookX = 0.7 * wave(t, 1);
             m.headTurn = 5 * wave(t, 1);
         }},
        // Standby, the moving one: a sway, a tap of the foot, two blinks. Loops.
        {"stdbym.avi", 3.0,
         [](double t, MascotPose& m, Extras&) {
             m.lean = 4 * wave(t, 1);
             m.hop = 1.5 * std::max(0.0, wave(t, 4));
             m.eyeOpen = std::min(blink(t, 0.3, 0.06), blink(t, 0.75, 0.06));
             m.capTilt = 4 * wave(t, 1);
             m.lookY = -0.3;
         }},
    };
    return c;
}

void drawBackdrop(QPainter& p) {
    QLinearGradient wall(0, 0, 0, kSide);
    wall.setColorAt(0, QColor(246, 236, 210));
    wall.setColorAt(0.78, QColor(226, 208, 170));
    wall.setColorAt(0.781, QColor(176, 126, 78));
    wall.setColorAt(1, QColor(136, 92, 54));
    p.fillRect(QRect(0, 0, kSide, kSide), wall);
    // A corner of the blackboard behind him.
    p.setPen(QPen(QColor(128, 86, 48), 4));
    p.setBrush(QColor(44, 78, 62));
    p.drawRect(QRectF(-4, 10, 62, 76));
    p.setPen(QPen(QColor(230, 236, 226, 120), 1.4));
    p.drawLine(QPointF(8, 30), QPointF(40, 30));
    p.drawLine(QPointF(8, 42), QPointF(30, 42));
    p.drawEllipse(QPointF(24, 62), 9, 9);
}

void drawExtras(QPainter& p, const MascotPose& m, const Extras& e, QPointF feet, double scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF head = feet + QPointF(0, (-70 - m.headLift - m.hop) * scale);
    if (e.tear >= 0) {
        const QPointF at = head + QPointF(-9 * scale, (4 + 22 * e.tear) * scale);
        QPainterPath drop;
        drop.moveTo(at + QPointF(0, -4));
        drop.quadTo(at + QPointF(3, 1), at + QPointF(0, 3));
        drop.quadTo(at + QPointF(-3, 1), at + QPointF(0, -4));
        p.setPen(QPen(QColor(60, 120, 200), 0.8));
        p.setBrush(QColor(140, 200, 255, 230));
        p.drawPath(drop);
    }
    for (int i = 0; i < 3 && e.sweat > 0; ++i) {
        const double side = i % 2 ? 1 : -1;
        const QPointF at = head + QPointF(side * (24 + 4 * i) * scale, (-8 - 6 * i) * scale);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 210, 255, int(220 * e.sweat)));
        p.drawEllipse(at, 2.4 * scale, 3.4 * scale);
    }
    for (int i = 0; i < 2 && e.steam > 0; ++i) {
        const double side = i ? 1 : -1;
        for (int k = 0; k < 3; ++k) {
            const QPointF at = head + QPointF(side * (20 + 5 * k) * scale, (-20 - 7 * k) * scale);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, int(170 * e.steam * (1 - 0.25 * k))));
            p.drawEllipse(at, (3 + k) * scale, (2.5 + k) * scale);
        }
    }
    if (e.stars > 0) {
        for (int i = 0; i < 6; ++i) {
            const double a = (e.starTurn + i * 60) * kPi / 180;
            const QPointF c = head + QPointF(std::cos(a) * 44 * scale, std::sin(a) * 30 * scale + 10 * scale);
            QPainterPath star;
            for (int k = 0; k < 10; ++k) {
                const double r = (k % 2 ? 2.2 : 5.5) * scale, b = k * kPi / 5 - kPi / 2;
                const QPointF q = c + QPointF(std::cos(b) * r, std::sin(b) * r);
                k == 0 ? star.moveTo(q) : star.lineTo(q);
            }
            star.closeSubpath();
            p.setPen(QPen(QColor(200, 140, 20), 0.8));
            p.setBrush(QColor(255, 214, 60, int(255 * e.stars)));
            p.drawPath(star);
        }
    }
    p.restore();
}

QImage frame(const Clip& clip, double t) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p);
    MascotPose pose;
    Extras extras;
    clip.pose(t, pose, extras);
    const QPointF feet(75, 134);
    const double scale = 1.02;
    // His shadow stays on the floor while he hops.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 20, int(90 - 3 * pose.hop)));
    p.drawEllipse(feet + QPointF(0, 1), 26 - pose.hop * 0.6, 5);
    drawMascot(p, feet, scale, pose);
    drawExtras(p, pose, extras, feet, scale);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pm_makemascotclips <data folder> [contact sheet.png]\n");
        return 2;
    }
    const std::string root = argv[1];
    QDir().mkpath(QString::fromStdString(root + "/corvane"));
    QDir().mkpath(QString::fromStdString(root + "/tutres"));
    for (const Clip& clip : clips()) {
        const std::string path = root + "/corvane/" + clip.file;
        AviWriter writer;
        if (!writer.open(path, kSide, kSide, kFps)) {
            std::fprintf(stderr, "pm_makemascotclips: cannot write %s\n", path.c_str());
            return 1;
        }
        const int frames = static_cast<int>(clip.seconds * kFps);
        for (int i = 0; i < frames; ++i)
            if (!writer.add(frame(clip, double(i) / frames))) return 1;
        if (!writer.finish()) return 1;
    }
    // A sheet of six frames of every clip, to look the clips over.
    if (argc == 3) {
        QImage sheet(6 * kSide, static_cast<int>(clips().size()) * kSide, QImage::Format_RGB32);
        QPainter p(&sheet);
        for (size_t c = 0; c < clips().size(); ++c)
            for (int k = 0; k < 6; ++k)
                p.drawImage(k * kSide, static_cast<int>(c) * kSide, frame(clips()[c], k / 6.0));
        p.end();
        sheet.save(QString::fromLocal8Bit(argv[2]));
    }
    // The still picture: the first frame of the standby clip.
    const QImage still =
        frame(clips()[7], 0).scaled(137, 137, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!still.save(QString::fromStdString(root + "/tutres/mascot.png"))) return 1;
    return 0;
}
