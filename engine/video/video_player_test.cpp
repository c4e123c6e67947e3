#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <numeric>

#include "engine/audio/audio_channel.h"
#include "engine/core/background_job.h"
#include "engine/core/logger.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/video/video_decoder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Test videos made once with the ffmpeg tool: a test picture at 25 fps with a sine sound track,
// H.264 + AAC in MP4, a keyframe every 100 frames so that seeks must decode forward.
class VideoFiles {
public:
    static const VideoFiles& Get() {
        static VideoFiles files;
        return files;
    }
    fs::path forty;            // 1000 frames
    fs::path two;              // 50 frames
    fs::path broken;           // bytes that are no video
    fs::path ten;              // 250 frames, its index first (as streamed files have it)
    fs::path tenCut;           // its first half: it opens, and its pictures stop near frame 125
    fs::path tenCutIndexLast;  // the first half of a file whose index comes last: it cannot open

private:
    VideoFiles() {
        dir_ = fs::temp_directory_path() / ("tobalo_video_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        forty = Make("forty.mp4", 40);
        two = Make("two.mp4", 2);
        broken = dir_ / "broken.mp4";
        std::ofstream(broken) << "this is not a video at all";
        ten = Make("ten.mp4", 10, " -movflags +faststart");
        tenCut = FirstHalf(ten, "ten_cut.mp4");
        tenCutIndexLast = FirstHalf(Make("ten_index_last.mp4", 10), "ten_index_last_cut.mp4");
    }
    ~VideoFiles() { fs::remove_all(dir_); }
    fs::path Make(const char* name, int seconds, const std::string& flags = "") {
        fs::path path = dir_ / name;
        std::string command =
            "ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i "
            "sine=frequency=440:sample_rate=44100 -t " +
            std::to_string(seconds) +
            " -c:v libx264 -x264-params keyint=100:min-keyint=100:scenecut=0 -pix_fmt yuv420p -c:a aac "
            "-shortest" +
            flags + " '" + path.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }
    fs::path FirstHalf(const fs::path& whole, const char* name) {
        fs::path path = dir_ / name;
        fs::copy_file(whole, path, fs::copy_options::overwrite_existing);
        fs::resize_file(path, fs::file_size(whole) / 2);
        return path;
    }
    fs::path dir_;
};

class VideoPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        Time::UseVirtual(true);
        Time::Reset();
        MainThread::BindToCurrentThread();
        sink_ = Logger::AddSink([this](LogLevel level, std::string_view line) {
            std::lock_guard guard(logLock_);
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
        player = root_.get();
        player->onPrepared = [this](VideoPlayer*) { ++prepared; };
        player->onSeekCompleted = [this](VideoPlayer*) { ++seeksCompleted; };
        player->onEndReached = [this](VideoPlayer*) { ++endsReached; };
    }
    void TearDown() override {
        // The player goes while the sink, the channel and the mixer still exist: the sink writes
        // to this fixture's members, and a channel must outlive the player's use of it.
        Node::DestroyRoot(std::move(root_));
        Logger::RemoveSink(sink_);
    }

    // One frame as the frame loop runs it.
    void RunFrame() {
        Time::BeginFrame();
        MainThread::Drain();
        player->UpdateTree();
        mixer.Advance(Time::DeltaTime());
        ++framesRun;
    }
    // Frames until `done`; the decode thread works in real time, so bound the wait in real time.
    bool RunUntil(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            RunFrame();
        }
        return true;
    }
    void Open(const fs::path& path) {
        const int before = prepared;
        player->SetSource(path.string());
        player->Prepare();
        ASSERT_TRUE(RunUntil([&] { return prepared > before; }));
    }
    std::vector<std::string> Errors() {
        std::lock_guard guard(logLock_);
        return errors_;
    }

    Mixer mixer;
    AudioChannel sound{"video", mixer};
    int prepared = 0, seeksCompleted = 0, endsReached = 0, framesRun = 0;
    VideoPlayer* player = nullptr;

private:
    std::unique_ptr<VideoPlayer> root_ = Node::CreateRoot<VideoPlayer>("videoPlayer");
    int sink_ = 0;
    std::mutex logLock_;
    std::vector<std::string> errors_;
};

