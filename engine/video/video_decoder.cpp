/*
 * Turns a video file into packed YUV 4:2:0 pictures and 16-bit sound through FFmpeg. Open loads
 * the library table and OpenStreams sets up the decoders; after that, repeated calls to Next each
 * give one picture, one block of sound, the end or a failure. Next feeds packets to both decoders
 * and empties them through ReceivePicture and ReceiveSound, while the pending and ended flags
 * record what each decoder may still hold. SeekToFrame resets those flags and sets the first
 * wanted frame and time; decoded output from before that point is dropped.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavutil/error.h>
}

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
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

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Returns false so that bool functions can fail in one statement. The error may be null when the
// caller does not need the reason, as with the sound decoder.
bool Fail(VideoError* error, VideoFailure failure, std::string text) {
    if (error) *error = {failure, std::move(text)};
    return false;
}

// FFmpeg's answers that blame the bytes (or their absence), not the machine reading them.
VideoFailure FailureOf(int code) {
    // A path that does not exist therefore counts as a broken file, while running out of memory
    // counts as unable to decode.
    return code == AVERROR_INVALIDDATA || code == AVERROR_EOF || code == AVERROR(ENOENT)
               ? VideoFailure::BrokenFile
               : VideoFailure::CannotDecode;
}

// A video stream that stops this long before its stated length was cut (a partial copy).
constexpr double kCutSeconds = 1.0;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// FFmpeg's own warnings go to the trace instead of straight to stderr.
void ForwardFfmpegLog(void* owner, int level, const char* format, va_list args) {
    // FFmpeg's levels grow as messages matter less, so this drops info and debug output and keeps
    // warnings and errors.
    if (level > AV_LOG_WARNING) return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(owner, level, format, args, line, sizeof line, &printPrefix);
    std::string_view text(line);
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // FFmpeg can log from its decoding threads, so this call may come from several threads at
    // once.
    Logger::Log(std::string("ffmpeg: ").append(text));
}

// Our pictures go straight into textures at the file's own size; this bounds what a lying
// header can make us allocate.
constexpr int kMaxSide = 8192;

// Returns an opened context that the caller must free, or null with the reason in error.
AVCodecContext* OpenCodec(const AVStream* stream, VideoError* error) {
    const AVCodec* codec = Ff().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        Fail(error, VideoFailure::CannotDecode,
             std::string("no decoder for ") + Ff().avcodec_get_name(stream->codecpar->codec_id));
        return nullptr;
    }
    AVCodecContext* context = Ff().avcodec_alloc_context3(codec);
    // A failed allocation is turned into an error code so that it takes the same path as the
    // failures below.
    int result = context ? Ff().avcodec_parameters_to_context(context, stream->codecpar) : AVERROR(ENOMEM);
    if (result >= 0) {
        context->thread_count = 0;  // as many as FFmpeg finds cores, like the ffmpeg tool
        // Frame threads make the decoder hold back several pictures, which is one reason Next has
        // to drain it when the input ends.
        context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        result = Ff().avcodec_open2(context, codec, nullptr);
    }
    if (result < 0) {
        Fail(error, VideoFailure::CannotDecode,
             std::string("cannot open the ") + codec->name + " decoder: " + ErrorText(result));
        // Freeing also sets context to null, so the return below hands back null after a failure.
        Ff().avcodec_free_context(&context);
    }
    return context;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, VideoError* error) {
    std::string reason;
    // This must come first: everything below, the destructor included, reaches FFmpeg through Ff,
    // which is valid only after Get has succeeded.
    if (!FfmpegVideoLibrary::Get(&reason)) {
        Fail(error, VideoFailure::CannotDecode, reason);
        return nullptr;
    }
    // The log callback is one setting for the whole process, so it is installed once however many
    // videos are opened.
    static std::once_flag logRouted;
    std::call_once(logRouted, [] { av_log_set_callback(&ForwardFfmpegLog); });
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    // On failure the destructor releases whatever OpenStreams had set up so far.
    if (!decoder->OpenStreams(path, error)) return nullptr;
    return decoder;
}

bool VideoDecoder::OpenStreams(const std::string& path, VideoError* error) {
    int result = Ff().avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (result < 0) return Fail(error, FailureOf(result), ErrorText(result));
    result = Ff().avformat_find_stream_info(format_, nullptr);
    if (result < 0) return Fail(error, FailureOf(result), ErrorText(result));
    videoStream_ = Ff().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0) return Fail(error, VideoFailure::BrokenFile, "it has no video stream");
    AVStream* stream = format_->streams[videoStream_];
    video_ = OpenCodec(stream, error);
    if (!video_) return false;
    // The checked size is fixed from here on: it determines PictureBytes, and StorePlanes fits
    // later pictures to it even if the stream changes size.
    if (video_->width <= 0 || video_->height <= 0 || video_->width > kMaxSide || video_->height > kMaxSide) {
        return Fail(
            error, VideoFailure::BrokenFile,
            "unusable picture size " + std::to_string(video_->width) + "x" + std::to_string(video_->height));
    }
    info_.width = video_->width;
    info_.height = video_->height;
    info_.frameRate = av_q2d(Ff().av_guess_frame_rate(format_, stream, nullptr));
    // Written as a negation so that NaN, which a rate of 0/0 would give, is refused too. The rate
    // is a divisor later on.
    if (!(info_.frameRate > 0)) return Fail(error, VideoFailure::BrokenFile, "it has no frame rate");
    // Only the stream's own length: a container's may be its longest stream's, not the video's.
    statedSeconds_ = stream->duration != AV_NOPTS_VALUE && stream->duration > 0
                         ? static_cast<double>(stream->duration) * av_q2d(stream->time_base)
                     : stream->nb_frames > 0 ? static_cast<double>(stream->nb_frames) / info_.frameRate
                                             : 0.0;
    if (stream->nb_frames > 0) {
        info_.frameCount = stream->nb_frames;
    } else {
        // Without a stored count it is estimated from the length: 10 s at 29.97 frames per second
        // is 299.7, rounded to 300. The container's length is good enough here, and with no length
        // at all the count is 0.
        double seconds = stream->duration != AV_NOPTS_VALUE
                             ? static_cast<double>(stream->duration) * av_q2d(stream->time_base)
                         : format_->duration != AV_NOPTS_VALUE
                             ? static_cast<double>(format_->duration) / AV_TIME_BASE
                             : 0.0;
        info_.frameCount = std::llround(seconds * info_.frameRate);
    }

    audioStream_ = Ff().av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (audioStream_ >= 0) {
        // No error is passed on, because a sound track that cannot be opened does not make Open
        // fail.
        audio_ = OpenCodec(format_->streams[audioStream_], nullptr);
        if (audio_) {
            resampler_ =
                Resampler::Create(audio_->sample_fmt, audio_->sample_rate, audio_->ch_layout, nullptr);
        }
        // A sound track we cannot play leaves a silent video, not a broken one.
        if (!resampler_) Ff().avcodec_free_context(&audio_);
    }
    // Wherever the resampler is missing the context is freed and nulled, so a non-null audio_
    // means that both are ready.
    info_.hasAudio = audio_ != nullptr;

    // One frame serves both decoders in turn; the receive methods release its contents before they
    // return data.
    decoded_ = av_frame_alloc();
    packet_ = Ff().av_packet_alloc();
    if (!decoded_ || !packet_) return Fail(error, VideoFailure::CannotDecode, "out of memory");
    return true;
}

// These calls all accept null, so a decoder that failed halfway through OpenStreams can be
// destroyed as well.
VideoDecoder::~VideoDecoder() {
    Ff().sws_freeContext(converter_);
    Ff().av_packet_free(&packet_);
    av_frame_free(&decoded_);
    Ff().avcodec_free_context(&audio_);
    Ff().avcodec_free_context(&video_);
    Ff().avformat_close_input(&format_);
}

// Both streams are measured from the start of the video, which keeps sound and pictures on one
// clock. If the video starts at 0.1 s, a sound timestamp of 0.25 s becomes 0.15 s, and sound from
// before the first picture comes out negative.
double VideoDecoder::StreamSeconds(int64_t timestamp, int stream) const {
    const AVStream* video = format_->streams[videoStream_];
    double origin = video->start_time != AV_NOPTS_VALUE
                        ? static_cast<double>(video->start_time) * av_q2d(video->time_base)
                        : 0.0;
    return static_cast<double>(timestamp) * av_q2d(format_->streams[stream]->time_base) - origin;
}

int64_t VideoDecoder::FrameNumber(int64_t timestamp) const {
    // Rounding matters with coarse timestamps: at 30 frames per second frame 1 may be stamped 33
    // ms, which gives 0.99 and would be cut down to 0.
    return std::llround(StreamSeconds(timestamp, videoStream_) * info_.frameRate);
}

size_t VideoDecoder::PictureBytes() const {
    return Texture::Yuv420Bytes(info_.width, info_.height);
}

bool VideoDecoder::StorePlanes(uint8_t* planes) {
    // Chroma sizes round up for odd pictures: 5x3 has 3x2 chroma planes and takes 15 + 6 + 6 = 27
    // bytes. The planes lie one after another without padding, so the buffer must hold
    // PictureBytes.
    const int w = info_.width, h = info_.height, cw = (w + 1) / 2, ch = (h + 1) / 2;
    uint8_t* dst[4] = {planes, planes + static_cast<size_t>(w) * h,
                       planes + static_cast<size_t>(w) * h + static_cast<size_t>(cw) * ch, nullptr};
    int pitches[4] = {w, cw, cw, 0};
    const auto format = static_cast<AVPixelFormat>(decoded_->format);
    // YUVJ420P has the same memory layout as YUV420P and differs only in its value range, so its
    // bytes can be copied too.
    if ((format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P) && decoded_->width == w &&
        decoded_->height == h) {
        // The decoder's own planes: copied row by row, no conversion at all.
        const int rows[3] = {h, ch, ch};
        for (int p = 0; p < 3; ++p) {
            // The decoder's rows may be padded, or run upwards with a negative linesize, so a
            // plane cannot be copied in one block.
            for (int y = 0; y < rows[p]; ++y)
                std::memcpy(dst[p] + static_cast<size_t>(pitches[p]) * y,
                            decoded_->data[p] + static_cast<ptrdiff_t>(decoded_->linesize[p]) * y,
                            static_cast<size_t>(pitches[p]));
        }
        return true;
    }
    // Returns the same context while the parameters stay the same; otherwise it frees the old one
    // and makes another, so the result has to replace converter_.
    converter_ = Ff().sws_getCachedContext(converter_, decoded_->width, decoded_->height, format, w, h,
                                           AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!converter_) return false;
    Ff().sws_scale(converter_, decoded_->data, decoded_->linesize, 0, decoded_->height, dst, pitches);
    return true;
}

bool VideoDecoder::ReceivePicture(uint8_t* planes, int64_t* frame) {
    for (;;) {
        int result = Ff().avcodec_receive_frame(video_, decoded_);
        // Needing more input, an error and the end all stop the receiving, but only AVERROR_EOF
        // marks the decoder as finished.
        if (result < 0) {
            videoPending_ = false;
            videoEnded_ = result == AVERROR_EOF;
            return false;
        }
        int64_t timestamp = decoded_->best_effort_timestamp;
        // A picture without a timestamp is taken to follow the previous one.
        int64_t number = timestamp != AV_NOPTS_VALUE ? FrameNumber(timestamp) : lastFrame_ + 1;
        lastFrame_ = number;
        // Counted before unwanted pictures are dropped, since Ended needs to know how far the file
        // could be decoded, not what was shown.
        lastDecodedFrame_ = std::max(lastDecodedFrame_, number);
        // A seek lands on a key frame at or before its target. For frame 100 with a key frame at
        // 90, frames 90 to 99 are decoded because later ones may depend on them, then dropped
        // here.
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
        // Sound without a timestamp is taken to start exactly at the wanted point, so none of it
        // is trimmed.
        double start = decoded_->pts != AV_NOPTS_VALUE ? StreamSeconds(decoded_->pts, audioStream_)
                                                       : firstWantedSeconds_;
        soundScratch_.clear();
        resampler_->Convert(decoded_->extended_data, decoded_->nb_samples, soundScratch_);
        av_frame_unref(decoded_);
        auto frames = static_cast<int64_t>(soundScratch_.size() / SoundClip::kChannels);
        // Counts the sample frames that lie before the wanted time. A block starting 0.01 s early
        // loses 0.01 * kSampleRate of them, a later one loses none, and one wholly before that
        // time loses everything.
        int64_t early = std::clamp<int64_t>(
            std::llround((firstWantedSeconds_ - start) * SoundClip::kSampleRate), 0, frames);
        // This also skips a block for which the resampler gave no output yet, where both numbers
        // are 0.
        if (early == frames) continue;
        sound->insert(sound->end(), soundScratch_.begin() + early * SoundClip::kChannels,
                      soundScratch_.end());
        return true;
    }
}

VideoDecoder::Result VideoDecoder::Ended(VideoError* error) const {
    // Frame numbers start at 0, hence the + 1: a last frame 249 at 25 per second reaches 10.0 s.
    // Against a stated 12.0 s that is a cut file, against 10.5 s a normal end. With no stated
    // length, statedSeconds_ is 0 and the file is not reported as cut.
    const double reached = static_cast<double>(lastDecodedFrame_ + 1) / info_.frameRate;
    if (statedSeconds_ - reached <= kCutSeconds) return Result::End;
    Fail(error, VideoFailure::BrokenFile,
         "the video stops at " + Seconds(reached) + " of its " + Seconds(statedSeconds_) +
             (readError_.empty() ? std::string(": the file is cut") : ": " + readError_));
    return Result::Failed;
}

VideoDecoder::Result VideoDecoder::Next(uint8_t* planes, int64_t* frame, std::vector<int16_t>* sound,
                                        VideoError* error) {
    for (;;) {
        // Decoders are emptied before another packet is read, because FFmpeg refuses input while
        // its output is waiting, and the sends below do not check for that.
        if (videoPending_ && ReceivePicture(planes, frame)) return Result::Picture;
        if (audioPending_ && ReceiveSound(sound)) return Result::Sound;
        if (videoEnded_ && (!audio_ || audioEnded_)) return Ended(error);
        if (inputEnded_) {
            if (!videoPending_ && !audioPending_) return Ended(error);  // a decoder that never says EOF
            continue;
        }
        int result = Ff().av_read_frame(format_, packet_);
        // Data that cannot be read ends the input like the end of the file: what was decoded
        // plays, and Ended tells a cut file from a whole one.
        if (result < 0) {
            if (result != AVERROR_EOF) readError_ = ErrorText(result);
            // Drain what the decoders still hold.
            inputEnded_ = true;
            // A null packet tells the decoder to give up what it still holds. If it refuses, the
            // stream counts as ended; a missing sound track counts as ended too.
            videoPending_ = Ff().avcodec_send_packet(video_, nullptr) >= 0;
            videoEnded_ = !videoPending_;
            audioPending_ = audio_ && Ff().avcodec_send_packet(audio_, nullptr) >= 0;
            audioEnded_ = !audioPending_;
            continue;
        }
        // A damaged packet is skipped; the decoder resynchronises at the next good one.
        if (packet_->stream_index == videoStream_) {
            Ff().avcodec_send_packet(video_, packet_);
            // Set even if the packet was refused: a receive that finds nothing simply clears the
            // flag again.
            videoPending_ = true;
        } else if (audio_ && packet_->stream_index == audioStream_) {
            Ff().avcodec_send_packet(audio_, packet_);
            audioPending_ = true;
        }
        // Each packet read must be released, including those of streams that are not played.
        Ff().av_packet_unref(packet_);
    }
}

bool VideoDecoder::SeekToFrame(int64_t frame, std::string* error) {
    frame = std::max<int64_t>(frame, 0);
    const AVStream* stream = format_->streams[videoStream_];
    int64_t origin = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    double seconds = static_cast<double>(frame) / info_.frameRate;
    // The inverse of StreamSeconds: frame 90 at 30 per second is 3 s, or 270000 ticks of 1/90000 s
    // past the stream's start. Rounding down keeps the target from passing the frame.
    auto target = origin + static_cast<int64_t>(std::floor(seconds / av_q2d(stream->time_base)));
    int result = Ff().av_seek_frame(format_, videoStream_, target, AVSEEK_FLAG_BACKWARD);
    // A failed seek returns before the decoders and flags are touched.
    if (result < 0) {
        if (error) *error = "seeking to frame " + std::to_string(frame) + " failed: " + ErrorText(result);
        return false;
    }
    // Drops pictures from before the seek and also ends draining, so decoding can resume after the
    // end was reached.
    Ff().avcodec_flush_buffers(video_);
    if (audio_) {
        Ff().avcodec_flush_buffers(audio_);
        // A fresh converter: the old one still holds sound from before the seek.
        resampler_ = Resampler::Create(audio_->sample_fmt, audio_->sample_rate, audio_->ch_layout, nullptr);
        // Without a new converter the video goes on silently.
        if (!resampler_) Ff().avcodec_free_context(&audio_);
    }
    videoPending_ = audioPending_ = videoEnded_ = audioEnded_ = inputEnded_ = false;
    readError_.clear();
    // Ended then judges only by pictures decoded since this seek.
    lastDecodedFrame_ = -1;
    firstWantedFrame_ = frame;
    firstWantedSeconds_ = seconds;
    // If the first picture has no timestamp, it gets lastFrame_ + 1, which is the wanted frame,
    // and so is kept.
    lastFrame_ = frame - 1;
    return true;
}

}  // namespace engine
