#include "tutorial/lessonnotebook.h"

#include <algorithm>

#include "tutorial/pageart.h"

namespace {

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

// The slider's value from the pointer: its knob kept on the track.
int knobPosition(int slider, QPoint p) {
    return std::clamp(p.x() - (slider == 1 ? kSpeedKnobWidth : kKnobWidth) / 2, 500, 556);
}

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
    if (page_ == 0) {
        page_ = 1;
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (kTabs[i].contains(p)) page_ = i + 1;
    const int i = page_ - 1;
    inQuit_ = kQuit[i].contains(p);
    inBack_ = kBack[i].contains(p);
    if (page_ == 1) {
        if (kIcons[0].contains(p) && colours)
            s.UseVideo = (s.UseVideo + 1) % 3;
        else if (kIcons[1].contains(p))
            s.UseCommentaire = !s.UseCommentaire;
        else if (kIcons[2].contains(p))
            s.UseSound = !s.UseSound;
    } else if (page_ == 2) {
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
    setSlider(slider_, p, s);
}

LessonNotebook::Action LessonNotebook::release(QPoint p) {
    slider_ = 0;
    const int i = page_ - 1;
    const bool quit = inQuit_ && i >= 0 && kQuit[i].contains(p);
    const bool back = inBack_ && i >= 0 && kBack[i].contains(p);
    inQuit_ = inBack_ = false;
    if (quit) return Action::Quit;
    if (back) page_ -= 1;
    return Action::None;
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
        p.setBrush(current ? paper : QColor(200, 80 + 40 * i, 60));
        p.setPen(QPen(QColor(60, 40, 20), 1));
        p.drawRoundedRect(kTabs[i].adjusted(0, 2, 0, -2), 4, 4);
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(QColor(40, 30, 20));
        p.drawText(kTabs[i], Qt::AlignCenter, QString::number(i + 1));
    }
    if (page_ == 0) {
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
    auto button = [&](const QRect& r, const QString& sign, const QColor& c) {
        pageart::drawPanel(p, r, false, c);
        f.setPixelSize(18);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, sign);
    };
    button(kQuit[i], QStringLiteral("\u2715"), QColor(170, 40, 40));
    button(kBack[i], QStringLiteral("\u2190"), QColor(90, 110, 150));
    if (page_ == 1) {
        const bool on[3] = {s.UseVideo != 0, s.UseCommentaire, s.UseSound};
        const QString signs[3] = {QStringLiteral("\u25B6"), QStringLiteral("\u201C\u201D"),
                                  QStringLiteral("\u266A")};
        for (int k = 0; k < 3; ++k)
            button(kIcons[k], signs[k], on[k] ? QColor(60, 150, 60) : QColor(130, 130, 130));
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
            const int x = std::clamp(500 + values[k], 500, 564 - w);
            pageart::drawPanel(p, QRect(x, t.top(), w, t.height()), false, QColor(150, 100, 50));
        }
    }
    p.restore();
}