// The picture of frame `frame`, decoded from the start without seeking.
std::vector<uint8_t> DecodeForwardTo(const fs::path& path, int64_t frame) {
    auto decoder = VideoDecoder::Open(path.string(), nullptr);
    std::vector<uint8_t> planes(decoder->PictureBytes());
    std::vector<int16_t> sound;
    // number starts below 0 so that frame 0 needs a Next as well. Next sets it along with a
    // picture, so a result that is sound just leads to another round.
    for (int64_t number = -1; number < frame;) {
        sound.clear();
        if (decoder->Next(planes.data(), &number, &sound, nullptr) == VideoDecoder::Result::End) break;
    }
    return planes;
}

TEST(VideoDecoder, PicturesAreTheFfmpegToolsYuvPlanes) {
    const fs::path& video = VideoFiles::Get().forty;
    fs::path raw = video.parent_path() / "frame0.yuv";
    std::string command = "ffmpeg -v error -y -i '" + video.string() +
                          "' -frames:v 1 -pix_fmt yuv420p -f rawvideo '" + raw.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(raw, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<uint8_t> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<uint8_t> ours = DecodeForwardTo(video, 0);
    ASSERT_EQ(ours.size(), expected.size());
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(ours[i] - expected[i]));
    EXPECT_EQ(worst, 0) << "the decoder's own planes, rows packed: Y, then U, then V";
}

TEST_F(VideoPlayerTest, PreparesOffTheFrameLoopWithCountRateAndSize) {
    player->SetSource(VideoFiles::Get().forty.string());
    player->Prepare();
    // Holds however fast the open is: prepared_ is set in Update, which has not run.
    EXPECT_FALSE(player->IsPrepared()) << "opening happens on the decode thread";
    EXPECT_EQ(prepared, 0) << "the event comes on a later frame";
    ASSERT_TRUE(RunUntil([&] { return prepared > 0; }));
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_EQ(player->FrameCount(), 1000);
    EXPECT_DOUBLE_EQ(player->FrameRate(), 25.0);
    EXPECT_EQ(player->CurrentFrame(), 0);
    ASSERT_NE(player->OutputTexture(), nullptr);
    EXPECT_EQ(player->OutputTexture()->Width(), 160);
    EXPECT_EQ(player->OutputTexture()->Height(), 120);
    RunFrame();
    EXPECT_EQ(prepared, 1) << "prepared is sent once";
}

TEST_F(VideoPlayerTest, PlaysEveryPictureAtItsTimeOnTheVirtualClock) {
    player->SetAudioOutput(&sound);
    Open(VideoFiles::Get().forty);
    player->Play();
    const int64_t start = framesRun;
    // 2 s of frame time: 50 pictures at 25 fps; a slow decoder only holds the clock.
    ASSERT_TRUE(RunUntil([&] { return player->CurrentFrame() >= 50; }));
    // A picture lasts 0.04 s and a frame 1/60 s, so the pictures come one at a time and the number
    // cannot jump past 50.
    EXPECT_EQ(player->CurrentFrame(), 50);
    // Frame 50 is due at 50 / 25 = 2 s, which takes 120 frames of 1/60 s.
    EXPECT_GE(framesRun - start, 120);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_GT(sound.Time(), 1.5f) << "the sound track plays on the channel";

    player->Pause();
    int64_t paused = player->CurrentFrame();
    for (int i = 0; i < 30; ++i) RunFrame();
    EXPECT_EQ(player->CurrentFrame(), paused);
    EXPECT_TRUE(sound.IsPaused());
    player->Play();
    EXPECT_TRUE(RunUntil([&] { return player->CurrentFrame() > paused; }));
}

