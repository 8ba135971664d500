#pragma once
// The small dark popup that plays the closing clip; a click on it or on the
// clip ends the wait for it.
#include <QWidget>

#include <string>

class CMovieWindow : public QWidget {
public:
    CMovieWindow() = default;
    ~CMovieWindow() override;

    // Opens the window over the owner and starts the clip; false when the
    // clip cannot be played, the stop flag then being set.
    bool PlayFile(QWidget* owner, const char* clipName);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool OnCreate();

    std::string clipName_;
};

// The quit's closing clip for the current game when "Video" is set: the
// winner's clip, waited for until a click, the window's end or 15 seconds.
void PlayClosingClip(QWidget* owner);
