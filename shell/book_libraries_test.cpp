/*
 * Runs the picture, word-sound and track libraries against real zip packages written to a
 * temporary folder. The fixture's Package turns lists of names into entries, a small SVG for a
 * picture and a silent WAV for a sound, and the tests load the result through AssetPackage.
 * Picture and word tests set assetBundle, build the index and then look names up. Track tests
 * build no index; the last of them reads the sound memory account to bound how many decoded clips
 * stay alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/background_job.h"
#include "engine/core/logger.h"
#include "engine/core/memory_account.h"
#include "engine/storage/zip_writer.h"
#include "shell/ebook_audio_clips.h"
#include "shell/ebook_sprites.h"
#include "shell/ebook_track_audio_clips.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Appends the lowest `bytes` bytes of value, least significant first, as WAV fields are stored:
// 48000 (0xBB80) over 4 bytes becomes 80 BB 00 00.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// 16-bit mono silence at 48 kHz, a tenth of a second unless told.
std::vector<uint8_t> Wav(uint32_t samples = 4800) {
    // Two bytes a sample: the default 4800 samples make 9600 bytes.
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> out = Bytes("RIFF");
    // The RIFF size leaves out its own 8-byte chunk head, so of the 44 header bytes 36 count: 9636
    // for the default length.
    PutLE(out, 36 + dataBytes, 4);
    for (uint8_t c : Bytes("WAVEfmt ")) out.push_back(c);
    // The format fields have a fixed order: chunk size 16, format 1 (PCM), one channel, sample
    // rate, bytes per second (48000 * 2), bytes per frame, bits per sample.
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    PutLE(out, 48000, 4);
    PutLE(out, 96000, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    for (uint8_t c : Bytes("data")) out.push_back(c);
    PutLE(out, dataBytes, 4);
    // Zero is silence in signed 16-bit PCM, so the padding is the sound itself.
    out.resize(out.size() + dataBytes, 0);
    return out;
}

const std::string kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="red"/></svg>)";

class BookLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart; with a shared folder
        // one TearDown would delete the other's packages.
        folder = std::filesystem::temp_directory_path() / ("tobalo_libraries_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Clip i lasts a tenth of a second times `clipTenths[i]` (1 unless given).
    std::string Package(const std::string& name, const std::vector<std::string>& pictures,
                        const std::vector<std::string>& clips, const std::vector<uint32_t>& clipTenths = {}) {
        std::string path = (folder / name).string();
        engine::ZipWriter writer(path);
        for (const auto& picture : pictures) writer.AddFile(picture + ".svg", Bytes(kSvg));
        // Clips beyond the end of clipTenths get one tenth: {1, 2} with three clips gives 4800,
        // 9600 and 4800 samples.
        for (size_t i = 0; i < clips.size(); ++i)
            writer.AddFile(clips[i] + ".wav", Wav(4800 * (i < clipTenths.size() ? clipTenths[i] : 1)));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(writer.Close()) << writer.Error();
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(BookLibrariesTest, ClearingAUnitLeavesRoomForTheNextUnitsPicturesOnly) {
    EbookSprites sprites;
    sprites.assetBundle = engine::AssetPackage::LoadFromFile(Package("u1", {"apple", "ball"}, {}));
    sprites.MakeSpriteDictionary();
    auto apple = sprites.GetSprite("apple");
    ASSERT_TRUE(apple);
    // Items are named after their entry without the extension, and the case has to match.
    EXPECT_EQ(sprites.GetSprite("Apple"), nullptr);

    sprites.Clear();
    EXPECT_FALSE(sprites.assetBundle);
    EXPECT_EQ(sprites.IndexedCount(), 0u);
    // The test's own shared pointer keeps the texture alive after the index has dropped its
    // reference.
    EXPECT_EQ(apple->Name(), "apple") << "a picture handed out stays usable";

    sprites.assetBundle = engine::AssetPackage::LoadFromFile(Package("u2", {"cat"}, {}));
    // This second build works only because Clear also reset the built flag; otherwise it would
    // return at once and leave the index empty.
    sprites.MakeSpriteDictionary();
    EXPECT_TRUE(sprites.GetSprite("cat"));
    EXPECT_FALSE(sprites.GetSprite("apple"));
    EXPECT_EQ(sprites.IndexedCount(), 1u);
}

TEST_F(BookLibrariesTest, IndexIsCompleteOnlyWhenItHoldsEveryExpectedName) {
    std::vector<std::string> log;
    int sink =
        engine::Logger::AddSink([&log](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    EbookAudioClips words;
    words.bookType = BookType::L2;
    // Without a package this only logs and leaves the built flag false, so the later call still
    // does its work.
    words.MakeAudioClipDictionary();
    words.audioClips = {"apple", "ball"};
    words.assetBundle = engine::AssetPackage::LoadFromFile(Package("a1", {}, {"apple", "ball"}));
    words.MakeAudioClipDictionary();
    // The sink holds a reference to the local log, so it has to go before log does.
    engine::Logger::RemoveSink(sink);
    // Only the first and last lines are compared, so anything logged between them does not matter.
    EXPECT_EQ(log.front(), "audio assetBundle is NULL : L2");
    EXPECT_EQ(log.back(), "isMakeDictionary COMPLETE");
    EXPECT_TRUE(words.GetAudioClip("ball"));
}

// Without an authored name list the package's own items make the index complete; with one, a
// package that lacks a name leaves it incomplete.
TEST_F(BookLibrariesTest, CompletenessFollowsTheAuthoredListOrElseThePackage) {
    struct Case {
        std::vector<std::string> expected;
        bool complete;
    };
    // The package holds two pictures: an empty list expects 2 and completes, three names expect 3
    // and do not. The incomplete index still serves the two it found, hence the same IndexedCount
    // in both cases.
    for (const Case& c : {Case{{}, true}, Case{{"apple", "ball", "cat"}, false}}) {
        std::vector<std::string> log;
        int sink = engine::Logger::AddSink(
            [&log](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        EbookSprites pictures;
        pictures.sprites = c.expected;
        pictures.assetBundle = engine::AssetPackage::LoadFromFile(Package("s1", {"apple", "ball"}, {}));
        pictures.MakeSpriteDictionary();
        engine::Logger::RemoveSink(sink);
        EXPECT_EQ(std::count(log.begin(), log.end(), "isMakeDictionary COMPLETE"), c.complete ? 1 : 0)
            << c.expected.size() << " names expected";
        EXPECT_EQ(pictures.IndexedCount(), 2u);
    }
}

TEST_F(BookLibrariesTest, TracksComeStraightFromThePackage) {
    EbookTrackAudioClips tracks;
    // get() blocks until the decode is done, so the checks need no polling.
    const auto decoded = [&tracks](std::string_view name) { return tracks.GetAudioClip(name).get(); };
    // With no package the future is ready at once and holds null.
    EXPECT_EQ(decoded("level1_u1_song"), nullptr);
    tracks.assetBundle = engine::AssetPackage::LoadFromFile(Package("t", {}, {"level1_u1_song"}));
    EXPECT_TRUE(decoded("level1_u1_song"));
    EXPECT_EQ(decoded("level1_u2_song"), nullptr);
    tracks.Clear();
    EXPECT_EQ(decoded("level1_u1_song"), nullptr);
}

// Reading of the sound-clip account, used as a measure of which decoded tracks are still alive.
int64_t SoundBytes() {
    return engine::MemoryAccount::Of(engine::MemoryKind::SoundClips).bytes;
}

// Tracks are decoded when asked for and the next one in the playlist ahead of time: walking the
// playlist twice, each track comes back whole, and no more than the track in hand and the one
// after it are held; a track asked for out of order is decoded too.
TEST_F(BookLibrariesTest, TracksDecodeWhenAskedForWithOnlyTheNextOneAhead) {
    const std::vector<std::string> names = {"U01 Song", "U01 Chant", "U02 Song", "U02 Chant"};
    const std::vector<uint32_t> tenths = {1, 2, 3, 4};
    const std::string path = Package("tracks", {}, names, tenths);
    std::vector<int64_t> decodedBytes;
    {
        auto package = engine::AssetPackage::LoadFromFile(path);
        for (const std::string& name : names) {
            const int64_t before = SoundBytes();
            auto clip = package->DecodeClip(name);
            // The clip must still be alive at this reading. It is released at the end of the pass,
            // which is why the account is back at 0 after the loop.
            decodedBytes.push_back(SoundBytes() - before);
        }
        ASSERT_EQ(SoundBytes(), 0) << "the package keeps no decoded copy";
    }
    EbookTrackAudioClips tracks;
    tracks.audioClips = names;
    tracks.assetBundle = engine::AssetPackage::LoadFromFile(path);
    std::shared_ptr<engine::SoundClip> playing;
    for (int lap = 0; lap < 2; ++lap) {
        for (size_t i = 0; i < names.size(); ++i) {
            // GetAudioClip moves the look-ahead on first; the assignment then lets go of the track
            // played before.
            playing = tracks.GetAudioClip(names[i]).get();
            ASSERT_TRUE(playing) << names[i];
            EXPECT_NEAR(playing->Length(), tenths[i] / 10.0f, 1e-3) << names[i];
            // The look-ahead must have settled before memory is read, or the bound would be
            // checked against a clip still being decoded.
            ASSERT_TRUE(engine::BackgroundJob::WaitForNone(10));
            // The modulo follows the playlist's wrap: with the last track (i = 3) in hand,
            // names[0] is the one ahead.
            EXPECT_LE(SoundBytes(), decodedBytes[i] + decodedBytes[(i + 1) % names.size()]) << names[i];
        }
    }
    // The laps ended on "U02 Chant" with "U01 Song" ahead, so this track is neither and needs a
    // fresh decode.
    playing = tracks.GetAudioClip("U02 Song").get();
    ASSERT_TRUE(playing);
    EXPECT_NEAR(playing->Length(), 0.3f, 1e-3);
    ASSERT_TRUE(engine::BackgroundJob::WaitForNone(10));
    // Drops "U02 Chant", which was decoded ahead, while playing keeps its own reference to the
    // track at index 2.
    tracks.Clear();
    EXPECT_EQ(SoundBytes(), decodedBytes[2]) << "only the track in hand is left";
}

}  // namespace
