// Scenario tests of the media screens, headless on the fixture course: the video player on a
// stored video, the audio player on the book's tracks, the flash cards of a unit. Taps go where
// a child's finger would (reference-canvas units, origin bottom left); the clock is virtual and
// the sound plays on the null device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/tobalo_scene.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/load_queue.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/core/background_job.h"
#include "engine/core/logger.h"
#include "engine/net/local_content_server.h"
#include "engine/platform/application.h"
#include "engine/storage/zip_writer.h"
#include "media/audio_player_popup.h"
#include "media/flash_card_popup.h"
#include "media/tobalo_player.h"
#include "shell/ebook_track_audio_clips.h"
#include "tests/scenario_test_support.h"

namespace fs = std::filesystem;

namespace {

using scenario_test::kFixture;

// The progress bar runs from x 350 to 1380 on the open panel, the volume bar from 1550 to 1724;
// both at the panel's middle height.
constexpr float kBarLeft = 350, kBarWidth = 1030, kSoundLeft = 1550, kSoundWidth = 174, kBarY = 79;

std::string At(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y);
}
std::string BarAt(float rate) {
    return At(kBarLeft + rate * kBarWidth, kBarY);
}

// A video of 1000 frames at 25 fps with a sound track (a keyframe every 100 frames, so that a
// seek decodes forward), made once with the ffmpeg tool.
const fs::path& ThousandFrameVideo() {
    static const fs::path path = [] {
        fs::path made =
            fs::temp_directory_path() / ("tobalo_media_test_" + std::to_string(::getpid()) + ".mp4");
        std::string command =
            "ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i "
            "sine=frequency=440:sample_rate=44100 -t 40 -c:v libx264 -x264-params "
            "keyint=100:min-keyint=100:scenecut=0 -pix_fmt yuv420p -c:a aac -shortest '" +
            made.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return made;
    }();
    return path;
}

// A silent mono 16-bit WAV of `seconds` at 8 kHz.
std::vector<uint8_t> SilentWav(int seconds) {
    const uint32_t rate = 8000, bytes = rate * 2 * static_cast<uint32_t>(seconds);
    std::vector<uint8_t> wav;
    auto put = [&wav](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) wav.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto tag = [&wav](const char* four) { wav.insert(wav.end(), four, four + 4); };
    tag("RIFF");
    put(36 + bytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(bytes, 4);
    wav.resize(wav.size() + bytes, 0);
    return wav;
}

class MediaScenarioTest : public scenario_test::ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        if (HasFatalFailure()) return;
        // A small screen keeps the many frames cheap; taps are in reference units all the same.
        options.width = 640;
        options.height = 360;
        sink = engine::Logger::AddSink([this](engine::LogLevel, std::string_view line) {
            std::lock_guard guard(logLock);
            log.emplace_back(line);
        });
    }
    void TearDown() override { engine::Logger::RemoveSink(sink); }

    int LogCount(std::string_view text) {
        std::lock_guard guard(logLock);
        int n = 0;
        for (const auto& line : log) n += line.find(text) != std::string::npos;
        return n;
    }

    // Book 1, unit 1: the way to the unit's contents, then the item at `row`.
    static std::string ToUnitContents(int row) {
        const std::string toUnit =
            "frames 2\ntap BookListMenu0\ntap contentsButton\ntap UnitListMenu0\nframes 2\n";
        return toUnit + "tap ContentsListMenu" + std::to_string(row) + "\n";
    }

    // `video` stored as the unit's downloaded song, the app started and Sound opened: the player
    // plays; by default the panel has slid in.
    TobaloPlayer* OpenStoredVideo(const fs::path& video, const char* then = "wait 0.6") {
        const fs::path stored = work / "data" / "DownloadAssets" / "sound" / "sound_l1_u1.mp4";
        fs::create_directories(stored.parent_path());
        fs::copy_file(video, stored, fs::copy_options::overwrite_existing);
        Start();
        if (HasFatalFailure()) return nullptr;
        EXPECT_EQ(Run(ToUnitContents(1) + then), 0);
        auto* player = Find<TobaloPlayer>("TobaloPlayer");
        EXPECT_TRUE(player && player->IsPlay());
        return player;
    }

    int Prepares() { return LogCount("VideoPlayer videoPlayer prepared"); }

    // The app started, L1's playlist cut to its first three tracks and the audio player opened.
    AudioPlayerPopup* OpenAudioPlayerOnThreeTracks() {
        Start();
        if (HasFatalFailure()) return nullptr;
        tracks = Find<EbookTrackAudioClips>("L1AudioTracks");
        EXPECT_TRUE(tracks && tracks->audioClips.size() >= 3);
        if (!tracks || tracks->audioClips.size() < 3) return nullptr;
        tracks->audioClips.resize(3);
        EXPECT_EQ(Run("frames 2\ntap BookListMenu0\ntap audioButton\nframes 2"), 0);
        auto* player = Find<AudioPlayerPopup>("AudioPlayerPopup");
        EXPECT_TRUE(player && player->AudioTrackList().size() == 3u);
        return player;
    }

    EbookTrackAudioClips* tracks = nullptr;  // set by OpenAudioPlayerOnThreeTracks

    int sink = 0;
    std::mutex logLock;
    std::vector<std::string> log;
};

