/*
 * Shows one lesson menu page and turns mouse actions on it into calls to the host. Loading a page
 * writes the heading, and on most pages the titles, into the picture once; painting then copies
 * the visible part and lays pressed pictures, remaining titles and the hover label over it. A
 * press only sets flags and plays a sound, and the release acts on those flags if the pointer is
 * still in the same zone. The page record is kept by pointer, so it must outlive its stay on the
 * screen. With no page loaded, painting and mouse calls do nothing.
 */
#include "tutorial/menupageview.h"

#include <algorithm>

#include "tutorial/pagepictures.h"
#include "tutorial/writeln.h"

namespace {
// The one-line labels of the return zones, in the second-line rows of the labels.
constexpr int kSummaryLabel = 52, kPreviousLabel = 53;
constexpr int kGroupFont = 30;
const QColor kHeading(255, 250, 236);
// A card's coloured stripe down its left edge, which its title keeps clear of.
constexpr int kStripe = 14;
// Page 3's lessons stand in two columns, the first four at the bottom left:
// each card carries its lesson's number.
constexpr int kNumberedPage = 3;
constexpr int kBadge = 10, kTick = 9;

// These indexes follow from the order in which page 2's buttons are added: three wide ones, then
// the six tiles.
bool isPieceTile(const MenuPage& page, int index) {
    return page.page == 2 && index >= 3 && index <= 8;
}
} // namespace

// This colour is also a signal: writeTitle turns a card green only when it is given kDone, so the
// pressed colour must stay different from it.
const QColor MenuPageView::kDone(0xC8, 0xFA, 0xC8);
const QColor MenuPageView::kToDo(0x32, 0x32, 0x32);
const QColor MenuPageView::kPressed(0xFA, 0xFA, 0xFA);

void MenuPageView::LoadPageLecon(const MenuPage& page) {
    page_ = &page;
    pageReady_ = false;
    picture_ = LoadResBitmap(page.picture);
    // Without its picture the page gets a plain ground of the visible size, so that heading and
    // titles still have something to be written on.
    if (picture_.isNull()) {
        picture_ = QImage(640, 480, QImage::Format_RGB32);
        picture_.fill(QColor(236, 222, 190));
    }
    // Flags left from the page before would otherwise show a button of the new page as pressed.
    pressed_ = {};
    summaryPressed_ = previousPressed_ = false;
    label_.clear();
    if (page.intro) {
        // Page 7 has its own flag and any other page with an intro uses the second one. That suits
        // page 93 alone; a third page with an intro would share its flag and could stay silent.
        bool& played = page.page == 7 ? JoueSonMat : JoueSonQueen;
        if (!played) host_.playSound(1, page.intro, false);
        played = true;
    }
    {
        // The block ends this painter before EcritSurLesBoutons opens its own, as an image can
        // have only one active painter. The heading's size follows its zone: page 1's is 27 high
        // and gives 25, page 91's is 50 high and gives the limit, 34.
        QPainter p(&picture_);
        WritelnXY(p, page.heading, kHeading, std::min(34, page.heading.height() - 2),
                  host_.text(page.topicRow));
    }
    if (!titlesEachPaint()) EcritSurLesBoutons(static_cast<int>(page.buttons.size()), 0);
}

// The pressed flags are left as they are until the next load; the null page pointer is what stops
// painting and mouse handling.
void MenuPageView::ReleasePageLecon() {
    picture_ = QImage();
    page_ = nullptr;
    label_.clear();
}

QColor MenuPageView::progressColour(int index) const {
    return host_.done(page_->lessonRow, index) ? kDone : kToDo;
}

void MenuPageView::writeTitle(QPainter& p, int index, const QRect& where, const QColor& colour) const {
    const MenuButton& b = page_->buttons[static_cast<size_t>(index)];
    const bool done = host_.done(page_->lessonRow, index);
    // The title's room starts 14 pixels in, on page 3 at 14 + 22 = 36 to clear the number, and a
    // finished lesson gives up 26 on the right for the tick. A 350 wide card on page 3 thus keeps
    // 288 once finished.
    const int left = kStripe + (page_->page == kNumberedPage ? 2 * kBadge + 2 : 0);
    const QRect room = where.adjusted(left, 0, done ? -(2 * kTick + 8) : 0, 0);
    // A finished lesson's card turns green, under its pale green title.
    if (done && colour == kDone && !isPieceTile(*page_, index)) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(52, 128, 64));
        p.drawRoundedRect(QRectF(where).adjusted(kStripe, 3.5, -3.5, -3.5), 6, 6);
        p.restore();
    }
    WritelnXY(p, room, colour, b.font, host_.text(page_->firstTitle + index));
    marks(p, index, where);
}