// The sound is the clock: each shown picture is the one due at the channel's position, and a
// frame during which the sound played on for half a second skips the pictures of that half
// second instead of holding the sound.
TEST_F(VideoPlayerTest, PicturesFollowTheSoundAndASlowFrameDropsPicturesNotSound) {
    player->SetAudioOutput(&sound);
    Open(VideoFiles::Get().forty);
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return player->CurrentFrame() >= 20; }));
    for (int i = 0; i < 30; ++i) {
        RunFrame();
        // At 0.9 s this is 22.5, cut to 22. One picture of difference is allowed, since the mixer
        // moves after the player has chosen its picture.
        const auto due = static_cast<int64_t>(sound.Time() * 25.0);
        EXPECT_LE(std::abs(player->ShownFrame() - due), 1) << "at " << sound.Time() << " s";
    }
    EXPECT_EQ(player->DroppedFrames(), 0);

    const float before = sound.Time();
    // Outside RunFrame, so the player first sees the jump in its next update. At 25 fps the half
    // second spans 12.5 pictures, of which the last one due is shown; the limit of 10 leaves some
    // room.
    mixer.Advance(0.5);  // the device played on through a long frame
    RunFrame();
    EXPECT_NEAR(sound.Time() - before, 0.5f + 1.0f / 60, 1e-3f) << "the sound never waits";
    EXPECT_LE(std::abs(player->ShownFrame() - static_cast<int64_t>(sound.Time() * 25.0)), 1);
    EXPECT_GE(player->DroppedFrames(), 10) << "the half second's pictures were skipped";
}

TEST_F(VideoPlayerTest, SeeksToTheExactFrameAndSaysSo) {
    Open(VideoFiles::Get().forty);
    player->Play();
    player->Seek(250);
    EXPECT_TRUE(player->IsSeeking());
    ASSERT_TRUE(RunUntil([&] { return seeksCompleted > 0; }));
    EXPECT_EQ(seeksCompleted, 1);
    // Still the target although playback goes on in the same update: the clock then stands near
    // 10.017 s, and frame 251 is due at 10.04 s.
    EXPECT_EQ(player->CurrentFrame(), 250);
    EXPECT_EQ(player->OutputTexture()->Pixels(), DecodeForwardTo(VideoFiles::Get().forty, 250))
        << "the shown picture is frame 250, decoded forward from the keyframe at 200";

    // Playback goes on from the seek target, and backwards seeks work too.
    ASSERT_TRUE(RunUntil([&] { return player->CurrentFrame() >= 275; }));
    EXPECT_EQ(player->CurrentFrame(), 275);
    player->Seek(10);
    ASSERT_TRUE(RunUntil([&] { return seeksCompleted > 1; }));
    EXPECT_EQ(player->CurrentFrame(), 10);

    player->Seek(5000);
    ASSERT_TRUE(RunUntil([&] { return seeksCompleted > 2; }));
    EXPECT_EQ(player->CurrentFrame(), 999) << "a seek past the end goes to the last frame";
}

TEST_F(VideoPlayerTest, ReachesTheEndOnceAndReplaysAfterStop) {
    player->SetAudioOutput(&sound);
    Open(VideoFiles::Get().two);
    player->Play();
    const int64_t start = framesRun;
    ASSERT_TRUE(RunUntil([&] { return endsReached > 0; }));
    // Frame 49 starts at 1.96 s but stays until 50 / 25 = 2 s, so the end cannot come before 120
    // frames.
    EXPECT_GE(framesRun - start, 120) << "not before 2 s of frame time";
    EXPECT_EQ(player->CurrentFrame(), 49);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(sound.IsPlaying());
    for (int i = 0; i < 10; ++i) RunFrame();
    EXPECT_EQ(endsReached, 1);

    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(player->CurrentFrame(), 0);
    EXPECT_EQ(sound.Stream(), nullptr);
    player->Play();  // prepares anew and plays
    // prepared is not reset between plays, so the second open brings it to 2.
    ASSERT_TRUE(RunUntil([&] { return prepared == 2 && player->CurrentFrame() >= 10; }));
    EXPECT_TRUE(player->IsPlaying());
}

