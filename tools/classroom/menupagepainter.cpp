/*
 * Builds one tall picture for a menu page: the page at rest on top, and its buttons as they look
 * pressed, pasted where the MenuPage says. For a pressed button, menuPicture() has render() draw
 * the whole page again with that button down, then cuts out its zone. The cut therefore carries
 * the same background as the resting page and fits over it without a seam. Colours and emblem come
 * from a table keyed by page number, the zones from the MenuPage.
 */
#include "tools/classroom/menupagepainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <map>

#include "tools/classroom/artkit.h"

namespace {

struct Theme {
    QColor accent;
    int watermark; // chessman type of the page's emblem
};

Theme themeOf(int page) {
    static const std::map<int, Theme> themes = {
        {1, {QColor(60, 140, 80), 4}},   {2, {QColor(60, 110, 180), 2}},  {3, {QColor(150, 50, 70), 6}},
        {5, {QColor(210, 120, 40), 1}},  {6, {QColor(40, 140, 140), 3}},  {7, {QColor(190, 50, 40), 5}},
        {8, {QColor(120, 70, 160), 6}},  {9, {QColor(40, 70, 130), 5}},   {91, {QColor(170, 130, 40), 2}},
        {92, {QColor(150, 110, 50), 6}}, {93, {QColor(180, 90, 120), 5}},
    };
    auto it = themes.find(page);
    // A page without an entry, such as 4, is no error: it gets brown and chessman type 1, a pawn
    // by the list in drawPage().
    return it == themes.end() ? Theme{QColor(120, 90, 60), 1} : it->second;
}

// What is drawn pressed in one rendering of the page.
struct Pressed {
    // An index into the page's buttons, or -1 for none, so a default Pressed means the page at
    // rest.
    int button = -1;
    bool summary = false;
    bool previous = false;
};

void background(QPainter& p, const MenuPage& page, const Theme& theme) {
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0, QColor(246, 238, 216));
    g.setColorAt(1, QColor(226, 210, 176));
    p.fillRect(QRect(0, 0, 640, 480), g);
    // A faint board in the lower right corner and the page's emblem.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if ((i + j) % 2)
                p.fillRect(QRectF(640 - 26 * (i + 1), 480 - 26 * (j + 1), 26, 26), QColor(120, 90, 60, 14));
    // Opacity applies to whatever is drawn from here on, so it has to go back to 1 before the
    // frame.
    p.setOpacity(0.09);
    art::drawChessman(p, theme.watermark, false, QRectF(470, 250, 170, 220));
    p.setOpacity(1);
    // The frame around the page, in the page's colour.
    p.setPen(QPen(QColor(120, 82, 48), 8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 4, 632, 472));
    p.setPen(QPen(theme.accent, 2));
    p.drawRect(QRectF(10, 10, 620, 460));
    // A ribbon under the page's topic.
    const QRectF h = QRectF(page.heading).adjusted(-6, 4, 6, -4);
    QLinearGradient r(h.topLeft(), h.bottomLeft());
    r.setColorAt(0, theme.accent.lighter(150));
    r.setColorAt(1, theme.accent.lighter(118));
    art::softShadow(p, h, 6, 4, 60);
    p.setPen(QPen(theme.accent.darker(130), 1.5));
    p.setBrush(r);
    p.drawRoundedRect(h, 6, 6);
}

// Where the summary icon can stand: its zone, clear of the buttons that
// reach into it (the zones of some pages overlap).
QRectF summaryArea(const MenuPage& page) {
    QRectF r = QRectF(page.summary).adjusted(8, 8, -8, -8);
    for (const MenuButton& b : page.buttons) {
        const QRectF z(b.zone);
        if (!z.intersects(r)) continue;
        QRectF left = r, above = r;
        left.setRight(z.left() - 6);
        above.setBottom(z.top() - 6);
        // Stopping short of the button's left edge or of its top gives two candidates, and the
        // larger one stays. With an area of 100 by 100 at the origin and a button starting at x
        // 70, y 40, left is 64 by 100 and above is 100 by 34, so the tile becomes 64 square. This
        // counts on buttons reaching in from the right or from below. The next button is tested
        // against the area already cut.
        r = left.width() * left.height() >= above.width() * above.height() ? left : above;
    }
    // A square tile, centred where there is room.
    const double side = std::min(r.width(), r.height());
    return QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

// The way back to the classroom: a school house with its bell.
void summaryIcon(QPainter& p, const QRectF& area, bool pressed) {
    const QRectF r = area.translated(pressed ? 1 : 0, pressed ? 1 : 0);
    if (!pressed) art::softShadow(p, r, 10, 4, 90);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pressed ? QColor(70, 90, 130) : QColor(250, 240, 214));
    g.setColorAt(1, pressed ? QColor(40, 56, 90) : QColor(222, 200, 160));
    p.setPen(QPen(QColor(110, 76, 44), 2));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    // The house reaches from -28 to 20 about c, so its middle is at -4; moving c down by 4 centres
    // it at full scale. It is laid out for a tile of 70, and a side of 35 gives s = 0.5.
    const QPointF c = r.center() + QPointF(0, 4);
    const double s = std::min(r.width(), r.height()) / 70.0;
    QPolygonF roof;
    roof << c + QPointF(-28, -8) * s << c + QPointF(0, -28) * s << c + QPointF(28, -8) * s;
    p.setPen(QPen(QColor(90, 40, 30), 1.5));
    p.setBrush(QColor(190, 60, 50));
    p.drawPolygon(roof);
    p.setBrush(QColor(250, 244, 230));
    p.drawRect(QRectF(c + QPointF(-22, -8) * s, QSizeF(44, 28) * s));
    p.setBrush(QColor(120, 80, 44));
    p.drawRect(QRectF(c + QPointF(-5, 4) * s, QSizeF(10, 16) * s));
    p.setBrush(QColor(140, 190, 230));
    p.drawRect(QRectF(c + QPointF(-17, -2) * s, QSizeF(8, 7) * s));
    p.drawRect(QRectF(c + QPointF(9, -2) * s, QSizeF(8, 7) * s));
    p.setBrush(QColor(236, 190, 60));
    p.drawEllipse(c + QPointF(0, -17) * s, 4 * s, 4 * s);
}

