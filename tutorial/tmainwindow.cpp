/*
 * Moves the window between its pages, fits the page to the window and starts and ends lessons.
 * LanceLecon finds and compiles a file, refusal decides whether it may start, and the interpreter
 * then runs the list, calling back here for sound, clips and timers. Every way out of a lesson
 * stops the interpreter before DeleteLecons, because it works on the commands that are freed.
 * Timer events reach runTimer, which picks the page or the standby clip by timer id.
 */
#include "tutorial/tmainwindow.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "platform/fs/datafilesearch.h"
#include "platform/ui/messagebox.h"
#include "tutorial/lessoncompiler.h"
#include "tutorial/mascotclip.h"
#include "tutorial/pagepictures.h"
#include "tutorial/textfill.h"

namespace {
constexpr int kLanguage = pm::LANG_POLISH;
// Rows of the tutorial's table: the labels' first and second lines.
constexpr int kLabelFirst = 20, kLabelSecond = 40;
// Why a lesson does not start: no lesson text, a fault at a character, no comment file.
constexpr int kFaultyLessonRow = 210, kNotALessonRow = 211, kNoCommentsRow = 212;
constexpr int kCommentCode = 32;
const QPoint kClipAt(483, 19);
} // namespace

// The settings are held by reference and must outlive the window. Members are built in the order
// the class declares them, so soundDevice_ exists before sound_ takes its raw pointer.
TMainWindow::TMainWindow(pm::TextTable texts, TutorialSettings& settings, std::string settingsFile,
                         TutorialStart start, std::unique_ptr<SoundDevice> sound)
    : texts_(std::move(texts)), settings_(settings), settingsFile_(std::move(settingsFile)), start_(start),
      soundDevice_(sound ? std::move(sound) : std::make_unique<DirSoundDevice>(this)),
      sound_(soundDevice_.get(), settings_, &ChercheLeFichier, kLanguage),
      interpreter_(*this, texts_, baseCommentaire()), presentation_(*this, settings_), menu_(*this) {
    setMinimumSize(640, 480);
    resize(640, 480);
    setMouseTracking(true);
    setWindowTitle(message(10));
    // A shared vector, not a copy: done() reads the same cells for the menus.
    interpreter_.infosLecons = &settings_.InfosLecons;
    // Without a working sound device only speech could still be asked for.
    if (!sound_.works()) settings_.UseSound = false;
    clip_ = new MascotClip(this);
    // The end of a clip arms timer 5, so the standby clip gets its first chance a second later.
    clip_->setOnEnded([this] { startTimer(5, 1000); });
    mascotStill_ = LoadResPicture("mascot");
    LoadPageDePresentation();
}

TMainWindow::~TMainWindow() {
    interpreter_.stop();
    DeleteLecons();
}

QString TMainWindow::message(int row) const {
    return QString::fromStdString(texts_.text(row, kLanguage));
}
QString TMainWindow::labelFirst(int row) const {
    return message(kLabelFirst + row);
}
QString TMainWindow::labelSecond(int row) const {
    return message(kLabelSecond + row);
}

// The page fills the window as far as its proportions allow: on the whole
// screen it stands for the 640x480 display mode, centred between black bars.
double TMainWindow::pageScale() const {
    // A 1920x1080 window gives min(3, 2.25) = 2.25. A window under 640x480 stays at 1, so the page
    // is cut off and not shrunk.
    return std::max(1.0, std::min(width() / 640.0, height() / 480.0));
}

QPoint TMainWindow::origin() const {
    const double s = pageScale();
    // At 1920x1080 the page is 1440 wide, which leaves a bar of 240 on the left and none above.
    return {static_cast<int>((width() - 640 * s) / 2), static_cast<int>((height() - 480 * s) / 2)};
}

QPoint TMainWindow::pageToWidget(QPoint page) const {
    const double s = pageScale();
    return origin() + QPoint(static_cast<int>(page.x() * s), static_cast<int>(page.y() * s));
}