// The lesson's number on page 3, and on every page a green tick on a
// lesson the pupil has finished.
void MenuPageView::marks(QPainter& p, int index, const QRect& where) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (page_->page == kNumberedPage) {
        // With a radius of 10 the badge reaches from the card's left edge to 20 pixels in, short
        // of the title at 36.
        const QPointF c(where.left() + kStripe - 4, where.center().y() + 0.5);
        p.setPen(QPen(QColor(70, 40, 30), 1.5));
        p.setBrush(QColor(252, 246, 230));
        p.drawEllipse(c, kBadge, kBadge);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(c - QPointF(kBadge, kBadge), QSizeF(2 * kBadge, 2 * kBadge)), Qt::AlignCenter,
                   QString::number(index + 1));
    }
    if (host_.done(page_->lessonRow, index)) {
        const bool tile = isPieceTile(*page_, index);
        const double r = tile ? 7 : kTick;
        // A tile has its smaller tick in the top right corner. On a card the disc's centre is 15
        // pixels from the right edge, within the 26 that writeTitle keeps free.
        const QPointF c = tile ? QPointF(where.right() - r, where.top() + r)
                               : QPointF(where.right() - kTick - 6, where.center().y() + 0.5);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(30, 150, 60));
        p.drawEllipse(c, r, r);
        p.setPen(QPen(Qt::white, tile ? 2 : 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The tick's points are laid out for radius 9 and shrink with the disc: on a tile, 7 / 9
        // makes 4.5 about 3.5.
        const double k = r / kTick;
        QPolygonF tick;
        tick << c + QPointF(-4.5, 0.5) * k << c + QPointF(-1.5, 3.5) * k << c + QPointF(4.5, -3.5) * k;
        p.drawPolyline(tick);
    }
    p.restore();
}

// Writes each title twice, on the button and on its pressed picture further down, so that paint
// has only to copy rectangles. It must run after the page picture is loaded.
void MenuPageView::EcritSurLesBoutons(int end, int first) {
    QPainter p(&picture_);
    for (int i = first; i < end; ++i)
        writeTitle(p, i, page_->buttons[static_cast<size_t>(i)].zone, progressColour(i));
    for (int i = first; i < end; ++i) {
        const MenuButton& b = page_->buttons[static_cast<size_t>(i)];
        writeTitle(p, i, QRect(b.pressed, b.zone.size()), kPressed);
    }
}

// Needs a page with a group, since the group index is used unchecked; paint calls it only for
// pages 2 and 5. The colour follows the group's own progress entry.
void MenuPageView::writeGroupTitles(QPainter& p, bool pressed) const {
    const int g = page_->group;
    WritelnXY(p, page_->groupTitle, pressed ? kPressed : progressColour(g), kGroupFont,
              host_.text(page_->firstTitle + g));
}

void MenuPageView::paint(QPainter& p) {
    if (!page_) return;
    p.drawImage(QPoint(0, 0), picture_, QRect(0, 0, 640, 480));
    for (size_t i = 0; i < page_->buttons.size(); ++i) {
        // The flag array has 13 places and the button index is used directly, so a page must not
        // have more buttons than that.
        if (!pressed_[i]) continue;
        const MenuButton& b = page_->buttons[i];
        p.drawImage(b.zone.topLeft(), picture_, QRect(b.pressed, b.zone.size()));
    }
    if (summaryPressed_)
        p.drawImage(page_->summary.topLeft(), picture_,
                    QRect(page_->summaryPressed, QSize(page_->summary.width(), page_->summaryPressedHeight)));
    if (previousPressed_)
        p.drawImage(page_->previous.topLeft(), picture_,
                    QRect(page_->previousPressed, page_->previous.size()));
    if (titlesEachPaint()) {
        // The group's index also serves as the number of buttons before it, so the group has to be
        // the last button. When page 5's group is held, its members 2 and 3 take the pressed
        // colour as well.
        const int g = page_->group;
        const bool groupDown = pressed_[static_cast<size_t>(g)];
        for (int i = 0; i < g; ++i) {
            const bool member =
                groupDown && std::count(page_->groupMembers.begin(), page_->groupMembers.end(), i);
            const bool down = pressed_[static_cast<size_t>(i)] || member;
            writeTitle(p, i, page_->buttons[static_cast<size_t>(i)].zone,
                       down ? kPressed : progressColour(i));
        }
        writeGroupTitles(p, groupDown);
    }
    label_.paint(p);
    // Until this first paint mouseMove does nothing, so no label comes up before the page is seen.
    pageReady_ = true;
}