// Back to page 9: an arrow curling to the left on a paper tag.
void previousIcon(QPainter& p, const MenuPage& page, bool pressed) {
    const QRectF zone(page.previous);
    // The tag takes only the part of the zone to the right of the summary and ends 6 before
    // zone.right(). With summary.right() 539 and zone.right() 630, it starts at 543 and is 81
    // wide, ending at 624.
    const QRectF r(page.summary.right() + 4, zone.top() + 14, zone.right() - page.summary.right() - 10,
                   zone.height() - 28);
    const QRectF t = r.translated(pressed ? 1 : 0, pressed ? 1 : 0);
    if (!pressed) art::softShadow(p, t, 8, 4, 80);
    p.setPen(QPen(QColor(110, 76, 44), 2));
    p.setBrush(pressed ? QColor(60, 80, 120) : QColor(250, 240, 214));
    p.drawRoundedRect(t, 8, 8);
    QPainterPath arrow;
    const QPointF c = t.center();
    arrow.moveTo(c + QPointF(12, 12));
    arrow.cubicTo(c + QPointF(14, -10), c + QPointF(-2, -12), c + QPointF(-10, -6));
    p.setPen(QPen(pressed ? QColor(250, 250, 250) : QColor(60, 90, 140), 4, Qt::SolidLine, Qt::RoundCap));
    // QPainter fills an open path as if it were closed, so the shaft needs the brush off.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QPolygonF head;
    head << c + QPointF(-16, -3) << c + QPointF(-6, -14) << c + QPointF(-4, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(250, 250, 250) : QColor(60, 90, 140));
    p.drawPolygon(head);
}

// A title card: cream paper with the page's colour down its left edge; dark when pressed.
void card(QPainter& p, const QRectF& zone, const Theme& theme, bool pressed) {
    // A pressed card moves one pixel right and down and loses its shadow, so it seems to sink. The
    // inset of 2 leaves room for that inside the zone, which is all that menuPicture() cuts out.
    const QRectF r = zone.adjusted(2, 2, -2, -2).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    if (!pressed) art::softShadow(p, r, 8, 3, 70);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (pressed) {
        g.setColorAt(0, theme.accent.darker(190));
        g.setColorAt(1, theme.accent.darker(240));
    } else {
        g.setColorAt(0, QColor(255, 252, 240));
        g.setColorAt(1, QColor(236, 226, 200));
    }
    p.setPen(QPen(pressed ? theme.accent.darker(280) : QColor(170, 140, 100), 1.4));
    p.setBrush(g);
    p.drawRoundedRect(r, 8, 8);
    QPainterPath stripe;
    stripe.addRoundedRect(QRectF(r.left(), r.top(), 12, r.height()), 8, 8);
    // The stripe is only 12 wide, so its corners are rounded more tightly than the card's and
    // would stick out past them; cutting it with the card's outline prevents that.
    p.fillPath(stripe.intersected([&] {
        QPainterPath clip;
        clip.addRoundedRect(r, 8, 8);
        return clip;
    }()),
               pressed ? theme.accent.lighter(110) : theme.accent);
}