QPoint TMainWindow::pagePoint(QPoint widgetPoint) const {
    const double s = pageScale();
    const QPoint d = widgetPoint - origin();
    // Floor, not a plain cast: at scale 2 a point one pixel left of the page gives -1, where a
    // cast would give 0 and count as the page's first column.
    return {static_cast<int>(std::floor(d.x() / s)), static_cast<int>(std::floor(d.y() / s))};
}

void TMainWindow::updatePage(const QRect& page) {
    // QRect's bottomRight is the last pixel inside, so one is added to reach the far edge before
    // scaling. The margin below covers what the casts round away at a fractional scale.
    const QPoint a = pageToWidget(page.topLeft()), b = pageToWidget(page.bottomRight() + QPoint(1, 1));
    update(QRect(a, b).adjusted(-1, -1, 1, 1));
}

void TMainWindow::placeClip() {
    const double s = pageScale();
    const int side = static_cast<int>(MascotClip::kSide * s);
    clip_->setFixedSize(side, side);
    clip_->move(pageToWidget(kClipAt));
}

// Each row owns 15 cells: row 2, index 3 is cell 33. The row is tested by itself because row -1
// with index 15 would pass as cell 0.
bool TMainWindow::done(int row, int index) const {
    const int at = row * 15 + index;
    return row >= 0 && at >= 0 && at < static_cast<int>(settings_.InfosLecons.size()) &&
           settings_.InfosLecons[static_cast<size_t>(at)] != 0;
}

// ---- pages -------------------------------------------------------------------

void TMainWindow::LoadPageDePresentation() {
    presentation_.LoadPageDePresentation();
    Page = kPresentation;
    update();
}

void TMainWindow::loadMenu(int page) {
    // A number without a menu falls back to the presentation, so Page is not left on a page that
    // cannot be drawn.
    const MenuPage* m = menuPage(page);
    if (!m) {
        LoadPageDePresentation();
        return;
    }
    menu_.LoadPageLecon(*m);
    Page = page;
    update();
}

void TMainWindow::openMenu(int page) {
    presentation_.ReleasePageDePresentation();
    loadMenu(page);
}

void TMainWindow::enterMenu(int page) {
    menu_.ReleasePageLecon();
    loadMenu(page);
}

// The indices are set before LanceLecon, which already executes the first commands before it
// returns.
void TMainWindow::startLesson(int page, int row, int index, const std::string& file) {
    PreviousPage = page;
    interpreter_.LessonIndex = row;
    interpreter_.SubLessonIndex = index;
    menu_.ReleasePageLecon();
    LanceLecon(file);
}

void TMainWindow::openPersonalLesson() {
    // The dialog opens where the last choice was made.
    static QString folder;
    // Only the part before the first bar is a filter for the dialog.
    const QString filter = message(16).section(QLatin1Char('|'), 0, 0);
    const QString file = QFileDialog::getOpenFileName(this, message(10), folder, filter);
    if (file.isEmpty()) return;
    folder = QFileInfo(file).absolutePath();
    presentation_.ReleasePageDePresentation();
    // Going back from here leads to menu page 1, although the lesson was opened from the
    // presentation.
    PreviousPage = 1;
    // A lesson of the pupil's own counts in no progress row.
    interpreter_.LessonIndex = -1;
    interpreter_.SubLessonIndex = 0;
    LanceLecon(file.toStdString());
}

void TMainWindow::quit() {
    close();
}

