#pragma once
// The clip's own window: a child widget that shows a decoded clip at its own
// size, frame after frame, and keeps the last frame once the clip has ended.
#include <functional>
#include <memory>
#include <string>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "platform/core/result.h"

namespace pm {

class VideoClip;

class VideoClipWidget : public QWidget {
public:
    explicit VideoClipWidget(QWidget* parent);
    ~VideoClipWidget() override;

    Result<void> open(const std::string& path);
    QSize sourceSize() const;
    void play();
    void pause();
    bool isPlaying() const { return timer_.isActive(); }
    // Shows the next frame; false when the clip has no more.
    bool advance();
    int framesShown() const { return framesShown_; }
    // Called on a left click on the clip.
    void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<VideoClip> clip_;
    QImage frame_;
    QTimer timer_;
    int framesShown_ = 0;
    std::function<void()> onClick_;
};

} // namespace pm
