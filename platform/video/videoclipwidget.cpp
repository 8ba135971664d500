/*
 * Pulls one decoded image per timer tick into frame_, and painting stretches that image over the
 * whole widget. open() sets the timer's interval and a black first image; play() does nothing
 * until it has succeeded. The timer stops itself once no further frame can be read.
 */
#include "platform/video/videoclipwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/video/videoclip.h"

namespace pm {

VideoClipWidget::VideoClipWidget(QWidget* parent) : QWidget(parent) {
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!advance()) timer_.stop();
    });
}

// Defined here because deleting clip_ needs the complete VideoClip, which the header only
// declares.
VideoClipWidget::~VideoClipWidget() = default;

Result<void> VideoClipWidget::open(const std::string& path) {
    Result<std::unique_ptr<VideoClip>> clip = VideoClip::open(path);
    if (!clip.ok()) return fail(clip.error());
    clip_ = std::move(*clip);
    framesShown_ = 0;
    frame_ = QImage(clip_->width(), clip_->height(), QImage::Format_RGB32);
    frame_.fill(Qt::black);
    timer_.setInterval(clip_->frameIntervalMs());
    return {};
}

QSize VideoClipWidget::sourceSize() const {
    return clip_ ? QSize(clip_->width(), clip_->height()) : QSize();
}

void VideoClipWidget::play() {
    if (!clip_) return;
    // Shows the first frame at once instead of one interval later; resuming after a pause skips
    // this.
    if (framesShown_ == 0) advance();
    timer_.start();
}

void VideoClipWidget::pause() {
    timer_.stop();
}

bool VideoClipWidget::advance() {
    if (!clip_) return false;
    double seconds = 0;
    // Decoding works on a copy, so a failed read leaves the shown frame untouched.
    QImage next = frame_;
    if (!clip_->nextFrame(next, seconds)) return false;
    frame_ = std::move(next);
    ++framesShown_;
    update();
    return true;
}

void VideoClipWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), frame_);
}

void VideoClipWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick_) onClick_();
    QWidget::mousePressEvent(event);
}

} // namespace pm
