#include "tutorial/presentationpage.h"

#include <QFontMetrics>

#include <algorithm>

#include "tutorial/menupages.h"
#include "tutorial/pagepictures.h"
#include "tutorial/tutorialsettings.h"

namespace {

enum Spot { Birds, Prof, Ane, Tableau2, Boite2, Sacoche, Page2, Tableau1, Enfants };

QRect zone(int l, int t, int r, int b) {
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// Rows of the tutorial's table: what the video icon's three states and the
// sound icon's two states are.
constexpr int kVideoLabels = 222, kSoundOnLabel = 227, kSoundOffLabel = 228;
// The name of a pupil who left the prompt empty.
constexpr int kGuestRow = 214;
// The front edge of the pupils' table, where the pupil's name card stands.
const QRect kTableFront(118, 366, 231, 16);

// The icons' pictures: a column for "on" and one for "off", a row each.
constexpr int kOnColumn = 465, kOffColumn = 433;
constexpr int kVideoRow = 756, kSoundRow = 788, kLessonRow = 724;

} // namespace

const QRect PresentationPage::kVideoIcon = zone(10, 440, 42, 472);
const QRect PresentationPage::kSoundIcon = zone(42, 440, 74, 472);
const QRect PresentationPage::kLessonIcon = zone(74, 440, 106, 472);

PresentationPage::PresentationPage(PresentationHost& host, TutorialSettings& settings)
    : host_(host), settings_(settings) {}

void PresentationPage::LoadPageDePresentation() {
    pageReady_ = false;
    lit_ = {};
    sounded_ = {};
    picture_ = LoadResBitmap(1);
    loaded_ = true;
    inb2_ = false;
    label_.clear();
}

void PresentationPage::ReleasePageDePresentation() {
    picture_ = QImage();
    loaded_ = false;
    label_.clear();
    cycleLabel_.clear();
}

int PresentationPage::labelRow() const {
    // Each later test overrides an earlier one.
    int r = 0;
    const std::pair<int, int> rows[] = {{Boite2, 1},   {Enfants, 2}, {Page2, 3},  {Ane, 5},    {Tableau1, 6},
                                        {Tableau2, 7}, {Prof, 9},    {Birds, 10}, {Sacoche, 8}};
    for (const auto& [spot, row] : rows)
        if (lit_[static_cast<size_t>(spot)]) r = row;
    if (inb2_) r = 11;
    return r;
}

void PresentationPage::showLabel(QPoint at) {
    const int r = labelRow();
    label_.show(r, host_.labelFirst(r), host_.labelSecond(r), at);
}

void PresentationPage::paint(QPainter& p) {
    if (picture_.isNull()) {
        p.fillRect(QRect(0, 0, 640, 480), QColor(226, 208, 170));
    } else {
        p.drawImage(QPoint(0, 0), picture_, QRect(0, 0, 640, 480));
        const auto icon = [&](const QRect& at, int row, bool on) {
            p.drawImage(at.topLeft(), picture_, QRect(on ? kOnColumn : kOffColumn, row, 32, 32));
        };
        icon(kVideoIcon, kVideoRow, settings_.UseVideo != 0);
        icon(kSoundIcon, kSoundRow, settings_.UseSound);
        icon(kLessonIcon, kLessonRow, inb2_);
    }
    drawNameCard(p);
    if (cycleRunning_) {
        // The cycle shows labels only, never the lit pictures.
        cycleLabel_.paint(p);
        pageReady_ = true;
        return;
    }
    const auto& spots = sceneSpots();
    for (size_t i = 0; i < spots.size(); ++i) {
        if (!lit_[i]) {
            sounded_[i] = false;
            continue;
        }
        if (!picture_.isNull()) p.drawImage(spots[i].drawAt, picture_, spots[i].lit);
        // An object speaks once as it lights up, not at every repaint.
        if (!sounded_[i]) host_.playSound(3, spots[i].sound, false);
        sounded_[i] = true;
    }
    label_.paint(p);
    pageReady_ = true;
}

QString PresentationPage::pupilName() const {
    if (!settings_.nameConfirmed) return {};
    return settings_.PlayerName.empty() ? host_.text(kGuestRow)
                                        : QString::fromStdString(settings_.PlayerName);
}

void PresentationPage::drawNameCard(QPainter& p) const {
    const QString name = pupilName();
    if (name.isEmpty()) return;
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    const QFontMetrics m(f);
    const QString shown = m.elidedText(name, Qt::ElideRight, kTableFront.width() - 16);
    const int w = m.horizontalAdvance(shown) + 16;
    const QRect card(kTableFront.center().x() - w / 2, kTableFront.top(), w, kTableFront.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 76, 44), 1));
    p.setBrush(QColor(252, 246, 228));
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setFont(f);
    p.setPen(QColor(50, 40, 30));
    p.drawText(card, Qt::AlignCenter, shown);
    p.restore();
}

