#pragma once
// The mascot's clip window on the lesson page: 137x137 at the top right of
// the page. A mood clip plays once and, at its end, rewinds and tells the
// page (which then waits a second before the standby clip); the standby
// clip loops until a mood replaces it.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace pm {
class VideoClip;
}

class MascotClip : public QWidget {
public:
    static constexpr int kSide = 137;

    explicit MascotClip(QWidget* parent);
    ~MascotClip() override;

    // fileOpenMovie: the clip replaces the one open; false when it cannot be read.
    bool fileOpenMovie(const std::string& path, bool standby);
    void fileCloseMovie();
    // playMovie: starts the clip from where it stands.
    void playMovie();
    bool fMovieOpen() const { return clip_ != nullptr; }
    bool fPlaying() const { return playing_; }
    bool StandbyVideo() const { return standby_; }
    void setStandby(bool standby) { standby_ = standby; }
    // Called when a mood clip has played to its end.
    void setOnEnded(std::function<void()> ended) { ended_ = std::move(ended); }
    // One frame of the clip's time: the next picture, or at the end what the
    // end brings (the standby clip starts again, a mood clip stops).
    void tick();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool advance();
    bool rewind();
    void finished();

    std::unique_ptr<pm::VideoClip> clip_;
    std::string path_;
    QImage frame_;
    QTimer timer_;
    bool playing_ = false;
    bool standby_ = false;
    std::function<void()> ended_;
};
