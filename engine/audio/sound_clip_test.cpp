/*
 * Runs SoundClip::Decode on sounds made on the spot: a sine is encoded with libsndfile to a
 * temporary file, read back as bytes and decoded, and the samples are measured for length, pitch
 * and level. The parameterised test repeats this for each row of the format table. A separate test
 * feeds in bytes that are no sound and checks the reason given.
 */
#include "engine/audio/sound_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

// One row of the format table. The label goes into both the temporary file's name and the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct EncodedSound {
    const char* label;
    int format;
    int rate;
    int channels;
};

// Writes a 0.5 amplitude 440 Hz sine of `seconds` with libsndfile and returns the file's bytes.
std::vector<uint8_t> EncodeSine(const EncodedSound& sound, double seconds) {
    // The process id keeps other test runs on the machine off this file.
    auto path = std::filesystem::temp_directory_path() /
                (std::string("tobalo_clip_") + sound.label + "_" + std::to_string(getpid()));
    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = sound.channels;
    info.format = sound.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (!file) return {};
    auto frames = static_cast<int>(seconds * sound.rate);
    // Interleaved, one float per channel: 1.5 s at 44100 Hz is 66150 frames, so six channels take
    // 396900 floats.
    std::vector<float> samples(static_cast<size_t>(frames * sound.channels));
    for (int i = 0; i < frames; ++i) {
        float v = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * i / sound.rate));
        for (int c = 0; c < sound.channels; ++c) samples[static_cast<size_t>(i * sound.channels + c)] = v;
    }
    sf_writef_float(file, samples.data(), frames);
    // Closing completes the header and flushes the encoder, so the file can be read back only
    // after this.
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

class SoundClipFormats : public testing::TestWithParam<EncodedSound> {};

// Every format and rate ends up as 48 kHz stereo of the same length, pitch and loudness.
TEST_P(SoundClipFormats, DecodesToMixerFormatKeepingLengthPitchAndLevel) {
    auto bytes = EncodeSine(GetParam(), 1.5);
    std::string error;
    auto clip = SoundClip::Decode(bytes, "sine", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Name(), "sine");
    EXPECT_NEAR(clip->Length(), 1.5f, 0.01f);

    auto samples = clip->Samples();
    int crossings = 0;
    int peak = 0;
    // Starts at the second frame because each step looks back one frame for a change of sign.
    for (size_t i = SoundClip::kChannels; i < samples.size(); i += SoundClip::kChannels) {
        EXPECT_EQ(samples[i], samples[i + 1]) << "left and right differ at frame " << i / 2;
        if ((samples[i - 2] < 0) != (samples[i] < 0)) ++crossings;
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    // A sine crosses zero twice a period, hence 1320 crossings. The length check is needed beside
    // this one: 44.1 kHz samples passed off as 48 kHz would keep their crossings but last only
    // 1.38 s.
    EXPECT_NEAR(crossings, 2 * 440 * 1.5, 6);
    // Half of full scale is 16384; the tolerance allows about 983 either way.
    EXPECT_NEAR(peak / 32768.0, 0.5, 0.03);
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, SoundClipFormats,
    testing::Values(EncodedSound{"wav_44k_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1},
                    EncodedSound{"wav_48k_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2},
                    EncodedSound{"wav_48k_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1},
                    EncodedSound{"wav_44k_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2},
                    EncodedSound{"wav_44k_6ch", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 6},
                    EncodedSound{"flac_22k_stereo", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 2},
                    EncodedSound{"ogg_32k_mono", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 32000, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SoundClip, RejectsBytesThatAreNoSoundWithAReason) {
    // Empty input, plain text, and a WAV header that breaks off right after its format chunk's
    // tag.
    const std::vector<std::vector<uint8_t>> broken = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'},
        {'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '},
    };
    for (const auto& bytes : broken) {
        std::string error;
        EXPECT_EQ(SoundClip::Decode(bytes, "bad", &error), nullptr);
        EXPECT_NE(error.find("bad"), std::string::npos) << error;
    }
    // The error pointer is optional, so a failure without one must still just return null.
    EXPECT_EQ(SoundClip::Decode(broken[1], "bad", nullptr), nullptr);
}

}  // namespace
}  // namespace engine
