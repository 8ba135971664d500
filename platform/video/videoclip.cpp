/*
 * Reads the video stream of an AVI file and gives its frames one by one as 32-bit images. Opening
 * sets up the container, the decoder and the frame and packet that later calls reuse. Each call
 * for a frame then asks the decoder first, feeds it from the file when it wants more, and converts
 * the result through a buffer kept between frames. All FFmpeg calls go through the loaded function
 * table, so nothing here works before that has loaded.
 */
#include "platform/video/videoclip.h"

#include <algorithm>
#include <cstring>

#include "platform/video/ffmpeglibrary.h"

namespace pm {

namespace {

// Set once a clip has opened, which needs the libraries.
const FfmpegLibrary& av() { return *ffmpegLibrary(); }

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av().av_strerror(code, text, sizeof text);
    return text;
}

bool sizeOk(int w, int h) {
    return w > 0 && h > 0 && w <= VideoClip::kMaxSide && h <= VideoClip::kMaxSide;
}

} // namespace

Result<std::unique_ptr<VideoClip>> VideoClip::open(const std::string& path) {
    if (!ffmpegLibrary()) return fail("the FFmpeg libraries cannot be loaded");
    av().av_log_set_level(AV_LOG_QUIET);
    // Each early return below destroys the clip, and with it what has been made so far.
    std::unique_ptr<VideoClip> clip(new VideoClip);

    // 1. The container: AVI only, from a plain file.
    const AVInputFormat* avi = av().av_find_input_format("avi");
    if (!avi) return fail("no AVI demuxer in this FFmpeg");
    AVDictionary* options = nullptr;
    av().av_dict_set(&options, "protocol_whitelist", "file", 0);
    av().av_dict_set(&options, "format_whitelist", "avi", 0);
    int r = av().avformat_open_input(&clip->format_, path.c_str(), avi, &options);
    // Opening leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av().av_dict_free(&options);
    if (r < 0) return fail(path + ": " + avError(r));
    if ((r = av().avformat_find_stream_info(clip->format_, nullptr)) < 0) return fail(path + ": " + avError(r));

    // 2. The video stream and its decoder.
    const AVCodec* decoder = nullptr;
    clip->stream_ = av().av_find_best_stream(clip->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (clip->stream_ < 0 || !decoder) return fail(path + ": no video stream that can be decoded");
    AVStream* stream = clip->format_->streams[clip->stream_];
    clip->codec_ = av().avcodec_alloc_context3(decoder);
    if (!clip->codec_) return fail("out of memory");
    if ((r = av().avcodec_parameters_to_context(clip->codec_, stream->codecpar)) < 0)
        return fail(path + ": " + avError(r));
    if (!sizeOk(clip->codec_->width, clip->codec_->height)) return fail(path + ": frame size out of range");
    if ((r = av().avcodec_open2(clip->codec_, decoder, nullptr)) < 0) return fail(path + ": " + avError(r));
    clip->width_ = clip->codec_->width;
    clip->height_ = clip->codec_->height;
    clip->timeBase_ = av_q2d(stream->time_base);
    // The average rate is preferred. At 30000/1001 frames a second the interval is 1000 * 1001 /
    // 30000 = 33.37, cut to 33 ms; with neither rate known it keeps its initial value.
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        clip->intervalMs_ = int(std::clamp(1000.0 * rate.den / rate.num, 5.0, 2000.0));

    clip->frame_ = av().av_frame_alloc();
    clip->packet_ = av().av_packet_alloc();
    if (!clip->frame_ || !clip->packet_) return fail("out of memory");
    return clip;
}

VideoClip::~VideoClip() {
    av().av_free(scaled_);
    av().sws_freeContext(scaler_);
    av().av_packet_free(&packet_);
    av().av_frame_free(&frame_);
    av().avcodec_free_context(&codec_);
    av().avformat_close_input(&format_);
}

bool VideoClip::nextFrame(QImage& image, double& seconds) {
    for (;;) {
        int r = av().avcodec_receive_frame(codec_, frame_);
        if (r == 0) {
            int64_t pts = frame_->best_effort_timestamp;
            // With a time base of 1/25, timestamp 75 gives 3.0 seconds.
            seconds = pts == AV_NOPTS_VALUE ? 0 : double(pts) * timeBase_;
            bool ok = convert(image);
            av().av_frame_unref(frame_);
            if (ok) return true;
            continue; // a frame of a size out of range is dropped
        }
        // EAGAIN means that the decoder wants another packet. While draining there are none left
        // to give, so it ends the clip as an error does.
        if (r != AVERROR(EAGAIN) || draining_) return false;
        r = av().av_read_frame(format_, packet_);
        if (r < 0) {
            // End of the file: drain the frames the decoder still holds.
            draining_ = true;
            // A null packet starts the draining. A read error is handled like the end of the file.
            av().avcodec_send_packet(codec_, nullptr);
            continue;
        }
        // A damaged packet is skipped; the decoder goes on with the next.
        if (packet_->stream_index == stream_) av().avcodec_send_packet(codec_, packet_);
        // Packets of other streams are released here too.
        av().av_packet_unref(packet_);
    }
}

bool VideoClip::convert(QImage& image) {
    int w = frame_->width, h = frame_->height;
    // The size can change within a stream, so each frame is checked again.
    if (!sizeOk(w, h)) return false;
    scaler_ = av().sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h,
                                   AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    // The scaler writes whole vectors and may run past a row of 4 * w bytes:
    // it gets rows of its own and the image takes a copy.
    const int stride = FFALIGN(w * 4, 64);
    // A width of 100 makes rows of 400 bytes, rounded up to 448. The extra row takes what is
    // written past the last one.
    const size_t bytes = size_t(stride) * size_t(h + 1);
    if (bytes > scaledBytes_) {
        av().av_free(scaled_);
        scaled_ = static_cast<uint8_t*>(av().av_malloc(bytes));
        // After a failed allocation the size is 0, so the next frame tries again.
        scaledBytes_ = scaled_ ? bytes : 0;
        if (!scaled_) return false;
    }
    uint8_t* planes[4] = {scaled_, nullptr, nullptr, nullptr};
    int lines[4] = {stride, 0, 0, 0};
    if (av().sws_scale(scaler_, frame_->data, frame_->linesize, 0, h, planes, lines) != h) return false;
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
        image = QImage(w, h, QImage::Format_RGB32);
    if (image.isNull()) return false;
    // Copied row by row, as the image's rows may be shorter than the buffer's.
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), scaled_ + size_t(y) * size_t(stride), size_t(w) * 4);
    return true;
}

} // namespace pm
