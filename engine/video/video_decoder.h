#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

class Resampler;

// Why a video cannot be played: its file, or this machine. Only a broken file is worth
// replacing; a machine that cannot decode would fail the same way on any copy of it.
enum class VideoFailure {
    None,
    BrokenFile,    // unreadable container or stream, or one that ends well before its stated length
    CannotDecode,  // the video libraries, one of their functions or the codec are missing here
};

struct VideoError {
    VideoFailure failure = VideoFailure::None;
    std::string text;
};

struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;
    int64_t frameCount = 0;
    bool hasAudio = false;
};

// One open video file: demuxes and decodes it in order, pictures as YUV 4:2:0 planes (the
// renderer converts them as it draws; a picture of another format is converted to them) and sound
// to the mixer's format. Blocking; a player runs it on its decode thread. Frames are numbered from 0.
class VideoDecoder {
public:
    enum class Result { Picture, Sound, End, Failed };

    // Opens and probes `path`; null with `error` filled when it is no playable video.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, VideoError* error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    const VideoInfo& Info() const { return info_; }
    // Y, then U, then V, rows packed (Texture::Yuv420Bytes).
    size_t PictureBytes() const;

    // Decodes until a picture (written to `planes`, PictureBytes() long, its number in `frame`)
    // or some sound (appended to `sound`) is ready, or the file has ended. A file whose data
    // stops (or cannot be read) more than a second before the video stream's stated length is
    // cut: Failed with a BrokenFile error, where a whole file gives End.
    Result Next(uint8_t* planes, int64_t* frame, std::vector<int16_t>* sound, VideoError* error);
    // Makes the next picture frame `frame` exactly: seeks to the keyframe before it, then Next
    // decodes forward, dropping the pictures and the sound that come before it.
    bool SeekToFrame(int64_t frame, std::string* error);

private:
    VideoDecoder() = default;
    bool OpenStreams(const std::string& path, VideoError* error);
    Result Ended(VideoError* error) const;
    bool ReceivePicture(uint8_t* planes, int64_t* frame);
    // Writes the decoded picture into `planes`; false when its format cannot be converted.
    bool StorePlanes(uint8_t* planes);
    bool ReceiveSound(std::vector<int16_t>* sound);
    int64_t FrameNumber(int64_t timestamp) const;
    double StreamSeconds(int64_t timestamp, int stream) const;

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVFrame* decoded_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* converter_ = nullptr;
    std::unique_ptr<Resampler> resampler_;
    int videoStream_ = -1;
    int audioStream_ = -1;
    VideoInfo info_;
    double statedSeconds_ = 0;  // the video stream's own length; 0 when the file does not say

    bool videoPending_ = false;  // the video decoder may have pictures to give
    bool audioPending_ = false;
    bool videoEnded_ = false;
    bool audioEnded_ = false;
    bool inputEnded_ = false;
    int64_t lastFrame_ = -1;             // numbers pictures that carry no time stamp
    int64_t lastDecodedFrame_ = -1;      // since the open or the last seek, dropped ones included
    std::string readError_;              // why reading stopped before the end of the file
    int64_t firstWantedFrame_ = 0;       // pictures before it are dropped (after a seek)
    double firstWantedSeconds_ = 0;      // and sound before this time
    std::vector<int16_t> soundScratch_;  // one decoded sound frame, before trimming
};

}  // namespace engine