// Video player.

TEST_F(MediaScenarioTest, SeeksBackwardsThroughAFreshPrepareForwardsByFrameAndTheEndRewindsToFrameOne) {
    TobaloPlayer* player = OpenStoredVideo(ThousandFrameVideo());
    ASSERT_TRUE(player);
    engine::VideoPlayer* video = player->GetVideoPlayer();
    EXPECT_EQ(player->TotalProgress(), 1000);
    const int opened = Prepares();

    EXPECT_EQ(Run("tap-at " + BarAt(0.5f) + "\nframes 2"), 0);
    EXPECT_NEAR(video->ShownFrame(), 500, 2);
    EXPECT_EQ(Prepares(), opened) << "forwards: a jump, no new prepare";

    EXPECT_EQ(Run("tap-at " + BarAt(0.25f) + "\nframes 3"), 0);
    EXPECT_EQ(Prepares(), opened + 1) << "backwards: prepared again";
    EXPECT_NEAR(video->ShownFrame(), 251, 1) << "resumed at frame 250";
    EXPECT_TRUE(player->IsPlay() && !player->IsPause() && !player->IsSeek());

    EXPECT_EQ(Run("tap-at " + BarAt(0.75f) + "\nframes 2"), 0);
    EXPECT_NEAR(video->ShownFrame(), 750, 2);
    EXPECT_EQ(Prepares(), opened + 1);

    // The very right end (the drag is clamped to rate 1): stop, and a silent rewind to frame 1.
    EXPECT_EQ(Run("press " + BarAt(0.9f) + "\nmove " + BarAt(0.95f) + "\nmove " + At(1700, kBarY) +
                  "\nrelease " + At(1700, kBarY) + "\nframes 1"),
              0);
    EXPECT_TRUE(player->IsSeekStop());
    EXPECT_FALSE(player->IsPlay());
    EXPECT_EQ(Run("wait 0.5"), 0);
    EXPECT_FALSE(player->IsSeekStop());
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->ShownFrame(), 1);
    EXPECT_FALSE(video->AudioTrackEnabled()) << "the rewind is silent";
    EXPECT_FALSE(player->GetProgressBar()->Interactable());
    EXPECT_FALSE(player->IsProgressRunning());

    EXPECT_EQ(Run("tap TobaloPlayer/playButton\nframes 3"), 0);
    EXPECT_TRUE(player->IsPlay() && video->IsPlaying());
    EXPECT_TRUE(video->AudioTrackEnabled()) << "play starts again with sound";
    EXPECT_LT(video->ShownFrame(), 10);
}

// A stored video overwritten with garbage: the player says it cannot play, and the broken file goes,
// so that back in the unit its entry is covered again and a tap fetches it anew.
TEST_F(MediaScenarioTest, AStoredVideoThatIsGarbageIsDroppedAndItsEntryCoveredAgain) {
    const fs::path stored = work / "data" / "DownloadAssets" / "sound" / "sound_l1_u1.mp4";
    fs::create_directories(stored.parent_path());
    std::ofstream(stored, std::ios::binary) << std::string(50000, '\x5a');
    Start();
    EXPECT_EQ(
        Run("frames 2\ntap BookListMenu0\ntap contentsButton\ntap UnitListMenu0\nframes 2\n"
            "expect ContentsListMenu1/coverImage hidden\ntap ContentsListMenu1\nwait 0.5\n"
            "expect TobaloPlayer visible\nexpect TobaloPlayer/errorGroup visible\n"
            "expect-log \"TobaloPlayer cannot play\"\n"
            "key back\nexpect ContentsSelectPopup visible\nexpect ContentsListMenu1/coverImage visible"),
        0);
    EXPECT_FALSE(fs::exists(stored));
}