// Page changes before the file is read, so a refused lesson still leaves the pupil on the lesson
// page, from which PagePrecedente and Sommaire work as usual.
void TMainWindow::LanceLecon(const std::string& name) {
    LessonName = name;
    lessonRunning_ = false;
    CreditsShown = false;
    lessonLabel_.clear();
    Page = kLessonPlayer;
    LoadPageCours();
    interpreter_.options = {settings_.UseSound, settings_.UseCommentaire, settings_.UseVideo};
    interpreter_.Clean();
    std::string path;
    // "C:\a" and "/a" are taken as they are; any other name is looked up under lecons. A failed
    // search is expected to leave path empty, which is refused below.
    if ((name.size() > 1 && name[1] == ':') || (!name.empty() && name[0] == '/'))
        path = name;
    else
        ChercheLeFichier("lecons\\" + name, path);
    // The old list goes before compiling, since refusal reads the new one from the same record.
    DeleteLecons();
    // A lesson that cannot be played as written does not start: the pupil
    // gets one message and the empty page with its way back.
    const std::string refused = path.empty() ? message(15).toStdString() : refusal(CompileFichier(path));
    // lessonRunning_ is still false here, so leaving the empty page asks no question.
    if (!refused.empty()) {
        DeleteLecons();
        update();
        pm::ui::messageBox(this, refused, message(10).toStdString(), pm::ui::BOX_ICON_ERROR);
        return;
    }
    if (settings_.UseVideo == 2) startTimer(5, 1000);
    notebook_.close();
    lessonRunning_ = true;
    update();
    // Runs last, with the flag already set: the interpreter can call leaveLesson, which clears
    // lessonRunning_, and setting it afterwards would mark an ended lesson as running.
    interpreter_.ExecuteCommande(Lecon().head);
}

std::string TMainWindow::refusal(LessonRead read) const {
    if (read == LessonRead::Unreadable) return message(15).toStdString();
    const TCommande* head = Lecon().head;
    // A list whose first command is the end mark holds nothing to play.
    if (read == LessonRead::NotText || !head || head->code == -1)
        return message(kNotALessonRow).toStdString();
    // Only the first fault is reported, by its position.
    if (!CompileFaults().empty())
        return FillText(message(kFaultyLessonRow).toStdString(),
                        {std::to_string(CompileFaults().front().position)});
    // The search enters the blocks too, so a missing comment file is reported before the start and
    // not halfway through. Lessons without such a command play without the file.
    if (HoldsCommand(head, kCommentCode) && !baseCommentaire().loaded())
        return FillText(message(kNoCommentsRow).toStdString(), {std::string("pl/comment")});
    return {};
}

void TMainWindow::Sommaire() {
    lessonRunning_ = false;
    for (int id = 1; id <= 5; ++id)
        killTimer(id);
    interpreter_.stop();
    sound_.stopLessonChannels();
    playSound(10, "arrivsom", false);
    // Menu pages call this as well, and they have no lesson page to release.
    if (Page == kLessonPlayer) ReleasePageCours();
    menu_.ReleasePageLecon();
    SummaryPressed = false;
    DeleteLecons();
    LoadPageDePresentation();
}

void TMainWindow::PagePrecedente() {
    lessonRunning_ = false;
    for (int id = 1; id <= 5; ++id)
        killTimer(id);
    interpreter_.stop();
    sound_.stopLessonChannels();
    SummaryPressed = false;
    DeleteLecons();
    ReleasePageCours();
    // PreviousPage may name no menu, as its initial 0 can; the presentation then takes its place.
    if (menuPage(PreviousPage))
        loadMenu(PreviousPage);
    else
        LoadPageDePresentation();
}

void TMainWindow::leaveLesson() {
    // Stopped first, the interpreter touches no command of the freed list.
    interpreter_.stop();
    // A finished lesson is kept at once: a tutorial that is killed or loses
    // its session later must not forget it.
    if (settings_.nameConfirmed) settings_.WriteInfoLecons(settingsFile_, settings_.PlayerName);
    PagePrecedente();
}

// ---- timers --------------------------------------------------------------------

void TMainWindow::startTimer(int id, int milliseconds) {
    // Starting a running timer again replaces its interval. Zero is raised to 1, as a zero timer
    // would fire whenever the event loop is idle.
    timers_[id].start(std::max(1, milliseconds), this);
}

void TMainWindow::killTimer(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second.stop();
}

bool TMainWindow::timerRunning(int id) const {
    auto it = timers_.find(id);
    return it != timers_.end() && it->second.isActive();
}

