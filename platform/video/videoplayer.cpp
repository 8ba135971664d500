/*
 * Runs one clip widget through free functions that share a single state object. Opening closes the
 * earlier clip, makes the new one a child of the given window, then sizes and centres it; playback
 * waits for ToggleVideoClip.
 */
#include "platform/video/videoplayer.h"

#include "platform/video/videoclipwidget.h"

int g_movieStopped = 1;

namespace pm {

VideoPlayerState& videoPlayer() {
    static VideoPlayerState state;
    return state;
}

} // namespace pm

bool OpenVideoDevice() {
    return true;
}

void OpenVideoClip(QWidget* parent, const char* path) {
    pm::VideoPlayerState& v = pm::videoPlayer();
    if (v.open) CloseVideoClip(parent);
    auto* clip = new pm::VideoClipWidget(parent);
    if (!path || !clip->open(path).ok()) {
        delete clip;
        v.open = 0;
    } else {
        v.clip = clip;
        v.open = 1;
        // A click on the clip ends the wait as a click on its border does.
        clip->setOnClick([] { g_movieStopped = 1; });
        clip->show();
        PositionVideoClip(parent);
    }
    if (parent) parent->update();
}

void PositionVideoClip(QWidget* parent) {
    pm::VideoPlayerState& v = pm::videoPlayer();
    if (!v.open || !v.clip || !parent) return;
    QSize source = v.clip->sourceSize();
    // A denominator of zero or less counts as 1. A 320 by 240 clip at zoom 1/2 in an 800 by 600
    // parent becomes 160 by 120, placed at (320, 240).
    int den = v.zoomDenominator > 0 ? v.zoomDenominator : 1;
    int w = source.width() * v.zoomNumerator / den;
    int h = source.height() * v.zoomNumerator / den;
    QSize client = parent->contentsRect().size();
    v.clip->setGeometry(client.width() / 2 - w / 2, client.height() / 2 - h / 2, w, h);
    v.clip->update();
}

void ToggleVideoClip(QWidget*, int code) {
    pm::VideoPlayerState& v = pm::videoPlayer();
    v.playing = code == 0 ? 0 : !v.playing;
    if (!v.clip) return;
    if (v.playing)
        v.clip->play();
    else
        v.clip->pause();
}

void CloseVideoClip(QWidget* parent) {
    pm::VideoPlayerState& v = pm::videoPlayer();
    // If the parent has already destroyed the widget, the QPointer is null and the delete does
    // nothing.
    delete v.clip.data();
    v.clip = nullptr;
    v.playing = 0;
    v.open = 0;
    if (parent) parent->update();
}