// A stored video cut in half (a copy that stopped short) opens, as its index is whole, and plays
// to its cut; there it counts as broken like garbage: the player says so, the file goes, the entry
// is covered again and the next tap fetches the whole video from the content server.
TEST_F(MediaScenarioTest, AStoredVideoCutInHalfIsDroppedAtItsCutAndTheNextTapFetchesItWhole) {
    const fs::path served = kFixture / "server" / "sound" / "sound_l1_u1.mp4";
    std::ifstream in(served, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 100000u);
    engine::LocalContentServer server("tobalo_media_cut_video");
    ASSERT_TRUE(server.Ready());
    server.Serve("sound/sound_l1_u1.mp4", std::vector<uint8_t>(whole.begin(), whole.end()));
    appOptions.settingsFile = (server.State() / "settings.json").string();
    ASSERT_EQ(ApplySettingsFile(appOptions), "");
    const fs::path stored = work / "data" / "DownloadAssets" / "sound" / "sound_l1_u1.mp4";
    fs::create_directories(stored.parent_path());
    std::ofstream(stored, std::ios::binary) << whole.substr(0, whole.size() / 2);
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // The fixture's song lasts 14 s; its first half holds about 7 s of it.
    EXPECT_EQ(Run(ToUnitContents(1) + "wait 4\nexpect TobaloPlayer/errorGroup hidden\n"), 0);
    auto* player = Find<TobaloPlayer>("TobaloPlayer");
    ASSERT_TRUE(player && player->IsPlay());
    EXPECT_GT(player->GetVideoPlayer()->ShownFrame(), 50) << "what the file holds plays";
    EXPECT_EQ(Run("wait 6\nexpect TobaloPlayer/errorGroup visible\n"
                  "expect TobaloPlayer/errorText text \"Oops! This video cannot play.\"\n"
                  "expect-log \"TobaloPlayer cannot play\"\n"),
              0);
    EXPECT_FALSE(player->IsPlay());
    EXPECT_FALSE(fs::exists(stored));
    EXPECT_EQ(Run("key back\nexpect ContentsListMenu1/coverImage visible\n"
                  "tap ContentsListMenu1\nframes 6\nexpect ContentsListMenu1/coverImage hidden"),
              0);
    std::ifstream again(stored, std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()) ==
                whole)
        << "fetched whole";
}

TEST_F(MediaScenarioTest, DraggingTheBarPausesTheFillFollowsAndTheReleaseSeeksAndResumes) {
    TobaloPlayer* player = OpenStoredVideo(ThousandFrameVideo());
    ASSERT_TRUE(player);
    engine::VideoPlayer* video = player->GetVideoPlayer();
    EXPECT_EQ(Run("press " + BarAt(0.2f) + "\nmove " + BarAt(0.3f) + "\nmove " + BarAt(0.6f)), 0);
    EXPECT_TRUE(player->IsPause());
    EXPECT_NEAR(player->GetProgressBar()->ProgressRate(), 0.6f, 1e-3f);
    const int64_t held = video->ShownFrame();
    EXPECT_EQ(Run("frames 10"), 0);
    EXPECT_EQ(video->ShownFrame(), held) << "paused while the finger drags";
    EXPECT_EQ(Run("release " + BarAt(0.6f) + "\nframes 3"), 0);
    EXPECT_FALSE(player->IsPause());
    EXPECT_TRUE(player->IsPlay() && video->IsPlaying());
    EXPECT_NEAR(video->ShownFrame(), 600, 2);
}

// From a paused video the drag keeps it paused (a begin that resumed it would let the progress
// routine pull the fill back under the finger every frame); the release seeks and plays.
TEST_F(MediaScenarioTest, DraggingTheBarOfAPausedVideoKeepsItPausedAndTheReleasePlays) {
    TobaloPlayer* player = OpenStoredVideo(ThousandFrameVideo());
    ASSERT_TRUE(player);
    engine::VideoPlayer* video = player->GetVideoPlayer();
    auto* fill = dynamic_cast<engine::UINode*>(player->GetProgressBar()->FindChild("fillImage"));
    ASSERT_TRUE(fill);
    EXPECT_EQ(Run("tap-at " + BarAt(0.5f) + "\nframes 2\ntap TobaloPlayer/playButton\nframes 2"), 0);
    ASSERT_TRUE(player->IsPause());
    const int64_t held = video->ShownFrame();
    EXPECT_EQ(Run("press " + BarAt(0.5f) + "\nmove " + BarAt(0.4f) + "\nmove " + BarAt(0.2f) + "\nframes 10"),
              0);
    EXPECT_TRUE(player->IsPause());
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->ShownFrame(), held);
    EXPECT_NEAR(fill->Size().x, 0.2f * 1030, 1) << "the fill stays under the finger";
    EXPECT_EQ(Run("release " + BarAt(0.2f) + "\nframes 3"), 0);
    EXPECT_TRUE(player->IsPlay() && !player->IsPause() && video->IsPlaying());
    EXPECT_NEAR(video->ShownFrame(), 201, 2);
}

