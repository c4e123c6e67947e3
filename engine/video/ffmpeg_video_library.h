// FFmpeg's demuxers, decoders and scaler, loaded when the first video opens. Linked in, their
// libraries and the hundred-odd codec libraries behind them were loaded, and their symbols bound,
// at every start of the app, before its first frame.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace engine {

struct FfmpegVideoLibrary {
    decltype(&::avformat_open_input) avformat_open_input;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info;
    decltype(&::avformat_close_input) avformat_close_input;
    decltype(&::av_find_best_stream) av_find_best_stream;
    decltype(&::av_guess_frame_rate) av_guess_frame_rate;
    decltype(&::av_read_frame) av_read_frame;
    decltype(&::av_seek_frame) av_seek_frame;
    decltype(&::avcodec_find_decoder) avcodec_find_decoder;
    decltype(&::avcodec_get_name) avcodec_get_name;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
    decltype(&::avcodec_open2) avcodec_open2;
    decltype(&::avcodec_free_context) avcodec_free_context;
    decltype(&::avcodec_send_packet) avcodec_send_packet;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers;
    decltype(&::av_packet_alloc) av_packet_alloc;
    decltype(&::av_packet_free) av_packet_free;
    decltype(&::av_packet_unref) av_packet_unref;
    decltype(&::sws_getCachedContext) sws_getCachedContext;
    decltype(&::sws_scale) sws_scale;
    decltype(&::sws_freeContext) sws_freeContext;

    // Loads the libraries once (any thread); null with `error` when they or a function are missing.
    static const FfmpegVideoLibrary* Get(std::string* error);
    // Once Get has succeeded.
    static const FfmpegVideoLibrary& Loaded();
};

}  // namespace engine
