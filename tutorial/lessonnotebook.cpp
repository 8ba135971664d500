/*
 * Hit-tests the pointer against fixed rectangles, changes the settings it is handed and paints the
 * notebook from the same rectangles. A press records the held button or slider; drag moves that
 * slider, and release clears the record and decides whether the button counts. page_ is 0 when
 * closed and 1 to 3 when open, so tables with one entry a page are read at page_ - 1, and only
 * once 0 is ruled out.
 */
#include "tutorial/lessonnotebook.h"

#include <algorithm>

#include "tutorial/pageart.h"

namespace {

// A QRect made from two points includes both corners, so taking 1 off makes right and bottom
// exclusive: the first tab, 604 to 624, is 20 pixels wide.
QRect zone(int l, int t, int r, int b) {
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

const QRect kArea = zone(443, 161, 640, 460);
const QRect kTabs[3] = {zone(604, 161, 624, 262), zone(604, 263, 624, 351), zone(604, 352, 624, 442)};
const QRect kIcons[3] = {zone(485, 190, 517, 222), zone(485, 240, 517, 272), zone(485, 290, 517, 322)};
const QRect kQuit[3] = {zone(467, 369, 508, 433), zone(470, 353, 510, 417), zone(472, 360, 514, 423)};
const QRect kBack[3] = {zone(547, 378, 587, 417), zone(550, 367, 591, 407), zone(554, 376, 594, 415)};
const QRect kTracks[3] = {zone(500, 186, 564, 212), zone(500, 220, 564, 246), zone(500, 258, 564, 284)};
constexpr int kKnobWidth = 17, kSpeedKnobWidth = 11;
// Rows of the tutorial's table: the labels of the tabs, the quit and back
// buttons, the video option's three states, speech and sound on and off,
// and the three sliders.
constexpr int kTabLabels = 217, kQuitLabel = 220, kBackLabel = 221, kVideoLabels = 222, kSpeechOn = 225,
              kSpeechOff = 226, kSoundOn = 227, kSoundOff = 228, kSliderLabels = 229;

// The slider's value from the pointer: its knob kept on the track.
int knobPosition(int slider, QPoint p) {
    // Half the knob's width is taken off so that the knob sits centred under the pointer: a volume
    // knob is 17 wide, so x 528 gives 520.
    return std::clamp(p.x() - (slider == 1 ? kSpeedKnobWidth : kKnobWidth) / 2, 500, 556);
}

// A knob place of 500 to 556 becomes a speed of 1 to 29, two pixels a step, or a volume of 0 to
// 56. Slider 0 matches no branch, so a drag with no slider held changes nothing.
void setSlider(int slider, QPoint p, TutorialSettings& s) {
    const int at = knobPosition(slider, p);
    if (slider == 1)
        s.VitesseSprite = (at - 500) / 2 + 1;
    else if (slider == 2)
        s.SpeechVolume = at - 500;
    else if (slider == 3)
        s.FxVolume = at - 500;
}

} // namespace

bool LessonNotebook::inArea(QPoint p) {
    return kArea.contains(p);
}

void LessonNotebook::press(QPoint p, TutorialSettings& s, bool colours) {
    if (!kArea.contains(p)) return;
    // On a closed notebook a press anywhere in the area opens it, on page 1 unless a tab was hit.
    // The return keeps that same press from also working an option of the page it has just opened.
    if (page_ == 0) {
        page_ = 1;
        for (int i = 0; i < 3; ++i)
            if (kTabs[i].contains(p)) page_ = i + 1;
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (kTabs[i].contains(p)) page_ = i + 1;
    // Taken after the tab test, so the rest of the press works on the page now showing. The tabs
    // start at x 604, right of every button, icon and track, so a press that turns the page hits
    // nothing else.
    const int i = page_ - 1;
    // Only noted here: the button acts in release, and only if the pointer is still over it, so
    // the pupil can slide off to cancel.
    inQuit_ = kQuit[i].contains(p);
    inBack_ = kBack[i].contains(p);
    if (page_ == 1) {
        // The video option steps through 0, 1, 2 and back to 0, and only when colours is true.
        if (kIcons[0].contains(p) && colours)
            s.UseVideo = (s.UseVideo + 1) % 3;
        else if (kIcons[1].contains(p))
            s.UseCommentaire = !s.UseCommentaire;
        else if (kIcons[2].contains(p))
            s.UseSound = !s.UseSound;
    } else if (page_ == 2) {
        // Cleared first, so that a press beside the tracks leaves no slider held and setSlider
        // then does nothing.
        slider_ = 0;
        for (int t = 0; t < 3; ++t)
            if (kTracks[t].contains(p)) slider_ = t + 1;
        // A press on the speed track takes the pointer's place as it is.
        if (slider_ == 1)
            s.VitesseSprite = (p.x() - 500) / 2 + 1;
        else
            setSlider(slider_, p, s);
    }
}

void LessonNotebook::drag(QPoint p, TutorialSettings& s) {
    // Only the pointer's x is used, so the slider keeps following when the pointer strays above or
    // below its track.
    setSlider(slider_, p, s);
}

LessonNotebook::Action LessonNotebook::release(QPoint p) {
    slider_ = 0;
    // This is -1 if the notebook was closed while a button was held, since close and toggle leave
    // the flags alone. The i >= 0 tests must stay before the table reads.
    const int i = page_ - 1;
    const bool quit = inQuit_ && i >= 0 && kQuit[i].contains(p);
    const bool back = inBack_ && i >= 0 && kBack[i].contains(p);
    inQuit_ = inBack_ = false;
    if (quit) return Action::Quit;
    // Back from page 3 shows page 2, and back from page 1 gives 0, which closes the notebook.
    if (back) page_ -= 1;
    return Action::None;
}

// The rectangle is written only when something is found, so on -1 the caller's zone keeps its old
// value.
int LessonNotebook::labelAt(QPoint p, const TutorialSettings& s, QRect* zone) const {
    const auto at = [&](const QRect& z, int row) {
        if (zone) *zone = z;
        return row;
    };
    // Tested before the closed check because the tabs can be seen and pressed on a closed notebook
    // too.
    for (int i = 0; i < 3; ++i)
        if (kTabs[i].contains(p)) return at(kTabs[i], kTabLabels + i);
    if (page_ == 0 || !kArea.contains(p)) return -1;
    const int i = page_ - 1;
    if (kQuit[i].contains(p)) return at(kQuit[i], kQuitLabel);
    if (kBack[i].contains(p)) return at(kBack[i], kBackLabel);
    if (page_ == 1) {
        // The clamp keeps the row within 222 to 224; a value of 3 would otherwise show the speech
        // label at 225.
        if (kIcons[0].contains(p)) return at(kIcons[0], kVideoLabels + std::clamp(s.UseVideo, 0, 2));
        if (kIcons[1].contains(p)) return at(kIcons[1], s.UseCommentaire ? kSpeechOn : kSpeechOff);
        if (kIcons[2].contains(p)) return at(kIcons[2], s.UseSound ? kSoundOn : kSoundOff);
    } else if (page_ == 2) {
        for (int t = 0; t < 3; ++t)
            if (kTracks[t].contains(p)) return at(kTracks[t], kSliderLabels + t);
    }
    return -1;
}

void LessonNotebook::draw(QPainter& p, const TutorialSettings& s) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    const QColor paper(246, 240, 222);
    // The tabs stay visible at the right edge, closed or open.
    for (int i = 0; i < 3; ++i) {
        const bool current = page_ == i + 1;
        // The current tab takes the page's paper colour, so that it looks joined to it.
        p.setBrush(current ? paper : QColor(200, 80 + 40 * i, 60));
        p.setPen(QPen(QColor(60, 40, 20), 1));
        p.drawRoundedRect(kTabs[i].adjusted(0, 2, 0, -2), 4, 4);
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(QColor(40, 30, 20));
        p.drawText(kTabs[i], Qt::AlignCenter, QString::number(i + 1));
    }
    if (page_ == 0) {
        // This early way out needs its own restore to match the save above, or the caller's
        // painter would keep the changed pen, brush and font.
        p.restore();
        return;
    }
    p.setBrush(paper);
    p.setPen(QPen(QColor(90, 70, 40), 2));
    p.drawRoundedRect(QRect(443, 161, 160, 299), 6, 6);
    // Ring binding on the left edge.
    p.setPen(QPen(QColor(120, 120, 130), 3));
    for (int y = 175; y < 450; y += 22)
        p.drawEllipse(QPoint(447, y), 4, 4);
    const int i = page_ - 1;
    // A held button sinks: darker, its sign moved down and right.
    auto button = [&](const QRect& r, const QString& sign, const QColor& c, bool down = false) {
        pageart::drawPanel(p, down ? r.adjusted(1, 2, 1, 2) : r, false, down ? c.darker(140) : c);
        f.setPixelSize(18);
        p.setFont(f);
        p.setPen(down ? QColor(220, 220, 220) : Qt::white);
        p.drawText(down ? r.translated(1, 2) : r, Qt::AlignCenter, sign);
    };
    auto strike = [&](const QRect& r) {
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(r.topLeft() + QPoint(7, 7), r.bottomRight() - QPoint(6, 6));
    };
    button(kQuit[i], QStringLiteral("\u2715"), QColor(170, 40, 40), inQuit_);
    button(kBack[i], QStringLiteral("\u2190"), QColor(90, 110, 150), inBack_);
    if (page_ == 1) {
        // Video states 1 and 2 both count as on; the small clock below tells them apart.
        const bool on[3] = {s.UseVideo != 0, s.UseCommentaire, s.UseSound};
        const QString signs[3] = {QStringLiteral("\u25B6"), QStringLiteral("\u201C\u201D"),
                                  QStringLiteral("\u266A")};
        for (int k = 0; k < 3; ++k) {
            button(kIcons[k], signs[k], on[k] ? QColor(60, 150, 60) : QColor(130, 130, 130));
            if (!on[k]) strike(kIcons[k]);
        }
        // The mascot's third state, its waiting too: a small clock on the icon.
        if (s.UseVideo == 2) {
            const QPointF c = QRectF(kIcons[0]).bottomRight() - QPointF(5, 5);
            p.setPen(QPen(QColor(40, 60, 30), 1.5));
            p.setBrush(QColor(250, 236, 140));
            p.drawEllipse(c, 7, 7);
            p.drawLine(c, c + QPointF(0, -5));
            p.drawLine(c, c + QPointF(3.5, 0));
        }
    } else if (page_ == 2) {
        // The knobs: the speed at 500 + 2 x the step, the volumes at 500 + their value.
        const int values[3] = {2 * s.VitesseSprite, s.SpeechVolume, s.FxVolume};
        const char16_t* signs[3] = {u"\u27A4", u"\u201C\u201D", u"\u266A"};
        for (int k = 0; k < 3; ++k) {
            const QRect t = kTracks[k];
            f.setPixelSize(12);
            p.setFont(f);
            p.setPen(QColor(90, 70, 40));
            p.drawText(QRect(468, t.top(), 30, t.height()), Qt::AlignCenter, QString::fromUtf16(signs[k]));
            p.setPen(QPen(QColor(90, 70, 40), 3));
            p.drawLine(t.left(), t.center().y(), t.right(), t.center().y());
            const int w = k == 0 ? kSpeedKnobWidth : kKnobWidth;
            // Stops the knob at the track's right end: a volume of 56 would stand at 556, but a
            // knob 17 wide is held at 547.
            const int x = std::clamp(500 + values[k], 500, 564 - w);
            pageart::drawPanel(p, QRect(x, t.top(), w, t.height()), false, QColor(150, 100, 50));
        }
    }
    p.restore();
}