TEST_F(MediaScenarioTest, RepeatReplaysAtOnceAndPauseAndStopKeepWorking) {
    TobaloPlayer* player = OpenStoredVideo(ThousandFrameVideo());
    ASSERT_TRUE(player);
    engine::VideoPlayer* video = player->GetVideoPlayer();
    EXPECT_EQ(Run("tap TobaloPlayer/repeatButton\nexpect-log \"isRepeat : True\""), 0);
    EXPECT_EQ(Run("tap-at " + BarAt(0.99f) + "\nwait 0.6"), 0);
    EXPECT_TRUE(player->IsPlay() && video->IsPlaying()) << "the end started it again";
    EXPECT_LT(video->ShownFrame(), 20);
    EXPECT_TRUE(video->AudioTrackEnabled());
    EXPECT_EQ(Run("tap TobaloPlayer/playButton"), 0);
    EXPECT_TRUE(player->IsPause());
    EXPECT_EQ(Run("tap TobaloPlayer/playButton"), 0);
    EXPECT_FALSE(player->IsPause());
    EXPECT_EQ(Run("tap TobaloPlayer/stopButton\nwait 0.5"), 0);
    EXPECT_FALSE(player->IsPlay());
    EXPECT_FALSE(video->IsPlaying()) << "stop stops, repeat or not";
    EXPECT_EQ(video->ShownFrame(), 1);
}

TEST_F(MediaScenarioTest, PanelHidesThreeSecondsAfterItsLastUseUnlessTheTouchIsOnThePanel) {
    TobaloPlayer* player = OpenStoredVideo(ThousandFrameVideo());
    ASSERT_TRUE(player);
    // The repeat button does not postpone the hide.
    EXPECT_EQ(
        Run("wait 1.8\ntap TobaloPlayer/repeatButton\nwait 1.3\nexpect TobaloPlayer/openButton visible"), 0);
    EXPECT_FALSE(player->IsOpenController());

    // The volume button does.
    EXPECT_EQ(Run("tap TobaloPlayer/openButton\nwait 2\ntap TobaloPlayer/volumeButton\nwait 1.6\n"
                  "expect TobaloPlayer/openButton hidden"),
              0);
    EXPECT_TRUE(player->IsOpenController());
    EXPECT_EQ(Run("wait 2\nexpect TobaloPlayer/openButton visible"), 0);

    // A finger resting on the panel when the wait ends keeps it open.
    EXPECT_EQ(Run("tap TobaloPlayer/openButton\npress 960 150\nwait 4\nrelease 960 150\nframes 1"), 0);
    EXPECT_TRUE(player->IsOpenController());
    EXPECT_EQ(Run("expect TobaloPlayer/openButton hidden"), 0);

    // A tap on the picture hides it at once; the open button shows when the slide ends.
    EXPECT_EQ(Run("tap-at 960 600\nframes 2\nexpect TobaloPlayer/openButton hidden\nwait 0.5\n"
                  "expect TobaloPlayer/openButton visible"),
              0);
    EXPECT_FALSE(player->IsOpenController());
    EXPECT_EQ(Run("tap-at 960 600\nwait 0.6\nexpect TobaloPlayer/openButton hidden"), 0);
    EXPECT_TRUE(player->IsOpenController());
}

TEST_F(MediaScenarioTest, MuteAndVolumeAreIndependentAndTheScreenStaysAwakeOnlyWhilePlaying) {
    TobaloPlayer* player = OpenStoredVideo(ThousandFrameVideo());
    ASSERT_TRUE(player);
    engine::AudioChannel* sound = player->GetAudioSource();
    EXPECT_FALSE(sound->Mute());
    EXPECT_FLOAT_EQ(sound->Volume(), 1);
    EXPECT_TRUE(app->ScreenNeverSleep());

    EXPECT_EQ(Run("tap-at " + At(kSoundLeft + kSoundWidth / 2, kBarY)), 0);
    EXPECT_NEAR(sound->Volume(), 0.5f, 1e-3f);
    EXPECT_EQ(Run("tap TobaloPlayer/volumeButton"), 0);
    EXPECT_TRUE(sound->Mute());
    EXPECT_NEAR(sound->Volume(), 0.5f, 1e-3f) << "muting keeps the level";
    EXPECT_NEAR(player->GetSoundBar()->VolumeRate(), 0.5f, 1e-3f);
    EXPECT_EQ(Run("tap TobaloPlayer/volumeButton"), 0);
    EXPECT_FALSE(sound->Mute());
    EXPECT_NEAR(sound->Volume(), 0.5f, 1e-3f) << "unmuted at that level";

    EXPECT_EQ(Run("tap TobaloPlayer/playButton"), 0);
    EXPECT_FALSE(app->ScreenNeverSleep()) << "paused";
    EXPECT_EQ(Run("tap TobaloPlayer/playButton"), 0);
    EXPECT_TRUE(app->ScreenNeverSleep());
    EXPECT_EQ(Run("tap TobaloPlayer/stopButton"), 0);
    EXPECT_FALSE(app->ScreenNeverSleep()) << "stopped";
    EXPECT_EQ(Run("key back\nexpect ContentsSelectPopup visible"), 0);
    EXPECT_FALSE(player->IsPlay());
}

