/*
 * Turns a run of images into a compressed video file through FFmpeg: each image is converted to
 * planar YUV, encoded, and whatever packets come out are written at once. Calls must go open, then
 * add for each frame, then finish, because add and finish use what open allocated. When a step
 * fails, the partly built objects stay in the members until the destructor frees them.
 */
#include "tools/clips/aviwriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

AviWriter::~AviWriter() {
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    // avformat_free_context frees stream_ too but does not close the file, so that comes first.
    if (out_ && out_->pb) avio_closep(&out_->pb);
    avformat_free_context(out_);
}

bool AviWriter::open(const std::string& path, int width, int height, int framesPerSecond) {
    if (avformat_alloc_output_context2(&out_, nullptr, "avi", path.c_str()) < 0) return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return false;
    stream_ = avformat_new_stream(out_, nullptr);
    codec_ = avcodec_alloc_context3(encoder);
    if (!stream_ || !codec_) return false;
    codec_->width = width;
    codec_->height = height;
    codec_->time_base = {1, framesPerSecond};
    codec_->framerate = {framesPerSecond, 1};
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    codec_->gop_size = framesPerSecond;
    codec_->flags |= AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag this asks for a constant quantiser of 3, so the bit rate varies instead
    // of the quality.
    codec_->global_quality = FF_QP2LAMBDA * 3;
    if (avcodec_open2(codec_, encoder, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(stream_->codecpar, codec_) < 0) return false;
    // Only a hint: avformat_write_header may pick another base, hence the rescaling in drain.
    stream_->time_base = codec_->time_base;
    if (avio_open(&out_->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(out_, nullptr) < 0) return false;
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) return false;
    frame_->format = codec_->pix_fmt;
    frame_->width = width;
    frame_->height = height;
    if (av_frame_get_buffer(frame_, 0) < 0) return false;
    scaler_ = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                             nullptr, nullptr, nullptr);
    return scaler_ != nullptr;
}

bool AviWriter::add(const QImage& image) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.width() != codec_->width || rgb.height() != codec_->height) return false;
    // The encoder may still hold a reference to the previous frame's buffer.
    if (av_frame_make_writable(frame_) < 0) return false;
    const uint8_t* planes[1] = {rgb.constBits()};
    int lines[1] = {int(rgb.bytesPerLine())};
    sws_scale(scaler_, planes, lines, 0, rgb.height(), frame_->data, frame_->linesize);
    frame_->pts = next_++;
    if (avcodec_send_frame(codec_, frame_) < 0) return false;
    return drain();
}

bool AviWriter::finish() {
    // A null frame starts the flush, so drain then runs to AVERROR_EOF and held-back packets land
    // before the trailer.
    avcodec_send_frame(codec_, nullptr);
    return drain() && av_write_trailer(out_) == 0;
}

bool AviWriter::drain() {
    for (;;) {
        int r = avcodec_receive_packet(codec_, packet_);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return false;
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        // This takes over the packet's data and leaves packet_ blank for the next turn.
        if (av_interleaved_write_frame(out_, packet_) < 0) return false;
    }
}
