#pragma once
// The small modeless window that tells a 3D window's meshes are loading: a
// text and a bar from 0 to 100, centred over the window, gone when the
// loader ends.
#include <memory>
#include <string>

class QWidget;
class QProgressBar;

class LoadProgress {
public:
    // Nothing shows until the first step, so a load from memory shows nothing.
    LoadProgress(QWidget* over, std::string text);
    ~LoadProgress();
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    void SetProgress(int percent);
    int Progress() const { return percent_; }
    // The window while it is shown, else null.
    static QWidget* Shown();

private:
    QWidget* over_;
    std::string text_;
    std::unique_ptr<QWidget> window_;
    QProgressBar* bar_ = nullptr;
    int percent_ = 0;
};