// A course video from start to end: every picture is shown, each while the sound is at its time.
TEST_F(MediaScenarioTest, ACourseVideoPlaysToItsEndWithEveryPictureAtItsSoundsTime) {
    TobaloPlayer* player = OpenStoredVideo(kFixture / "server" / "sound" / "sound_l1_u1.mp4", "frames 1");
    ASSERT_TRUE(player);
    engine::VideoPlayer* video = player->GetVideoPlayer();
    engine::AudioChannel* sound = player->GetAudioSource();
    std::set<int64_t> shown;
    int frames = 0;
    while (player->IsPlay() && frames++ < 60 * 60) {
        app->RunFrame();
        if (!video->IsPlaying()) continue;
        shown.insert(video->ShownFrame());
        const auto due =
            static_cast<int64_t>(std::floor(static_cast<double>(sound->Time()) * video->FrameRate()));
        ASSERT_LE(std::abs(video->ShownFrame() - due), 1) << "at " << sound->Time() << " s";
    }
    EXPECT_FALSE(player->IsPlay()) << "the video ended";
    EXPECT_EQ(static_cast<int64_t>(shown.size()), video->FrameCount()) << "every picture was shown";
    EXPECT_EQ(video->DroppedFrames(), 0);
    EXPECT_EQ(Run("wait 0.5"), 0);
    EXPECT_EQ(video->ShownFrame(), 1) << "rewound to the first picture";
}

// Audio player.

// The list follows the playing track: the last of the book's tracks, reached by previous from
// the first, is scrolled into the list's view.
TEST_F(MediaScenarioTest, TheListScrollsToThePlayingTrack) {
    Start();
    EXPECT_EQ(Run("frames 2\ntap BookListMenu0\ntap audioButton\nframes 2"), 0);
    auto* player = Find<AudioPlayerPopup>("AudioPlayerPopup");
    auto* list = Find<engine::UINode>("trackScrollRect");
    ASSERT_TRUE(player && list);
    ASSERT_GT(player->AudioTrackList().size(), 5u) << "more rows than the list shows";
    const AudioTrackUnit* last = player->AudioTrackList().back();
    auto inView = [&](const AudioTrackUnit* row) {
        const engine::Rect view = list->RectInWorld(), shown = row->RectInWorld();
        return shown.y >= view.y - 0.5f && shown.y + shown.h <= view.y + view.h + 0.5f;
    };
    EXPECT_FALSE(inView(last));
    EXPECT_EQ(Run("tap AudioPlayerPopup/prevButton\nframes 2"), 0);
    EXPECT_EQ(player->CurrentTrack(), static_cast<int>(player->AudioTrackList().size()) - 1);
    EXPECT_TRUE(inView(last));
    EXPECT_EQ(Run("tap AudioPlayerPopup/nextButton\nframes 2"), 0);
    EXPECT_TRUE(inView(player->AudioTrackList().front()));
}

TEST_F(MediaScenarioTest, ThreeTracksWrapBothWaysAndTheEndOfTheLastPlaysTheFirst) {
    auto* player = OpenAudioPlayerOnThreeTracks();
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->Source().IsPlaying()) << "nothing plays until asked";

    auto expectCurrent = [&](int track, const char* label, const char* title) {
        EXPECT_EQ(player->CurrentTrack(), track);
        EXPECT_TRUE(player->Source().IsPlaying());
        EXPECT_EQ(Run(std::string("expect cdNumText text \"") + label + "\"\nexpect clipTitleText text \"" +
                      title + "\""),
                  0);
        for (const AudioTrackUnit* row : player->AudioTrackList()) {
            const engine::Color c = row->TrackListText()->color;
            EXPECT_FLOAT_EQ(c.r, row->GetCardIndex() == track ? 1.0f : 162.0f / 255.0f) << row->name;
        }
    };
    // Each track plays from the frame after its choice, once decoded.
    EXPECT_EQ(Run("tap AudioTrackUnit2\nframes 1"), 0);
    expectCurrent(2, "U02", "Fruit Song");
    EXPECT_EQ(Run("tap AudioPlayerPopup/nextButton\nframes 1"), 0);
    expectCurrent(0, "U01", "Animals Song");
    EXPECT_EQ(Run("tap AudioPlayerPopup/prevButton\nframes 1"), 0);
    expectCurrent(2, "U02", "Fruit Song");
    player->Source().SetTime(player->Source().Length() - 0.05f);
    EXPECT_EQ(Run("frames 6"), 0);
    expectCurrent(0, "U01", "Animals Song");

    // Stop keeps the track; play starts it from its beginning; next works from stopped.
    EXPECT_EQ(Run("tap AudioPlayerPopup/nextButton\nwait 1\ntap AudioPlayerPopup/stopButton"), 0);
    EXPECT_FALSE(player->Source().IsPlaying());
    EXPECT_EQ(Run("expect clipTitleText text \"Animals Chant\""), 0);
    EXPECT_EQ(Run("tap AudioPlayerPopup/playButton\nframes 1"), 0);
    expectCurrent(1, "U01", "Animals Chant");
    EXPECT_LT(player->Source().Time(), 0.1f);

    // Closing and reopening: no time, only the rows of the new opening, and the header names the
    // first track of the new opening, which play starts with.
    tracks->audioClips.resize(2);
    EXPECT_EQ(Run("key back\ntap audioButton\nframes 2"), 0);
    EXPECT_EQ(player->AudioTrackList().size(), 2u);
    EXPECT_EQ(Run("expect clipTitleText text \"Animals Song\"\nexpect clipTimeText text \"00:00 / 00:00\"\n"
                  "expect AudioTrackUnit2 missing"),
              0);
    EXPECT_FALSE(player->Source().IsPlaying());
}