void TMainWindow::expireTimer(int id) {
    if (timerRunning(id)) runTimer(id);
}

void TMainWindow::runTimer(int id) {
    if (id == kCreditsTimer) {
        // One step of the credits roll a frame; the last line stops it.
        if (++creditsStep_ >= 755) killTimer(kCreditsTimer);
        // The roll starts at step 0 on a 10 ms timer, so its 755 ticks take about 7.5 seconds.
        // Repainting just this rectangle spares the rest of the page.
        updatePage(QRect(468, 185, 135, 162));
        return;
    }
    if (id == PresentationPage::kCycleTimer) {
        // A tick that arrives after the page has changed is dropped.
        if (Page == kPresentation) presentation_.cycleStep();
        return;
    }
    if (id == 5) {
        standbyTick();
        return;
    }
    if (Page == kLessonPlayer) interpreter_.EvTimer(id);
    update();
}

void TMainWindow::timerEvent(QTimerEvent* e) {
    for (auto& [id, timer] : timers_) {
        if (timer.timerId() == e->timerId()) {
            // The handler may start or stop timers, so the walk over the map ends as soon as it
            // returns.
            const int which = id;
            runTimer(which);
            return;
        }
    }
}

// The mascot's standby clip starts when no clip and no speech is playing.
void TMainWindow::standbyTick() {
    // Timer 5 repeats, so a tick turned away here or by the speech test is tried again at the next
    // one.
    if (Page != kLessonPlayer || settings_.UseVideo == 0 || clip_->fPlaying()) return;
    if (sound_.playing(TutorialSound::kSpeech)) return;
    clip_->setStandby(true);
    interpreter_.options.useVideo = settings_.UseVideo;
    interpreter_.ChangeExpressionCorvane("Stdb1");
}

void TMainWindow::playClip(const std::string& name, bool standby) {
    std::string path;
    if (name.empty() || !ChercheLeFichier(name, path)) {
        clip_->setStandby(false);
        return;
    }
    // Placed at the current scale before the movie opens in it.
    placeClip();
    if (clip_->fileOpenMovie(path, standby)) clip_->playMovie();
}

bool TMainWindow::clipPlaying() const {
    return settings_.UseVideo != 0 && clip_->fMovieOpen();
}

// ---- painting, keys, closing -----------------------------------------------------

void TMainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Shifted before scaling, because origin() is in window pixels; the other way round the scale
    // would multiply the shift too.
    p.translate(origin());
    const double s = pageScale();
    if (s != 1.0) {
        p.scale(s, s);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    // Set after the transform and so in page units: no page can draw over the black bars.
    p.setClipRect(QRect(0, 0, 640, 480));
    if (Page == kPresentation)
        presentation_.paint(p);
    else if (Page == kLessonPlayer)
        DessinePageDeCours(p);
    else
        menu_.paint(p);
}

void TMainWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The clip is a widget of its own, which the painter's scale does not move.
    placeClip();
}

// F5 shows the page on the whole screen, F6 in a window again; a key held
// down switches once. With Shift held at start the mode cannot change.
void TMainWindow::keyPressEvent(QKeyEvent* e) {
    if (DraggingPiece || e->isAutoRepeat() || !start_.modeSwitching) return;
    if (e->key() != Qt::Key_F5 && e->key() != Qt::Key_F6) return;
    clip_->fileCloseMovie();
    if (e->key() == Qt::Key_F5)
        showFullScreen();
    else
        showNormal();
    lessonLabel_.clear();
    update();
}

void TMainWindow::closeEvent(QCloseEvent* e) {
    clip_->fileCloseMovie();
    settings_.modeSwitching = start_.modeSwitching;
    // With switching disabled the saved mode is left alone, so such a session does not overwrite
    // the pupil's choice.
    if (start_.modeSwitching) settings_.fullScreen = isFullScreen();
    settings_.SauvePreferences(settingsFile_);
    e->accept();
}