// A piece tile of page 2: one chessman on a square of the board.
void pieceTile(QPainter& p, const QRectF& zone, int type, bool pressed) {
    const QRectF r = zone.adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(90, 60, 36), 1.4));
    p.setBrush(pressed ? QColor(70, 50, 34) : QColor(236, 214, 174));
    p.drawRoundedRect(r, 4, 4);
    // Only the chessman shifts when pressed; the tile keeps its place and changes colour.
    const QRectF piece = r.adjusted(7, 5, -7, -4).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    art::drawChessman(p, type, true, piece);
}

// A group zone: a panel holding its buttons, its title band at the top.
void groupPanel(QPainter& p, const QRectF& zone, const QRectF& title, const Theme& theme, bool pressed) {
    const QRectF r = zone.adjusted(1, 1, -1, -1);
    art::softShadow(p, r, 10, 4, 70);
    p.setPen(QPen(pressed ? theme.accent.lighter(130) : theme.accent.darker(120), pressed ? 3 : 2));
    p.setBrush(pressed ? theme.accent.darker(210) : QColor(246, 236, 212));
    p.drawRoundedRect(r, 10, 10);
    QPainterPath band;
    band.addRoundedRect(QRectF(title).adjusted(4, 4, -4, -4), 8, 8);
    p.fillPath(band, pressed ? theme.accent.darker(150) : theme.accent.lighter(160));
}

void drawPage(QPainter& p, const MenuPage& page, const Pressed& pressed) {
    const Theme theme = themeOf(page.page);
    background(p, page, theme);
    summaryIcon(p, summaryArea(page), pressed.summary);
    if (!page.previous.isNull()) previousIcon(p, page, pressed.previous);
    // Page 2's piece buttons show, in order: rook, bishop, knight, queen, king, pawn.
    static const int pieceTypes[6] = {4, 3, 2, 5, 6, 1};
    // The first test is needed because -1 also means no button: without it, a page whose group is
    // -1 would count as having its group pressed.
    const bool groupPressed = page.group >= 0 && pressed.button == page.group;
    // The panel fills its zone, so it goes down before the buttons that stand in it, and the loop
    // below skips its index.
    if (page.group >= 0)
        groupPanel(p, page.buttons[static_cast<size_t>(page.group)].zone, page.groupTitle, theme,
                   groupPressed);
    for (size_t i = 0; i < page.buttons.size(); ++i) {
        if (static_cast<int>(i) == page.group) continue;
        // A button is down by itself or along with its group. On page 2 a pressed group takes the
        // other buttons with it; elsewhere only those listed in groupMembers.
        const bool down = pressed.button == static_cast<int>(i) || (groupPressed && page.page == 2) ||
                          (groupPressed && std::count(page.groupMembers.begin(), page.groupMembers.end(), i));
        // Pieces start at index 3: button 3 shows type 4 and button 8 type 1. pieceTypes has six
        // entries, so page 2 can hold nine buttons at most.
        if (page.page == 2 && i >= 3)
            pieceTile(p, page.buttons[i].zone, pieceTypes[i - 3], down);
        else
            card(p, page.buttons[i].zone, theme, down);
    }
}

QImage render(const MenuPage& page, const Pressed& pressed) {
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawPage(p, page, pressed);
    return image;
}

} // namespace

QImage menuPicture(const MenuPage& page) {
    int height = 480;
    // The picture grows to the lowest pressed piece: one placed at y 500 with a zone 60 high makes
    // it 560 high. What neither the page nor a piece covers stays black.
    for (const MenuButton& b : page.buttons)
        height = std::max(height, b.pressed.y() + b.zone.height());
    height = std::max(height, page.summaryPressed.y() + page.summaryPressedHeight);
    if (!page.previous.isNull()) height = std::max(height, page.previousPressed.y() + page.previous.height());
    QImage picture(640, height, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 0));
    QPainter p(&picture);
    p.drawImage(0, 0, render(page, {}));
    // Each pressed picture is cut from the page drawn with that button down;
    // the group goes last, so the piece tiles inside it match its own.
    for (size_t i = 0; i < page.buttons.size(); ++i) {
        const MenuButton& b = page.buttons[i];
        p.drawImage(b.pressed, render(page, {static_cast<int>(i), false, false}).copy(b.zone));
    }
    if (page.group >= 0) {
        const MenuButton& g = page.buttons[static_cast<size_t>(page.group)];
        // The loop has pasted the group once already; this second paste covers what later buttons
        // may have put inside its rectangle.
        p.drawImage(g.pressed, render(page, {page.group, false, false}).copy(g.zone));
    }
    // The pressed summary has a height of its own, so the cut takes its corner and width from the
    // zone but not its height.
    const QRect summary(page.summary.topLeft(), QSize(page.summary.width(), page.summaryPressedHeight));
    p.drawImage(page.summaryPressed, render(page, {-1, true, false}).copy(summary));
    if (!page.previous.isNull())
        p.drawImage(page.previousPressed, render(page, {-1, false, true}).copy(page.previous));
    return picture;
}
