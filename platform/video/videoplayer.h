#pragma once
// The program's one clip player, driven the way the closing clip asks: open
// a clip as a child of a window, centre it, start or pause it, close it.
#include <QPointer>
#include <QWidget>

#include "platform/video/videoclipwidget.h"

namespace pm {

struct VideoPlayerState {
    QPointer<VideoClipWidget> clip; // the clip's own window; cleared with its parent
    int open = 0;
    int playing = 0;
    int zoomNumerator = 1;
    int zoomDenominator = 1;
};

VideoPlayerState& videoPlayer();

} // namespace pm

// 1 when no clip is to be waited for (none started, clicked, or its window
// destroyed), 0 while a clip plays.
extern int g_movieStopped;

// True when clips can be played at all.
bool OpenVideoDevice();
void OpenVideoClip(QWidget* parent, const char* path);
void PositionVideoClip(QWidget* parent);
// Flips between playing and paused; code 0 pauses. Clips play forward only.
void ToggleVideoClip(QWidget* parent, int code);
void CloseVideoClip(QWidget* parent);
