/*
 * Holds the FFmpeg state of one output file, taken through open, add for each frame and finish;
 * copying is deleted because the destructor frees these raw pointers.
 */
#pragma once
// Encodes RGB frames as an MPEG-4 part 2 stream in an AVI file.
#include <QImage>

#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class AviWriter {
public:
    AviWriter() = default;
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    bool open(const std::string& path, int width, int height, int framesPerSecond);
    bool add(const QImage& frame);
    bool finish();

private:
    bool drain();

    AVFormatContext* out_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    // Owned by out_ and freed with it.
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    // Timestamp of the next frame, counted in frames.
    int64_t next_ = 0;
};