int PresentationPage::iconLabel(QPoint p) const {
    if (kVideoIcon.contains(p)) return kVideoLabels + std::clamp(settings_.UseVideo, 0, 2);
    if (kSoundIcon.contains(p)) return settings_.UseSound ? kSoundOnLabel : kSoundOffLabel;
    return -1;
}

void PresentationPage::mouseMove(QPoint p) {
    if (!pageReady_ || cycleRunning_) return;
    const auto& spots = sceneSpots();
    for (size_t i = 0; i < spots.size(); ++i) {
        bool in = spots[i].zone.contains(p);
        // Objects standing in front of others take the pointer first.
        if (i == Tableau2 && (lit_[Ane] || lit_[Prof])) in = false;
        if (i == Tableau1 && lit_[Prof]) in = false;
        if (i == Enfants && lit_[Birds]) in = false;
        lit_[i] = in;
    }
    if (std::find(lit_.begin(), lit_.end(), true) != lit_.end())
        showLabel(p);
    else if (kLessonIcon.contains(p)) // the icon of a lesson of one's own has a label too
        label_.show(11, host_.labelFirst(11), host_.labelSecond(11), p);
    else if (const int row = iconLabel(p); row >= 0) // above the icon, which it leaves in sight
        label_.show(row, QString(), host_.text(row), QPoint(p.x(), kVideoIcon.top() - 2));
    else
        label_.hide();
    host_.repaintPage();
}

void PresentationPage::leftDown(QPoint p) {
    if (cycleRunning_) return;
    // 1. The video icon: clips need more than 256 colours.
    if (kVideoIcon.contains(p)) {
        settings_.UseVideo = settings_.UseVideo != 0 ? 0 : host_.colourDepth() > 8 ? 1 : 0;
        label_.clear(); // the label named the state before
        host_.repaintPage();
        return;
    }
    // 2. The sound icon switches effects and speech together.
    if (host_.soundWorks()) {
        if (kSoundIcon.contains(p)) {
            const bool on = !settings_.UseSound;
            settings_.UseSound = on;
            settings_.UseCommentaire = on;
            label_.clear();
            host_.repaintPage();
            return;
        }
    } else {
        settings_.UseSound = false;
        host_.repaintPage();
    }
    // 3. A lesson of one's own opens on the release.
    if (kLessonIcon.contains(p)) {
        inb2_ = true;
        host_.repaintPage();
        return;
    }
    // 4. The birds: the blind comes down and the tutorial ends.
    if (lit_[Birds]) {
        host_.playSound(3, "store", true);
        host_.quit();
        return;
    }
    // 5. A lit object opens its lesson's menu page.
    const auto& spots = sceneSpots();
    for (int i : {Sacoche, Boite2, Enfants, Ane, Page2, Tableau2, Tableau1}) {
        if (!lit_[static_cast<size_t>(i)]) continue;
        host_.playSound(10, "clic", true);
        label_.clear();
        host_.openMenu(spots[static_cast<size_t>(i)].opens);
        return;
    }
    // 6. The teacher answers a press strictly inside his zone, lit or not.
    const QRect& prof = spots[Prof].zone;
    if (p.x() > prof.left() && p.x() <= prof.right() && p.y() > prof.top() && p.y() <= prof.bottom()) {
        host_.playSound(10, "clic", true);
        label_.clear();
        host_.openMenu(spots[Prof].opens);
    }
}

void PresentationPage::leftUp(QPoint p) {
    const bool wasDown = inb2_;
    inb2_ = false;
    host_.repaintPage();
    if (!wasDown || !kLessonIcon.contains(p)) return;
    host_.playSound(10, "magie2", true);
    host_.openPersonalLesson();
}

void PresentationPage::rightDown() {
    if (cycleRunning_ || !pageReady_) return;
    cycleRunning_ = true;
    cycleStep_ = 1;
    host_.startTimer(kCycleTimer, 1000);
}

void PresentationPage::rightUp() {
    label_.clear();
    cycleLabel_.clear();
    host_.killTimer(kCycleTimer);
    cycleRunning_ = false;
    host_.repaintPage();
}

void PresentationPage::cycleStep() {
    if (!cycleRunning_) return;
    lit_ = {};
    label_.hide();
    for (const SceneSpot& s : sceneSpots()) {
        if (s.cycleStep != cycleStep_) continue;
        cycleLabel_.clear();
        cycleLabel_.show(s.labelRow, host_.labelFirst(s.labelRow), host_.labelSecond(s.labelRow),
                         s.cyclePoint);
    }
    cycleStep_ = cycleStep_ % 9 + 1;
    host_.playSound(2, "clicsoft", false);
    host_.repaintPage();
}
