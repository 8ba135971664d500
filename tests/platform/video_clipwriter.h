/*
 * Encodes and muxes a whole clip in one call. The writer sets up the muxer and the encoder, paints
 * one reused frame again and again and passes each finished packet on to the file. The order is
 * fixed: the header goes out before the first packet, the encoder is flushed after the last frame,
 * and the trailer comes last.
 */
#pragma once
// Writes small AVI clips for the video tests with FFmpeg's own encoder and
// muxer: frame i has a top half of colour top(i) and a bottom half of bottom.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <string>

namespace videotest {

// A temporary path of this process alone: ctest runs tests side by side.
inline std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

struct Rgb {
    int r, g, b;
};

// Converts the colour with integer arithmetic to limited-range YUV; black becomes 16, 128, 128. It
// fills rows y0 up to but not including y1. The two colour planes have half the width and height,
// so both bounds should be even.
inline void fillYuv(AVFrame* f, int y0, int y1, Rgb c) {
    int Y = (66 * c.r + 129 * c.g + 25 * c.b + 128) / 256 + 16;
    int U = (-38 * c.r - 74 * c.g + 112 * c.b + 128) / 256 + 128;
    int V = (112 * c.r - 94 * c.g - 18 * c.b + 128) / 256 + 128;
    // Rows are addressed through linesize, which can be larger than the width because of padding.
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < f->width; ++x)
            f->data[0][y * f->linesize[0] + x] = uint8_t(Y);
    for (int y = y0 / 2; y < y1 / 2; ++y)
        for (int x = 0; x < f->width / 2; ++x) {
            f->data[1][y * f->linesize[1] + x] = uint8_t(U);
            f->data[2][y * f->linesize[2] + x] = uint8_t(V);
        }
}

// Takes packets until the encoder has none ready; one frame sent may yield no packet or several.
inline void drain(AVCodecContext* c, AVFormatContext* oc, AVStream* st, AVPacket* p) {
    while (avcodec_receive_packet(c, p) == 0) {
        // The encoder stamps in tenths of a second, but writing the header may have given the
        // stream another time base.
        av_packet_rescale_ts(p, c->time_base, st->time_base);
        p->stream_index = st->index;
        // The muxer takes over the packet's data and leaves the packet blank, so the same one
        // serves the next round.
        av_interleaved_write_frame(oc, p);
    }
}

// A clip of `frames` frames at 10 frames a second; true when written.
inline bool writeClip(const std::string& path, int width, int height, int frames, Rgb (*top)(int),
                      Rgb bottom) {
    AVFormatContext* oc = nullptr;
    if (avformat_alloc_output_context2(&oc, nullptr, "avi", path.c_str()) < 0) return false;
    const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* st = avformat_new_stream(oc, nullptr);
    AVCodecContext* c = avcodec_alloc_context3(enc);
    c->width = width;
    c->height = height;
    c->time_base = {1, 10};
    c->framerate = {10, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // Makes each frame a key frame, so no picture depends on another.
    c->gop_size = 1;
    // Fixes the quantiser at 2, a fine one, instead of aiming at a bit rate, which keeps the
    // colours close to those asked for.
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 2;
    bool ok = avcodec_open2(c, enc, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
    st->time_base = c->time_base;
    ok = ok && avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
         avformat_write_header(oc, nullptr) >= 0;
    AVFrame* f = av_frame_alloc();
    AVPacket* p = av_packet_alloc();
    f->format = c->pix_fmt;
    f->width = width;
    f->height = height;
    ok = ok && av_frame_get_buffer(f, 0) >= 0;
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still hold a reference to the last picture; this gives the frame a
        // buffer of its own before it is painted over.
        av_frame_make_writable(f);
        fillYuv(f, 0, height / 2, top(i));
        fillYuv(f, height / 2, height, bottom);
        f->pts = i;
        ok = avcodec_send_frame(c, f) >= 0;
        drain(c, oc, st, p);
    }
    if (ok) {
        // A null frame tells the encoder that the input has ended, so that it releases the packets
        // it still holds.
        avcodec_send_frame(c, nullptr);
        drain(c, oc, st, p);
        av_write_trailer(oc);
    }
    av_packet_free(&p);
    av_frame_free(&f);
    avcodec_free_context(&c);
    if (oc->pb) avio_closep(&oc->pb);
    avformat_free_context(oc);
    return ok;
}

} // namespace videotest
