/*
 * Turns a video file into a stream of numbered YUV 4:2:0 pictures and chunks of sound, pulled one
 * at a time through Next. Open loads FFmpeg and sets up the streams; Next then feeds packets to
 * the two decoders and hands out whatever they finish. The pending flags say which decoder may
 * still have output, and the ended flags which one is drained. SeekToFrame resets them all and
 * sets the first wanted frame and time, before which decoded pictures and sound are dropped.
 * Timestamps are counted from the video stream's start for both streams.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavutil/error.h>
}

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <mutex>

#include "engine/audio/resampler.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/logger.h"
#include "engine/render/texture.h"
#include "engine/video/ffmpeg_video_library.h"

namespace engine {
namespace {

const FfmpegVideoLibrary& Ff() {
    return FfmpegVideoLibrary::Loaded();  // Open has loaded it
}

// The libavutil functions used here, such as this one and av_frame_alloc, are called directly and
// not through the function table.
std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Returns false so that a caller can report and leave in one statement. A null error drops the
// text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// FFmpeg's own warnings go to the trace instead of straight to stderr.
void ForwardFfmpegLog(void* owner, int level, const char* format, va_list args) {
    // FFmpeg's levels grow as messages get less important, so this drops info and debug output.
    if (level > AV_LOG_WARNING) return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(owner, level, format, args, line, sizeof line, &printPrefix);
    std::string_view text(line);
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    Logger::Log(std::string("ffmpeg: ").append(text));
}

// Our pictures go straight into textures at the file's own size; this bounds what a lying
// header can make us allocate.
constexpr int kMaxSide = 8192;

// Returns an opened context that the caller must free, or null with the reason in error.
AVCodecContext* OpenCodec(const AVStream* stream, std::string* error) {
    const AVCodec* codec = Ff().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        Fail(error, std::string("no decoder for ") + Ff().avcodec_get_name(stream->codecpar->codec_id));
        return nullptr;
    }
    AVCodecContext* context = Ff().avcodec_alloc_context3(codec);
    // A failed allocation becomes an error code too, so all failures share the one exit below.
    int result = context ? Ff().avcodec_parameters_to_context(context, stream->codecpar) : AVERROR(ENOMEM);
    if (result >= 0) {
        context->thread_count = 0;  // as many as FFmpeg finds cores, like the ffmpeg tool
        // Frame threading delays output: several packets may go in before the first picture comes
        // out, which is why Next has to drain the decoders at the end.
        context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        result = Ff().avcodec_open2(context, codec, nullptr);
    }
    if (result < 0) {
        Fail(error, std::string("cannot open the ") + codec->name + " decoder: " + ErrorText(result));
        // This also sets context to null, which is what the return below then hands back.
        Ff().avcodec_free_context(&context);
    }
    return context;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string* error) {
    std::string reason;
    // Has to come first, since everything after it, the destructor included, calls through the
    // loaded table.
    if (!FfmpegVideoLibrary::Get(&reason)) {
        Fail(error, "cannot open video " + path + ": " + reason);
        return nullptr;
    }
    static std::once_flag logRouted;
    // The log callback belongs to the whole process, so one registration serves all decoders.
    std::call_once(logRouted, [] { av_log_set_callback(&ForwardFfmpegLog); });
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    // On failure the half-opened decoder is destroyed here, and its destructor releases what had
    // been opened.
    if (!decoder->OpenStreams(path, &reason)) {
        Fail(error, "cannot open video " + path + ": " + reason);
        return nullptr;
    }
    return decoder;
}

bool VideoDecoder::OpenStreams(const std::string& path, std::string* error) {
    int result = Ff().avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (result < 0) return Fail(error, ErrorText(result));
    result = Ff().avformat_find_stream_info(format_, nullptr);
    if (result < 0) return Fail(error, ErrorText(result));
    videoStream_ = Ff().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0) return Fail(error, "it has no video stream");
    AVStream* stream = format_->streams[videoStream_];
    video_ = OpenCodec(stream, error);
    if (!video_) return false;
    if (video_->width <= 0 || video_->height <= 0 || video_->width > kMaxSide || video_->height > kMaxSide) {
        return Fail(error, "unusable picture size " + std::to_string(video_->width) + "x" +
                               std::to_string(video_->height));
    }
    info_.width = video_->width;
    info_.height = video_->height;
    info_.frameRate = av_q2d(Ff().av_guess_frame_rate(format_, stream, nullptr));
    // Written as a negation so that a NaN from a 0/0 rate is refused along with zero. Frame
    // numbers are later computed by multiplying and dividing by this rate.
    if (!(info_.frameRate > 0)) return Fail(error, "it has no frame rate");
    // The container's own count is preferred. Otherwise it is estimated from the duration: 10
    // seconds at 29.97 frames per second gives 299.7, rounded to 300. With no duration either, the
    // count is 0.
    if (stream->nb_frames > 0) {
        info_.frameCount = stream->nb_frames;
    } else {
        double seconds = stream->duration != AV_NOPTS_VALUE
                             ? static_cast<double>(stream->duration) * av_q2d(stream->time_base)
                         : format_->duration != AV_NOPTS_VALUE
                             ? static_cast<double>(format_->duration) / AV_TIME_BASE
                             : 0.0;
        info_.frameCount = std::llround(seconds * info_.frameRate);
    }

    // Passing the video stream makes FFmpeg prefer sound that belongs to the same programme.
    audioStream_ = Ff().av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (audioStream_ >= 0) {
        std::string ignored;
        audio_ = OpenCodec(format_->streams[audioStream_], &ignored);
        if (audio_) {
            resampler_ =
                Resampler::Create(audio_->sample_fmt, audio_->sample_rate, audio_->ch_layout, &ignored);
        }
        // A sound track we cannot play leaves a silent video, not a broken one.
        if (!resampler_) Ff().avcodec_free_context(&audio_);
    }
    // From here on a non-null audio_ implies a resampler, so the other methods test audio_ alone.
    info_.hasAudio = audio_ != nullptr;

    decoded_ = av_frame_alloc();
    packet_ = Ff().av_packet_alloc();
    if (!decoded_ || !packet_) return Fail(error, "out of memory");
    return true;
}

// FFmpeg's free functions accept null, so this also works after OpenStreams has stopped halfway.
VideoDecoder::~VideoDecoder() {
    Ff().sws_freeContext(converter_);
    Ff().av_packet_free(&packet_);
    av_frame_free(&decoded_);
    Ff().avcodec_free_context(&audio_);
    Ff().avcodec_free_context(&video_);
    Ff().avformat_close_input(&format_);
}

// Both streams are measured from the video's start, which keeps sound and picture in step. If the
// video starts at 1 s, a sound timestamp of 1.5 s becomes 0.5, and sound from before the first
// picture comes out negative.
double VideoDecoder::StreamSeconds(int64_t timestamp, int stream) const {
    const AVStream* video = format_->streams[videoStream_];
    double origin = video->start_time != AV_NOPTS_VALUE
                        ? static_cast<double>(video->start_time) * av_q2d(video->time_base)
                        : 0.0;
    return static_cast<double>(timestamp) * av_q2d(format_->streams[stream]->time_base) - origin;
}

int64_t VideoDecoder::FrameNumber(int64_t timestamp) const {
    // Rounding absorbs coarse timestamps. At 30 frames per second with millisecond ticks, frame 1
    // is stamped 33, and 0.033 * 30 = 0.99 must give 1, not 0.
    return std::llround(StreamSeconds(timestamp, videoStream_) * info_.frameRate);
}

size_t VideoDecoder::PictureBytes() const {
    return Texture::Yuv420Bytes(info_.width, info_.height);
}

// Writes the Y, U and V planes one after another without padding; planes must have room for all
// three. Chroma sides round up, so a 5x3 picture takes 15 + 6 + 6 = 27 bytes.
bool VideoDecoder::StorePlanes(uint8_t* planes) {
    const int w = info_.width, h = info_.height, cw = (w + 1) / 2, ch = (h + 1) / 2;
    uint8_t* dst[4] = {planes, planes + static_cast<size_t>(w) * h,
                       planes + static_cast<size_t>(w) * h + static_cast<size_t>(cw) * ch, nullptr};
    int pitches[4] = {w, cw, cw, 0};
    const auto format = static_cast<AVPixelFormat>(decoded_->format);
    // The frame's own size is checked because it can change in mid-stream. Such frames go through
    // the converter, which scales them back to the size announced at opening.
    if ((format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P) && decoded_->width == w &&
        decoded_->height == h) {
        // The decoder's own planes: copied row by row, no conversion at all.
        const int rows[3] = {h, ch, ch};
        for (int p = 0; p < 3; ++p) {
            // The decoder's rows may carry padding, or run upwards with a negative linesize, hence
            // the signed offset and the copy row by row.
            for (int y = 0; y < rows[p]; ++y)
                std::memcpy(dst[p] + static_cast<size_t>(pitches[p]) * y,
                            decoded_->data[p] + static_cast<ptrdiff_t>(decoded_->linesize[p]) * y,
                            static_cast<size_t>(pitches[p]));
        }
        return true;
    }
    // Keeps the old context if the parameters match, otherwise frees it and makes another, so the
    // result must replace the stored pointer.
    converter_ = Ff().sws_getCachedContext(converter_, decoded_->width, decoded_->height, format, w, h,
                                           AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!converter_) return false;
    Ff().sws_scale(converter_, decoded_->data, decoded_->linesize, 0, decoded_->height, dst, pitches);
    return true;
}

bool VideoDecoder::ReceivePicture(uint8_t* planes, int64_t* frame) {
    for (;;) {
        int result = Ff().avcodec_receive_frame(video_, decoded_);
        // Usually the decoder just wants more input. Clearing the pending flag sends Next back to
        // reading packets; only the end-of-file code marks the stream as finished.
        if (result < 0) {
            videoPending_ = false;
            videoEnded_ = result == AVERROR_EOF;
            return false;
        }
        int64_t timestamp = decoded_->best_effort_timestamp;
        // A picture without a timestamp counts as the one after the last. After a seek lastFrame_
        // is one below the target, so such a first picture gets the target's number.
        int64_t number = timestamp != AV_NOPTS_VALUE ? FrameNumber(timestamp) : lastFrame_ + 1;
        lastFrame_ = number;
        // A seek lands on a key frame at or before the target. For target 100 and a key frame at
        // 90, pictures 90 to 99 are decoded because later ones depend on them, but dropped before
        // any copying.
        if (number < firstWantedFrame_) {
            av_frame_unref(decoded_);
            continue;
        }
        if (!StorePlanes(planes)) {
            av_frame_unref(decoded_);
            continue;  // a picture in a format swscale refuses is skipped, not shown broken
        }
        av_frame_unref(decoded_);
        *frame = number;
        return true;
    }
}

bool VideoDecoder::ReceiveSound(std::vector<int16_t>* sound) {
    for (;;) {
        int result = Ff().avcodec_receive_frame(audio_, decoded_);
        if (result < 0) {
            audioPending_ = false;
            audioEnded_ = result == AVERROR_EOF;
            return false;
        }
        // Sound without a timestamp is taken to start exactly at the wanted time, so nothing is
        // cut from it.
        double start = decoded_->pts != AV_NOPTS_VALUE ? StreamSeconds(decoded_->pts, audioStream_)
                                                       : firstWantedSeconds_;
        soundScratch_.clear();
        resampler_->Convert(decoded_->extended_data, decoded_->nb_samples, soundScratch_);
        av_frame_unref(decoded_);
        auto frames = static_cast<int64_t>(soundScratch_.size() / SoundClip::kChannels);
        // Counts the sample frames that lie before the wanted time. A chunk starting 10 ms early
        // loses kSampleRate / 100 of them; one starting later gives a negative number, clamped to
        // 0.
        int64_t early = std::clamp<int64_t>(
            std::llround((firstWantedSeconds_ - start) * SoundClip::kSampleRate), 0, frames);
        // Also true for an empty chunk (0 == 0), so a true result means that some sound was
        // appended.
        if (early == frames) continue;
        sound->insert(sound->end(), soundScratch_.begin() + early * SoundClip::kChannels,
                      soundScratch_.end());
        return true;
    }
}

VideoDecoder::Result VideoDecoder::Next(uint8_t* planes, int64_t* frame, std::vector<int16_t>* sound,
                                        std::string* error) {
    for (;;) {
        // Both decoders are emptied before another packet is read, because FFmpeg refuses a packet
        // while finished output is still waiting to be collected.
        if (videoPending_ && ReceivePicture(planes, frame)) return Result::Picture;
        if (audioPending_ && ReceiveSound(sound)) return Result::Sound;
        if (videoEnded_ && (!audio_ || audioEnded_)) return Result::End;
        if (inputEnded_) {
            if (!videoPending_ && !audioPending_) return Result::End;  // a decoder that never says EOF
            continue;
        }
        int result = Ff().av_read_frame(format_, packet_);
        if (result == AVERROR_EOF) {
            // Drain what the decoders still hold.
            inputEnded_ = true;
            // A null packet tells the decoder that no more input comes. It then releases the
            // frames it held back, and later rounds of the loop collect them.
            videoPending_ = Ff().avcodec_send_packet(video_, nullptr) >= 0;
            videoEnded_ = !videoPending_;
            audioPending_ = audio_ && Ff().avcodec_send_packet(audio_, nullptr) >= 0;
            // Without a sound track nothing is pending, so the sound counts as ended at once.
            audioEnded_ = !audioPending_;
            continue;
        }
        if (result < 0) {
            Fail(error, "reading the video failed: " + ErrorText(result));
            return Result::Failed;
        }
        // A damaged packet is skipped; the decoder resynchronises at the next good one.
        if (packet_->stream_index == videoStream_) {
            Ff().avcodec_send_packet(video_, packet_);
            videoPending_ = true;
        } else if (audio_ && packet_->stream_index == audioStream_) {
            Ff().avcodec_send_packet(audio_, packet_);
            audioPending_ = true;
        }
        // Each packet read holds a reference, including those of streams that nobody decodes here,
        // so it is released on every path.
        Ff().av_packet_unref(packet_);
    }
}

bool VideoDecoder::SeekToFrame(int64_t frame, std::string* error) {
    frame = std::max<int64_t>(frame, 0);
    const AVStream* stream = format_->streams[videoStream_];
    int64_t origin = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    double seconds = static_cast<double>(frame) / info_.frameRate;
    // Converts the time to the stream's ticks: frame 45 at 30 frames per second is 1.5 s, or 1536
    // ticks at 1/1024 s each, added to the stream's start. Rounding down together with the
    // backward flag keeps the landing point from passing the target.
    auto target = origin + static_cast<int64_t>(std::floor(seconds / av_q2d(stream->time_base)));
    int result = Ff().av_seek_frame(format_, videoStream_, target, AVSEEK_FLAG_BACKWARD);
    // A failed seek leaves before the decoders and flags below are touched.
    if (result < 0)
        return Fail(error, "seeking to frame " + std::to_string(frame) + " failed: " + ErrorText(result));
    // Drops frames and references from the old position, and takes a decoder that was drained to
    // its end back into use.
    Ff().avcodec_flush_buffers(video_);
    if (audio_) {
        Ff().avcodec_flush_buffers(audio_);
        // A fresh converter: the old one still holds sound from before the seek.
        resampler_ = Resampler::Create(audio_->sample_fmt, audio_->sample_rate, audio_->ch_layout, nullptr);
        if (!resampler_) Ff().avcodec_free_context(&audio_);
    }
    // Clearing the ended flags lets Next deliver again even after it has returned End.
    videoPending_ = audioPending_ = videoEnded_ = audioEnded_ = inputEnded_ = false;
    firstWantedFrame_ = frame;
    firstWantedSeconds_ = seconds;
    lastFrame_ = frame - 1;
    return true;
}

}  // namespace engine