// However fast the decode thread answers, the player takes the answer in the next frame: a run
// is the same on every machine.
TEST_F(VideoPlayerTest, AnOpenAnsweredAtOnceIsTakenInTheNextFrame) {
    int errors = 0;
    player->onError = [&errors](VideoPlayer*) { ++errors; };
    for (const fs::path& path :
         {VideoFiles::Get().forty, VideoFiles::Get().broken.parent_path() / "missing.mp4"}) {
        SCOPED_TRACE(path.string());
        const int answersBefore = prepared + errors;
        // Called by hand so that Prepare and UpdateTree fall in the same frame number; RunFrame
        // then starts the next, where the answer may be taken.
        Time::BeginFrame();
        player->SetSource(path.string());
        player->Prepare();
        // Once this returns the open has its answer, so the update below leaves it alone by rule
        // and not for lack of one.
        ASSERT_TRUE(BackgroundJob::WaitForNone(30)) << "the open did not end";
        player->UpdateTree();  // the rest of the frame the open was asked in
        EXPECT_EQ(prepared + errors, answersBefore);
        RunFrame();
        EXPECT_EQ(prepared + errors, answersBefore + 1);
    }
}

TEST_F(VideoPlayerTest, AFileThatCannotBeOpenedNeverPreparesAndSaysWhy) {
    for (const fs::path& path :
         {VideoFiles::Get().broken, VideoFiles::Get().broken.parent_path() / "missing.mp4"}) {
        player->SetSource(path.string());
        player->Play();
        ASSERT_TRUE(RunUntil([&] {
            for (const auto& e : Errors())
                if (e.find("cannot play " + path.string()) != std::string::npos) return true;
            return false;
        })) << path;
        for (int i = 0; i < 10; ++i) RunFrame();
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(prepared, 0);
    }
}

// Whether a file or the machine is at fault decides whether a copy is worth fetching again.
TEST_F(VideoPlayerTest, AFileThatCannotOpenIsBrokenWhereItsBytesAreBadOrGone) {
    int errors = 0;
    player->onError = [&errors](VideoPlayer*) { ++errors; };
    for (const fs::path& path : {VideoFiles::Get().broken, VideoFiles::Get().tenCutIndexLast,
                                 VideoFiles::Get().broken.parent_path() / "missing.mp4"}) {
        SCOPED_TRACE(path.string());
        const int before = errors;
        player->SetSource(path.string());
        player->Play();
        ASSERT_TRUE(RunUntil([&] { return errors > before; }));
        EXPECT_EQ(player->LastFailure(), VideoFailure::BrokenFile) << player->LastError();
        EXPECT_FALSE(player->IsPrepared());
    }
    EXPECT_EQ(prepared, 0);
    EXPECT_TRUE(Errors().empty()) << "the listener says why, not the player as well";
}

// A file cut short opens (its index is whole) and plays to the cut; there it fails as broken,
// where a whole file reaches its end. A seek past the cut fails the same way.
TEST_F(VideoPlayerTest, ACutFilePlaysToItsCutAndFailsAsBrokenWhereAWholeOneEnds) {
    int errors = 0;
    player->onError = [&errors](VideoPlayer*) { ++errors; };
    player->SetAudioOutput(&sound);
    Open(VideoFiles::Get().ten);
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return endsReached > 0 || errors > 0; }));
    EXPECT_EQ(endsReached, 1);
    EXPECT_EQ(player->ShownFrame(), 249);
    EXPECT_EQ(player->LastFailure(), VideoFailure::None);

    Open(VideoFiles::Get().tenCut);
    EXPECT_EQ(player->FrameCount(), 250) << "the index still states the whole length";
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return endsReached > 1 || errors > 0; }));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(endsReached, 1);
    EXPECT_EQ(player->LastFailure(), VideoFailure::BrokenFile);
    EXPECT_NE(player->LastError().find("stops at"), std::string::npos) << player->LastError();
    EXPECT_GT(player->ShownFrame(), 60) << "what the file holds was shown";
    EXPECT_LT(player->ShownFrame(), 190);
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(sound.IsPlaying());

    Open(VideoFiles::Get().tenCut);
    player->Play();
    player->Seek(240);
    ASSERT_TRUE(RunUntil([&] { return errors > 1; }));
    EXPECT_EQ(player->LastFailure(), VideoFailure::BrokenFile);
    EXPECT_EQ(endsReached, 1);
}

}  // namespace
}  // namespace engine
