// Draws the course's page pictures into <data>/tutres: the presentation
// page (1.png: the classroom, and below it each object lit and the icons'
// pictures), the lesson menu pages (4.png to 14.png: each page and below it
// the pressed pictures of its buttons and zones) and the promotion chooser
// (15.png). Nothing is written on them: the program writes the titles.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>

#include "tools/classroom/artkit.h"
#include "tools/classroom/classroomscene.h"
#include "tools/classroom/menupagepainter.h"
#include "tutorial/menupages.h"

namespace {

void iconBase(QPainter& p, const QRectF& r, bool on) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, on ? QColor(255, 226, 130) : QColor(196, 188, 176));
    g.setColorAt(1, on ? QColor(226, 150, 50) : QColor(138, 130, 120));
    p.setPen(QPen(on ? QColor(120, 70, 20) : QColor(80, 74, 68), 1.4));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 7, 7);
}

void offSlash(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft() + QPointF(7, 7), r.bottomRight() - QPointF(7, 7));
}

// The video icon: a small film screen with the mascot's cap.
void videoIcon(QPainter& p, const QRectF& r, bool on) {
    iconBase(p, r, on);
    p.setPen(QPen(QColor(40, 30, 20), 1.4));
    p.setBrush(on ? QColor(60, 110, 170) : QColor(90, 96, 104));
    p.drawRoundedRect(QRectF(r.left() + 6, r.top() + 8, 20, 15), 2, 2);
    p.setBrush(QColor(20, 20, 30));
    QPolygonF cap;
    cap << QPointF(r.left() + 10, r.top() + 15) << QPointF(r.left() + 16, r.top() + 12)
        << QPointF(r.left() + 22, r.top() + 15) << QPointF(r.left() + 16, r.top() + 18);
    p.drawPolygon(cap);
    p.drawLine(QPointF(r.left() + 12, r.top() + 26), QPointF(r.left() + 20, r.top() + 26));
    if (!on) offSlash(p, r);
}

void soundIcon(QPainter& p, const QRectF& r, bool on) {
    iconBase(p, r, on);
    QPolygonF speaker;
    speaker << QPointF(r.left() + 7, r.top() + 13) << QPointF(r.left() + 12, r.top() + 13)
            << QPointF(r.left() + 18, r.top() + 8) << QPointF(r.left() + 18, r.top() + 24)
            << QPointF(r.left() + 12, r.top() + 19) << QPointF(r.left() + 7, r.top() + 19);
    p.setPen(QPen(QColor(40, 30, 20), 1.2));
    p.setBrush(QColor(50, 44, 40));
    p.drawPolygon(speaker);
    p.setBrush(Qt::NoBrush);
    if (on) {
        p.setPen(QPen(QColor(50, 44, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(r.left() + 14, r.top() + 11, 8, 10), -50 * 16, 100 * 16);
        p.drawArc(QRectF(r.left() + 14, r.top() + 7, 14, 18), -50 * 16, 100 * 16);
    } else {
        offSlash(p, r);
    }
}

// A lesson of one's own: a scroll with a chessman, pressed when held.
void lessonIcon(QPainter& p, const QRectF& r, bool pressed) {
    iconBase(p, r.translated(pressed ? 1 : 0, pressed ? 1 : 0), pressed);
    const QRectF s = r.adjusted(8, 6, -8, -6).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    p.setPen(QPen(QColor(120, 100, 70), 1));
    p.setBrush(QColor(250, 244, 224));
    p.drawRoundedRect(s, 2, 2);
    p.setPen(QPen(QColor(120, 100, 70), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(s.left() + 3, s.top() + 5 + i * 4), QPointF(s.right() - 3, s.top() + 5 + i * 4));
    art::drawChessman(p, 1, false, QRectF(s.center().x() - 4, s.bottom() - 9, 8, 8));
}

QImage presentation() {
    QImage atlas(640, 829, QImage::Format_RGB32);
    atlas.fill(QColor(0, 0, 0));
    QPainter p(&atlas);
    p.drawImage(0, 0, classroom::scene(-1));
    // Each object lit, cut from the whole scene so that what stands in front
    // of it keeps its place.
    const auto& spots = sceneSpots();
    for (size_t i = 0; i < spots.size(); ++i) {
        const QImage lit = classroom::scene(static_cast<int>(i));
        const QRect& at = spots[i].lit;
        p.drawImage(at.topLeft(), lit.copy(QRect(spots[i].drawAt, at.size())));
    }
    p.setRenderHint(QPainter::Antialiasing);
    for (bool on : {false, true}) {
        const int x = on ? 465 : 433;
        lessonIcon(p, QRectF(x, 724, 32, 32), on);
        videoIcon(p, QRectF(x, 756, 32, 32), on);
        soundIcon(p, QRectF(x, 788, 32, 32), on);
    }
    return atlas;
}

// The chooser: a wooden tray with four cells at 22 + 40k, 22 to 62.
QImage promotionChooser() {
    QImage image(200, 84, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 84);
    g.setColorAt(0, QColor(196, 146, 96));
    g.setColorAt(1, QColor(140, 92, 52));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(QColor(90, 56, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 3, 194, 78), 8, 8);
    for (int k = 0; k < 4; ++k) {
        const QRectF cell(22 + 40 * k, 22, 40, 40);
        p.setPen(QPen(QColor(100, 64, 34), 1.5));
        p.setBrush(k % 2 ? QColor(240, 218, 178) : QColor(210, 170, 120));
        p.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 4, 4);
    }
    return image;
}

bool save(const QImage& image, const std::string& path) {
    if (image.save(QString::fromStdString(path))) return true;
    std::fprintf(stderr, "pm_makeclassroom: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pm_makeclassroom <data folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/tutres";
    QDir().mkpath(QString::fromStdString(folder));
    bool ok = save(presentation(), folder + "/1.png") && save(promotionChooser(), folder + "/15.png");
    for (const MenuPage& page : menuPages())
        ok = ok && save(menuPicture(page), folder + "/" + std::to_string(page.picture) + ".png");
    return ok ? 0 : 1;
}