// Holds the loading thread until let go, so that a track chosen meanwhile is still decoding.
class LoadingThreadHeld {
public:
    LoadingThreadHeld() {
        engine::LoadQueue::Instance().Post([gate = gate_.get_future().share()] { gate.wait(); });
    }
    ~LoadingThreadHeld() { LetGo(); }
    void LetGo() {
        if (held_) gate_.set_value();
        held_ = false;
        EXPECT_TRUE(engine::BackgroundJob::WaitForNone(30));
    }

private:
    std::promise<void> gate_;
    bool held_ = true;
};

// A chosen track is shown at once and plays once decoded on the loading thread, never in the
// frame it was chosen; the latest choice wins; stop, pause and closing while it decodes hold.
TEST_F(MediaScenarioTest, AChosenTrackPlaysOnceDecodedWithoutTheFrameWaitingForIt) {
    auto* player = OpenAudioPlayerOnThreeTracks();
    ASSERT_TRUE(player);
    engine::AudioChannel& output = player->Source();
    auto expectShown = [&](const char* title, const char* time) {
        EXPECT_EQ(Run(std::string("expect clipTitleText text \"") + title +
                      "\"\nexpect clipTimeText text \"" + time + "\""),
                  0);
    };

    // The first track is decoded ahead and already there: it still starts in the next frame, as
    // it would on a slower machine.
    EXPECT_EQ(Run("tap AudioPlayerPopup/playButton"), 0);
    EXPECT_TRUE(player->IsTrackDecoding());
    EXPECT_FALSE(output.IsPlaying());
    EXPECT_EQ(Run("frames 1"), 0);
    EXPECT_TRUE(output.IsPlaying());
    EXPECT_EQ(Run("expect clipTitleText text \"Animals Song\""), 0);

    {
        // Tapped while the loading thread is busy: shown, not playing, and the call returned.
        LoadingThreadHeld held;
        player->onClickTrack(player->AudioTrackList()[2]);
        EXPECT_TRUE(player->IsTrackDecoding());
        EXPECT_TRUE(player->IsPlay());
        EXPECT_FALSE(output.IsPlaying());
        EXPECT_EQ(player->AudioTrackList()[2]->TrackListText()->color.r, 1.0f);
        // A newer choice while it decodes wins.
        player->OnClickNext();
        EXPECT_EQ(player->CurrentTrack(), 0);
        held.LetGo();
        expectShown("Animals Song", "00:00 / 00:00");
        EXPECT_FALSE(output.IsPlaying()) << "never in the frame it was chosen";
    }
    EXPECT_EQ(Run("frames 1"), 0);
    EXPECT_TRUE(output.IsPlaying());
    EXPECT_FALSE(player->IsTrackDecoding());
    const float animalsSong = output.Length();
    EXPECT_GT(animalsSong, 1.0f);
    EXPECT_EQ(Run("wait 1"), 0);
    EXPECT_EQ(player->CurrentTrack(), 0) << "the older choice never took over";
    EXPECT_FLOAT_EQ(output.Length(), animalsSong);
    EXPECT_EQ(Run("expect clipTitleText text \"Animals Song\""), 0);

    {
        // Stopped while it decodes: nothing plays, and play starts it again.
        LoadingThreadHeld held;
        player->onClickTrack(player->AudioTrackList()[1]);
        player->OnClickStop();
        held.LetGo();
        EXPECT_EQ(Run("frames 3"), 0);
        EXPECT_FALSE(output.IsPlaying());
        EXPECT_FALSE(player->IsPlay() || player->IsTrackDecoding());
        EXPECT_EQ(player->CurrentTrack(), 1);
    }
    {
        // Paused while it decodes: it waits at its beginning, and the resume plays it.
        LoadingThreadHeld held;
        player->OnClickPlay();
        player->OnClickPlay();
        EXPECT_TRUE(player->IsPause());
        held.LetGo();
        EXPECT_EQ(Run("wait 1"), 0);
        EXPECT_FALSE(output.IsPlaying());
        EXPECT_EQ(player->CurrentTrack(), 1) << "not passed on while paused";
        EXPECT_EQ(Run("tap AudioPlayerPopup/playButton\nframes 1"), 0);
        EXPECT_TRUE(output.IsPlaying());
        EXPECT_LT(output.Time(), 0.1f);
        EXPECT_EQ(Run("expect clipTitleText text \"Animals Chant\""), 0);
    }
    {
        // Closed while it decodes: nothing plays after.
        LoadingThreadHeld held;
        player->onClickTrack(player->AudioTrackList()[2]);
        held.LetGo();
        EXPECT_EQ(Run("key back\nexpect AudioPlayerPopup hidden\nframes 3"), 0);
        EXPECT_FALSE(output.IsPlaying());
        EXPECT_FALSE(player->IsTrackDecoding());
        EXPECT_EQ(output.Length(), 0.0f);
    }
}

