#pragma once
// An AVI clip decoded frame by frame with FFmpeg into RGB images. Only the
// AVI demuxer and plain files are allowed, and frame sizes are bounded, so a
// clip file cannot lead the decoder anywhere else.
#include <memory>
#include <string>

#include <QImage>

#include "platform/core/result.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace pm {

class VideoClip {
public:
    static constexpr int kMaxSide = 4096;

    static Result<std::unique_ptr<VideoClip>> open(const std::string& path);
    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Milliseconds between frames, from the stream's frame rate.
    int frameIntervalMs() const { return intervalMs_; }
    // The next frame and its time in seconds; false at the end or on an error.
    bool nextFrame(QImage& image, double& seconds);

private:
    VideoClip() = default;
    bool convert(QImage& image);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    // The scaler's output: rows padded to its vector width, one spare row.
    uint8_t* scaled_ = nullptr;
    size_t scaledBytes_ = 0;
    int stream_ = -1;
    int width_ = 0, height_ = 0;
    int intervalMs_ = 66;
    double timeBase_ = 0;
    bool draining_ = false;
};

} // namespace pm
