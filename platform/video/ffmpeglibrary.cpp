/*
 * Opens four FFmpeg libraries at run time and fills a table of function pointers from them. The
 * first call of ffmpegLibrary does the loading; later calls give the same answer, a failure
 * included. Callers check for null before they use the table.
 */
#include "platform/video/ffmpeglibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace pm {

namespace {

// The libraries of the FFmpeg whose headers this was built with.
void* openLibrary(const char* name, int major) {
    // The major number is part of the file name, so major 59 of libavutil asks for
    // libavutil.so.59: another major may differ from the headers in signatures and struct layouts.
    return dlopen((std::string(name) + ".so." + std::to_string(major)).c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool load(FfmpegLibrary& f) {
    // The handles are not kept: the libraries stay mapped, and the pointers hold until the program
    // ends.
    void* util = openLibrary("libavutil", LIBAVUTIL_VERSION_MAJOR);
    void* codec = openLibrary("libavcodec", LIBAVCODEC_VERSION_MAJOR);
    void* format = openLibrary("libavformat", LIBAVFORMAT_VERSION_MAJOR);
    void* scale = openLibrary("libswscale", LIBSWSCALE_VERSION_MAJOR);
    if (!util || !codec || !format || !scale) return false;
    bool ok = true;
    auto take = [&ok](void* library, auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        // One missing function fails the whole load.
        ok = ok && function;
    };
// Field and symbol share one name, so a misspelt one does not compile.
#define PM_FFMPEG(library, name) take(library, f.name, #name)
    PM_FFMPEG(util, av_log_set_level);
    PM_FFMPEG(util, av_strerror);
    PM_FFMPEG(util, av_dict_set);
    PM_FFMPEG(util, av_dict_free);
    PM_FFMPEG(util, av_frame_alloc);
    PM_FFMPEG(util, av_frame_free);
    PM_FFMPEG(util, av_frame_unref);
    PM_FFMPEG(util, av_malloc);
    PM_FFMPEG(util, av_free);
    PM_FFMPEG(format, av_find_input_format);
    PM_FFMPEG(format, avformat_open_input);
    PM_FFMPEG(format, avformat_find_stream_info);
    PM_FFMPEG(format, av_find_best_stream);
    PM_FFMPEG(format, av_read_frame);
    PM_FFMPEG(format, avformat_close_input);
    PM_FFMPEG(codec, avcodec_alloc_context3);
    PM_FFMPEG(codec, avcodec_parameters_to_context);
    PM_FFMPEG(codec, avcodec_open2);
    PM_FFMPEG(codec, avcodec_send_packet);
    PM_FFMPEG(codec, avcodec_receive_frame);
    PM_FFMPEG(codec, avcodec_free_context);
    PM_FFMPEG(codec, av_packet_alloc);
    PM_FFMPEG(codec, av_packet_free);
    PM_FFMPEG(codec, av_packet_unref);
    PM_FFMPEG(scale, sws_getCachedContext);
    PM_FFMPEG(scale, sws_scale);
    PM_FFMPEG(scale, sws_freeContext);
#undef PM_FFMPEG
    return ok;
}

} // namespace

const FfmpegLibrary* ffmpegLibrary() {
    static FfmpegLibrary functions;
    static const bool loaded = load(functions);
    return loaded ? &functions : nullptr;
}

} // namespace pm
