/*
 * Tests channel playback on a mixer of its own that has no device, so timing depends on the
 * virtual clock alone. RunFrames moves sound along at 60 frames a second, 800 sample frames each,
 * and MixOneFrame renders a single sample frame to show what is audible. Constant-valued clips
 * make each expected mix a simple sum of sample / 32768 times volume.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_channel.h"
#include "engine/core/logger.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// A clip whose every sample has the same value, so a mix shows which channels sounded.
std::shared_ptr<SoundClip> ConstantClip(float seconds, int16_t value, const char* name = "tone") {
    // Two seconds give 96000 frames, which the next line doubles into samples for the two
    // channels.
    auto frames = static_cast<size_t>(seconds * Mixer::kSampleRate);
    return SoundClip::FromSamples(std::vector<int16_t>(frames * SoundClip::kChannels, value), name);
}

class NullDeviceMixer : public testing::Test {
protected:
    void SetUp() override {
        // The clock is global, so each test switches it to virtual time and starts it afresh.
        Time::UseVirtual(true);
        Time::Reset();
    }
    // Frames of the virtual clock, with the null device advanced as the frame loop does.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Time::BeginFrame();
            mixer.Advance(Time::DeltaTime());
        }
    }
    // Rendering also moves every playing channel on by 1/48000 s, which the tolerances on Time
    // allow for.
    float MixOneFrame() {
        std::array<float, SoundClip::kChannels> out{};
        mixer.Render(out.data(), 1);
        EXPECT_FLOAT_EQ(out[0], out[1]);
        return out[0];
    }

    // Outlives the channels, which are locals of the test bodies and take this mixer's lock when
    // destroyed.
    Mixer mixer;
};

TEST_F(NullDeviceMixer, TwoSecondClipEndsAfterTwoSecondsOfVirtualTime) {
    AudioChannel channel("word", mixer);
    channel.SetClip(ConstantClip(2.0f, 100));
    EXPECT_FLOAT_EQ(channel.Length(), 2.0f);
    channel.Play();
    // 119 × 800 = 95200 of 96000 frames, so exactly one more clock frame reaches the end.
    RunFrames(119);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_NEAR(channel.Time(), 119.0 / 60, 1e-4);
    RunFrames(1);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_FALSE(channel.IsPaused());
    // Reaching the end rewinds the position, so the time reads 0 rather than 2.
    EXPECT_FLOAT_EQ(channel.Time(), 0.0f);
}

TEST_F(NullDeviceMixer, LoopWrapsThePositionAndNeverEnds) {
    AudioChannel channel("bg", mixer);
    channel.SetClip(ConstantClip(1.0f, 100));
    channel.SetLoop(true);
    channel.Play();
    // 120000 sample frames: two full passes of 48000, then 24000 into the third, which is 0.5 s.
    RunFrames(150);  // 2.5 s
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_NEAR(channel.Time(), 0.5, 1e-4);
    channel.SetLoop(false);
    // The remaining 24000 frames of the current pass still play before the channel ends.
    RunFrames(30);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(NullDeviceMixer, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    AudioChannel channel("track", mixer);
    channel.SetClip(ConstantClip(2.0f, 100));
    channel.Play();
    RunFrames(30);
    channel.Pause();
    RunFrames(120);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_TRUE(channel.IsPaused());
    EXPECT_NEAR(channel.Time(), 0.5, 1e-4);
    EXPECT_FLOAT_EQ(MixOneFrame(), 0.0f);

    channel.Resume();
    RunFrames(15);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_NEAR(channel.Time(), 0.75, 1e-4);

    channel.SetTime(1.5f);
    // The move puts the position at frame 72000, and 30 × 800 = 24000 more reach the end at 96000.
    RunFrames(30);
    EXPECT_FALSE(channel.IsPlaying()) << "ended 0.5 s after moving to 1.5 s";

    channel.Play();
    EXPECT_FLOAT_EQ(channel.Time(), 0.0f);
    channel.Stop();
    // Stop has cleared the playing flag as well, and Resume only lifts a pause.
    channel.Resume();
    EXPECT_FALSE(channel.IsPlaying()) << "a stopped channel is not resumed";
}

TEST_F(NullDeviceMixer, MuteSilencesWhileThePositionMovesAndVolumeScales) {
    AudioChannel channel("effect", mixer);
    channel.SetClip(ConstantClip(2.0f, 16384));  // 0.5
    channel.Play();
    channel.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(MixOneFrame(), 0.25f);

    channel.SetMute(true);
    EXPECT_FLOAT_EQ(MixOneFrame(), 0.0f);
    RunFrames(60);
    EXPECT_TRUE(channel.IsPlaying());
    // The two single frames rendered before come on top of the 60 clock frames, about 0.00004 s.
    EXPECT_NEAR(channel.Time(), 1.0, 1e-3);

    channel.SetMute(false);
    EXPECT_FLOAT_EQ(channel.Volume(), 0.5f) << "mute leaves the volume alone";
    EXPECT_FLOAT_EQ(MixOneFrame(), 0.25f);
    channel.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(channel.Volume(), 1.0f);
}

TEST_F(NullDeviceMixer, SeveralEffectChannelsSoundAtOnce) {
    std::vector<std::unique_ptr<AudioChannel>> effects;
    const int16_t values[] = {4096, 8192, -2048};  // 0.125 + 0.25 - 0.0625
    for (int16_t v : values) {
        // Held by pointer because the mixer keeps each channel's address, which must stay the same
        // while the vector grows.
        effects.push_back(std::make_unique<AudioChannel>("effect", mixer));
        effects.back()->SetClip(ConstantClip(1.0f, v));
        effects.back()->Play();
    }
    EXPECT_FLOAT_EQ(MixOneFrame(), 0.3125f);
    effects[1]->Stop();
    // 0.125 - 0.0625, with the stopped middle channel adding nothing.
    EXPECT_FLOAT_EQ(MixOneFrame(), 0.0625f);
    effects.erase(effects.begin());  // a destroyed channel leaves the mix
    EXPECT_FLOAT_EQ(MixOneFrame(), -0.0625f);
}

TEST_F(NullDeviceMixer, StreamChannelPlaysWhatWasFedThenSilence) {
    auto stream = std::make_shared<AudioStream>(4);
    std::vector<int16_t> fed(6 * SoundClip::kChannels, 8192);
    EXPECT_EQ(stream->Write(fed.data(), 6), 4) << "a full ring takes no more";

    AudioChannel channel("video", mixer);
    channel.SetStream(stream);
    channel.SetVolume(0.5f);
    channel.Play();
    std::vector<float> out(6 * SoundClip::kChannels);
    // Asks for 6 frames when 4 are buffered, so the stream owes 2. Index 7 is the last sample of
    // the fourth frame and index 8 the first of the fifth.
    mixer.Render(out.data(), 6);
    EXPECT_FLOAT_EQ(out[0], 0.125f);
    EXPECT_FLOAT_EQ(out[7], 0.125f);
    EXPECT_FLOAT_EQ(out[8], 0.0f) << "an empty ring plays silence";
    EXPECT_EQ(stream->BufferedFrames(), 0);
    EXPECT_NEAR(channel.Time(), 6.0 / Mixer::kSampleRate, 1e-9) << "the underrun's silence took its time";
    EXPECT_TRUE(channel.IsPlaying()) << "a stream never ends by itself";

    // The two frames that played as silence are dropped from what comes late.
    std::vector<int16_t> late = {9, 9, 9, 9};
    // Both frames pay off the debt: they count as taken, yet none is buffered.
    EXPECT_EQ(stream->Write(late.data(), 2), 2);
    EXPECT_EQ(stream->BufferedFrames(), 0);

    // Wrapping around the ring keeps frame order.
    std::vector<int16_t> ramp = {1, 1, 2, 2, 3, 3};
    // Nothing is owed any more, so all three frames are kept.
    stream->Write(ramp.data(), 3);
    std::vector<int16_t> back(6);
    EXPECT_EQ(stream->Read(back.data(), 3), 3);
    EXPECT_EQ(back, ramp);
}

TEST_F(NullDeviceMixer, ADeviceThatDoesNotOpenIsLoggedAndTheNullDevicePlays) {
    std::vector<std::string> errors;
    int sink = Logger::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    // SDL picks its driver by this variable when audio starts. It is unset right after the attempt
    // so later tests are not affected.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(mixer.OpenDevice());
    unsetenv("SDL_AUDIODRIVER");
    // The sink refers to the local `errors`, so it must be gone before the test returns.
    Logger::RemoveSink(sink);
    EXPECT_FALSE(mixer.HasDevice());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("null device"), std::string::npos) << errors[0];

    AudioChannel channel("word", mixer);
    channel.SetClip(ConstantClip(1.0f, 100));
    channel.Play();
    // The failed attempt left no device, so Advance still drives the clip: 24000 frames are 0.5 s.
    RunFrames(30);
    EXPECT_NEAR(channel.Time(), 0.5, 1e-4);
}

}  // namespace
}  // namespace engine