void MenuPageView::leftDown(QPoint p) {
    if (!page_) return;
    label_.hide();
    // On these pages the group zone surrounds other buttons. At (120, 300) on page 2 both tile 3
    // and the group contain the point, and only the tile, being first, is pressed.
    const bool firstWins = page_->page == 2 || page_->page == 5;
    bool found = false;
    for (size_t i = 0; i < page_->buttons.size(); ++i) {
        const MenuButton& b = page_->buttons[i];
        pressed_[i] = !found && b.zone.contains(p);
        if (!pressed_[i]) continue;
        if (page_->page == 2 && i >= 3 && i <= 8)
            host_.playSound(10, "clicsoft", false);
        else if (page_->page != 91)
            host_.playSound(10, "tinc", false);
        found = firstWins;
    }
    // On page 2 the summary zone and button 0 overlap; at (80, 70) both contain the point and the
    // button wins.
    summaryPressed_ = page_->summary.contains(p) && !pressed_[0];
    if (summaryPressed_) host_.playSound(2, "clic", false);
    // The summary goes before the previous zone where they overlap, as at (60, 20) on page 91.
    previousPressed_ = multiPage() && page_->previous.contains(p) && !summaryPressed_;
    if (previousPressed_) host_.playSound(2, "clic", false);
    host_.repaintPage();
}

void MenuPageView::leftUp(QPoint p) {
    if (!page_) return;
    // 1.-2. The summary zone.
    if (summaryPressed_ && page_->summary.contains(p) && !previousPressed_) {
        host_.Sommaire();
        return;
    }
    summaryPressed_ = false;
    // 3. Pages 91 to 93: back to page 9.
    if (previousPressed_ && page_->previous.contains(p)) {
        // Cleared before the host is called, and the method returns straight after, because
        // entering a menu may load another page into this view.
        previousPressed_ = false;
        host_.playSound(10, "tinc", false);
        host_.enterMenu(9);
        return;
    }
    previousPressed_ = false;
    // 4. A button released where it was pressed starts its lesson or page.
    for (size_t i = 0; i < page_->buttons.size(); ++i) {
        if (!pressed_[i]) continue;
        // The flag goes whether or not the release is inside, so dragging off a button cancels it.
        // The group zone can be pressed but starts nothing.
        pressed_[i] = false;
        const MenuButton& b = page_->buttons[i];
        if (!b.zone.contains(p) || static_cast<int>(i) == page_->group) continue;
        if (b.opens > 0) {
            host_.enterMenu(b.opens);
            return;
        }
        if (b.lesson) {
            const MenuPage& page = *page_;
            host_.startLesson(page.page, page.lessonRow, static_cast<int>(i), b.lesson);
            return;
        }
    }
    label_.clear();
    host_.repaintPage();
}

void MenuPageView::mouseMove(QPoint p) {
    if (!page_ || !pageReady_) return;
    const bool shown = label_.visible();
    // While a return zone is held its label state is frozen; the label changes again only after
    // the release.
    if (multiPage() ? (!summaryPressed_ && !previousPressed_) : !summaryPressed_) {
        if (page_->summary.contains(p))
            label_.show(12, QString(), host_.text(kSummaryLabel), p);
        else if (multiPage() && page_->previous.contains(p))
            label_.show(13, QString(), host_.text(kPreviousLabel), p);
        else
            label_.hide();
    }
    // The earlier state counts too, or a label just hidden would stay on the screen. With no label
    // before or after, a move costs no repaint.
    if (shown || label_.visible()) host_.repaintPage();
}