TEST_F(MediaScenarioTest, TimeShowsMinutesAndSecondsPauseFreezesItAndAMissingTrackIsPassed) {
    const fs::path package = work / "long_tracks";
    {
        engine::ZipWriter writer(package.string());
        writer.AddFile("U01 Long Song.wav", SilentWav(200));
        ASSERT_TRUE(writer.Close()) << writer.Error();
    }
    Start();
    tracks = Find<EbookTrackAudioClips>("L1AudioTracks");
    ASSERT_TRUE(tracks);
    tracks->assetBundle = engine::AssetPackage::LoadFromFile(package.string());
    tracks->audioClips = {"U01 Long Song", "U02 Gone Song"};
    EXPECT_EQ(Run("frames 2\ntap BookListMenu0\ntap audioButton\nframes 2\ntap AudioPlayerPopup/playButton\n"
                  "frames 1"),
              0);
    auto* player = Find<AudioPlayerPopup>("AudioPlayerPopup");
    ASSERT_TRUE(player && player->Source().IsPlaying());
    player->Source().SetTime(75.4f);
    EXPECT_EQ(
        Run("frames 2\nexpect clipTimeText text \"01:15 / 03:20\"\nexpect clipTitleText text \"Long Song\""),
        0);

    EXPECT_EQ(Run("tap AudioPlayerPopup/playButton\nexpect-log \"Pause : True\""), 0);
    const float paused = player->Source().Time();
    EXPECT_EQ(Run("wait 2\nexpect clipTimeText text \"01:15 / 03:20\""), 0);
    EXPECT_FLOAT_EQ(player->Source().Time(), paused);
    EXPECT_EQ(Run("tap AudioPlayerPopup/playButton\nwait 1\nexpect clipTimeText text \"01:16 / 03:20\""), 0);

    EXPECT_EQ(Run("tap AudioPlayerPopup/stopButton\nexpect clipTimeText text \"00:00 / 03:20\"\n"
                  "expect clipTitleText text \"Long Song\""),
              0);

    // The second track is not in the package: said, and the list goes on with the first.
    EXPECT_EQ(
        Run("tap AudioPlayerPopup/nextButton\nframes 1\nexpect-log \"track \\\"U02 Gone Song\\\" is not "
            "in\"\nframes 2"),
        0);
    EXPECT_EQ(player->CurrentTrack(), 0);
    EXPECT_TRUE(player->Source().IsPlaying());

    // Before the tracks arrive the buttons have nothing to play.
    player->SetData(nullptr);
    player->OnClickPlay();
    player->OnClickNext();
    player->OnClickPrev();
    EXPECT_EQ(LogCount("the book's tracks have not arrived"), 3);
}

// Flash cards.

TEST_F(MediaScenarioTest, CardsSlideOneWidthWrapAroundAndDropRequestsDuringASlide) {
    Start();
    EXPECT_EQ(Run(ToUnitContents(0) + "frames 2"), 0);
    auto* popup = Find<FlashCardPopup>("FlashCardPopup");
    ASSERT_TRUE(popup);
    const auto& cards = popup->FlashCards();
    ASSERT_EQ(cards.size(), 3u);
    auto expectAt = [&](std::vector<float> xs) {
        for (size_t i = 0; i < cards.size(); ++i) EXPECT_FLOAT_EQ(cards[i]->GetPosition().x, xs[i]) << i;
    };
    expectAt({0, 1195, 2390});
    EXPECT_EQ(Run("expect FlashCardPopup/prevButton not-interactable\nexpect FlashCardPopup/nextButton "
                  "interactable"),
              0);
    EXPECT_EQ(Run("tap FlashCardPopup/prevButton\nwait 0.4"), 0);
    expectAt({0, 1195, 2390});

    EXPECT_EQ(Run("tap FlashCardPopup/nextButton\nwait 0.4"), 0);
    expectAt({-1195, 0, 1195});
    EXPECT_EQ(popup->CurrentFlashCard(), cards[1]);
    EXPECT_EQ(cards[1]->CardText()->text, "dog");
    EXPECT_EQ(Run("tap FlashCardPopup/nextButton"), 0);
    EXPECT_FLOAT_EQ(cards[0]->GetPosition().x, 1195) << "the card leaving on the left is put back at once";
    EXPECT_TRUE(popup->IsMovingCardList());
    EXPECT_EQ(Run("tap FlashCardPopup/nextButton\nwait 0.4"), 0);
    expectAt({1195, -1195, 0});
    EXPECT_EQ(popup->CurrentCardIndex(), 2) << "the next during the slide was dropped";
    EXPECT_EQ(cards[2]->CardText()->text, "fish");

    // To the last word: the next arrow goes dim and next moves nothing.
    EXPECT_EQ(
        Run("tap FlashCardPopup/nextButton\nwait 0.4\ntap FlashCardPopup/nextButton\nwait 0.4\n"
            "tap FlashCardPopup/nextButton\nwait 0.4\nexpect FlashCardPopup/nextButton not-interactable"),
        0);
    EXPECT_EQ(popup->CurrentCardIndex(), 5);
    const float before = popup->CurrentFlashCard()->GetPosition().x;
    popup->NextCard();
    EXPECT_EQ(popup->CurrentCardIndex(), 5);
    EXPECT_FALSE(popup->IsMovingCardList());
    EXPECT_FLOAT_EQ(popup->CurrentFlashCard()->GetPosition().x, before);
    EXPECT_EQ(popup->CurrentFlashCard()->CardText()->text, "duck");

    // A swipe to the right goes back one.
    EXPECT_EQ(Run("swipe 700 600 1300 600 0.2\nwait 0.4"), 0);
    EXPECT_EQ(popup->CurrentCardIndex(), 4);
    EXPECT_EQ(
        Run("expect FlashCardPopup/nextButton interactable\nexpect FlashCardPopup/prevButton interactable"),
        0);
}

