/*
 * Plays a clip in a small fixed-size widget, one picture for each timer timeout. fileOpenMovie
 * shows the first picture, and playMovie must follow to start the timer. When advance has no
 * further picture, finished either loops the clip or stops it and calls back.
 */
#include "tutorial/mascotclip.h"

#include <QPainter>

#include "platform/video/videoclip.h"

MascotClip::MascotClip(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSide, kSide);
    hide();
    connect(&timer_, &QTimer::timeout, this, &MascotClip::tick);
}

// Defined here because unique_ptr needs the full VideoClip type to delete it, and the header only
// declares that class.
MascotClip::~MascotClip() = default;

bool MascotClip::rewind() {
    // Going back to the start means opening the file again, so path_ must outlive the first
    // opening.
    auto opened = pm::VideoClip::open(path_);
    if (!opened.ok()) {
        clip_.reset();
        return false;
    }
    clip_ = std::move(*opened);
    timer_.setInterval(clip_->frameIntervalMs());
    return advance();
}

bool MascotClip::fileOpenMovie(const std::string& path, bool standby) {
    fileCloseMovie();
    path_ = path;
    standby_ = standby;
    if (path.empty() || !rewind()) return false;
    show();
    raise();
    return true;
}

void MascotClip::fileCloseMovie() {
    timer_.stop();
    clip_.reset();
    playing_ = false;
    hide();
}

void MascotClip::playMovie() {
    if (!clip_) return;
    playing_ = true;
    timer_.start();
}

bool MascotClip::advance() {
    if (!clip_) return false;
    double seconds = 0;
    // Decodes into a separate image, so a failed read leaves the shown picture as it was.
    QImage next = frame_;
    if (!clip_->nextFrame(next, seconds)) return false;
    frame_ = std::move(next);
    update();
    return true;
}

void MascotClip::tick() {
    if (!advance()) finished();
}

void MascotClip::finished() {
    // The standby clip starts again from its beginning; a mood clip rewinds
    // to its first picture and lets the page know.
    if (standby_) {
        if (!rewind()) fileCloseMovie();
        return;
    }
    timer_.stop();
    playing_ = false;
    rewind();
    // Called last, so that a clip opened by the callback is not undone by the rewind.
    if (ended_) ended_();
}

void MascotClip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (frame_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(rect(), frame_);
}