TEST_F(MediaScenarioTest, ATapDuringASlideTurnsTheNewCardWhichSpeaksOnceAtTheEndOfTheTurn) {
    Start();
    EXPECT_EQ(Run(ToUnitContents(0) + "frames 2"), 0);
    auto* popup = Find<FlashCardPopup>("FlashCardPopup");
    ASSERT_TRUE(popup);
    for (const FlashCardComponent* card : popup->FlashCards())
        EXPECT_EQ(card->CardText()->fontSize, 280) << "the longest word, rabbit, has 6 characters";

    EXPECT_EQ(Run("tap FlashCardPopup/nextButton\ntap-at 960 600"), 0);
    FlashCardComponent* card = popup->CurrentFlashCard();
    EXPECT_TRUE(popup->IsMovingCardList());
    EXPECT_EQ(Run("frames 6"), 0);
    EXPECT_LT(std::abs(card->CardImageGroup()->localRotationY), 90.0f) << "mid-turn";
    EXPECT_GT(std::abs(card->CardImageGroup()->localRotationY), 0.0f);
    EXPECT_EQ(LogCount("PlayWord : dog"), 0) << "not before the turn ends";
    EXPECT_EQ(Run("wait 0.5"), 0);
    EXPECT_TRUE(card->GetIsShowText()) << "the slide's end did not turn it back";
    EXPECT_EQ(card->CardTextGroup()->localRotationY, 0);
    EXPECT_EQ(LogCount("PlayWord : dog"), 1);

    EXPECT_EQ(Run("tap-at 960 600\nwait 0.5"), 0);
    EXPECT_FALSE(card->GetIsShowText());
    EXPECT_EQ(LogCount("PlayWord : dog"), 1) << "turning back is silent";
    EXPECT_EQ(Run("tap FlashCardComponent1/listenButton"), 0);
    EXPECT_EQ(LogCount("PlayWord : dog"), 2);
}

TEST_F(MediaScenarioTest, FontSizeFollowsTheLongestWordAndASingleWordSetHasOnlyANextArrow) {
    const struct {
        int longest;
        float size;
    } table[] = {{0, 400}, {2, 400},  {3, 330},  {5, 330},  {6, 280},  {7, 250},
                 {9, 250}, {10, 220}, {11, 200}, {20, 200}, {21, 180}, {40, 180}};
    for (const auto& row : table)
        EXPECT_EQ(FlashCardComponent::FontSizeFor(row.longest), row.size) << row.longest;

    Start();
    auto* popup = Find<FlashCardPopup>("FlashCardPopup");
    ASSERT_TRUE(popup);
    FlashCardData record;
    record.book = "L1";
    record.data.push_back({.word = "internationalization", .image = "no_such_picture", .sound = "x"});
    popup->SetData(record, nullptr);
    EXPECT_EQ(LogCount("wordSprite is NULL : no_such_picture"), 1);
    popup->Show();
    EXPECT_EQ(popup->FlashCards()[0]->CardText()->fontSize, 200);
    popup->NextCard();
    EXPECT_EQ(popup->CurrentCardIndex(), 0);
    EXPECT_FALSE(popup->IsMovingCardList());
    EXPECT_EQ(Run("frames 1\nexpect FlashCardPopup/prevButton not-interactable\n"
                  "expect FlashCardPopup/nextButton interactable"),
              0);
}

}  // namespace
