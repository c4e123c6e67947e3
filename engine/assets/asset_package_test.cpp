/*
 * Tests the asset package against a real zip that the fixture writes to a temporary folder before
 * each test and deletes afterwards. The zip mixes good pictures, a clip, a text file and a picture
 * that cannot be decoded, so one archive covers indexing, decoding and failure. Synchronous loads
 * are checked at once, while asynchronous ones are done only after the test itself drains the
 * main-thread queue. The later tests use weak pointers, an allocation count and a blocked loading
 * thread to see when decoded items are made and freed.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "engine/assets/asset_package.h"
#include "engine/assets/load_queue.h"
#include "engine/core/allocation_hook.h"
#include "engine/core/background_job.h"
#include "engine/core/main_thread.h"
#include "engine/storage/files.h"
#include "engine/storage/zip_writer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Encodes an opaque red picture in memory. The 64 KiB buffer is the upper limit for the encoded
// file; the stream position after saving tells how much was used. Passing 0 to the save call
// leaves the stream open, so that position can still be read.
Bytes Png(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    Bytes buffer(64 * 1024);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(surface, stream, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return buffer;
}

// 16-bit mono PCM silence.
Bytes Wav(int sampleRate, int frames) {
    // Appends the lowest `bytes` bytes of the value, least significant first, as WAV headers need:
    // 48000 (0xBB80) in four bytes becomes 80 BB 00 00.
    auto le = [](Bytes& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    Bytes wav = Text("RIFF");
    // The RIFF size leaves out its own eight-byte chunk header: 36 bytes of remaining headers plus
    // the samples. For 24000 frames that is 36 + 48000.
    le(wav, 36 + dataBytes, 4);
    for (char c : std::string_view("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
    le(wav, 16, 4);
    le(wav, 1, 2);  // PCM
    le(wav, 1, 2);  // mono
    le(wav, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per frame, then bits per sample; all three must agree with
    // 16-bit mono.
    le(wav, static_cast<uint32_t>(sampleRate) * 2, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    for (char c : std::string_view("data")) wav.push_back(static_cast<uint8_t>(c));
    le(wav, dataBytes, 4);
    wav.resize(wav.size() + dataBytes, 0);
    return wav;
}

const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4"/></svg>)";

class AssetPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("tobalo_assets_test_" + std::to_string(getpid()));
        fs::create_directories(folder);
        path = (folder / "level1_u1_sprite").string();
        ZipWriter zip(path);
        zip.AddFile("apple.png", Png(16, 12), ZipWriter::Compression::Store);
        zip.AddFolder("more");
        // Lies in a subfolder, yet the tests ask for it as plain "ball".
        zip.AddFile("more/ball.svg", Text(kSvg));
        zip.AddFile("apple.wav", Wav(48000, 24000));
        zip.AddFile("readme.txt", Text("not an asset"));
        zip.AddFile("broken.png", Text("not a png"));
        ASSERT_TRUE(zip.Close()) << zip.Error();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Drains the main-thread queue as the frame loop would, until the load is delivered.
    static void AwaitOnFrameLoop(const AssetPackageLoad& load) {
        // Bounds the wait, so a load that is never delivered fails the test instead of hanging it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!load.IsDone() && std::chrono::steady_clock::now() < deadline) {
            MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(load.IsDone());
    }

    fs::path folder;
    std::string path;
};

TEST_F(AssetPackageTest, ItemsAreNamedByFileNameWithoutExtensionAndSortedByKind) {
    auto package = AssetPackage::LoadFromFile(path);
    ASSERT_TRUE(package);
    // The undecodable picture is listed too, since indexing does not decode. The text file is in
    // neither list, and "apple" may stand in both because names are looked up per kind.
    EXPECT_EQ(package->Names(AssetKind::Picture), (std::vector<std::string>{"apple", "ball", "broken"}));
    EXPECT_EQ(package->Names(AssetKind::Clip), std::vector<std::string>{"apple"});

    auto apple = package->LoadPicture("apple");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->Name(), "apple");
    EXPECT_EQ(apple->Width(), 16);
    EXPECT_EQ(apple->Height(), 12);
    EXPECT_EQ(package->LoadPicture("apple"), apple);  // decoded once
    auto sound = package->LoadClip("apple");
    ASSERT_TRUE(sound);
    // 24000 frames at 48000 per second.
    EXPECT_FLOAT_EQ(sound->Length(), 0.5f);
    EXPECT_FALSE(package->LoadPicture("readme"));
    EXPECT_FALSE(package->LoadClip("ball"));
    EXPECT_FALSE(package->LoadPicture("broken"));  // logged, not a crash

    auto pictures = package->LoadAllPictures();
    // Three names but two pictures: the broken one is left out rather than returned as null, so
    // "ball" moves up to index 1.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[1]->Name(), "ball");
    EXPECT_EQ(pictures[1]->Width(), 8);
    EXPECT_EQ(package->LoadAllClips().size(), 1u);
}

TEST_F(AssetPackageTest, MissingOrDamagedFileLoadsNothing) {
    std::string error;
    EXPECT_FALSE(AssetPackage::LoadFromFile((folder / "absent").string(), &error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
    // Starts with the zip signature but holds no archive, so the file can be read and fails only
    // when parsed.
    ASSERT_TRUE(Files::WriteAll((folder / "damaged").string(), std::string_view("PK\3\4 damaged")));
    EXPECT_FALSE(AssetPackage::LoadFromFile((folder / "damaged").string(), &error));
    auto load = AssetPackage::LoadFromFileAsync((folder / "absent").string());
    AwaitOnFrameLoop(*load);
    EXPECT_FALSE(load->Package());
    EXPECT_NE(load->Error(), "");
}

TEST_F(AssetPackageTest, AsyncLoadIsDeliveredOnTheFrameLoopWithItemsDecoded) {
    auto load = AssetPackage::LoadFromFileAsync(path);
    // Gives the loading thread time to finish. Even then the load must not read as done, because
    // nothing has drained the queue yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(load->IsDone());  // only the frame loop delivers
    AwaitOnFrameLoop(*load);
    ASSERT_TRUE(load->Package());
    EXPECT_EQ(load->Error(), "");
    EXPECT_EQ(load->Package()->LoadAllPictures().size(), 2u);
    EXPECT_TRUE(load->Package()->LoadClip("apple"));
}

TEST_F(AssetPackageTest, UnloadKeepsHandedOutItemsUsable) {
    auto package = AssetPackage::LoadFromFile(path);
    ASSERT_TRUE(package);
    auto apple = package->LoadPicture("apple");
    auto clip = package->LoadClip("apple");
    package->Unload();
    EXPECT_FALSE(package->IsLoaded());
    EXPECT_FALSE(package->LoadPicture("apple"));
    EXPECT_TRUE(package->Names(AssetKind::Picture).empty());
    ASSERT_TRUE(apple);
    // Four bytes per pixel, still readable although the package has dropped its archive and cache.
    EXPECT_EQ(apple->Pixels().size(), 16u * 12u * 4u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST_F(AssetPackageTest, ReleaseUnusedDropsOnlyItemsNobodyHolds) {
    auto package = AssetPackage::LoadFromFile(path);
    ASSERT_TRUE(package);
    auto kept = package->LoadPicture("apple");
    // The returned shared pointer dies at the end of this statement, which leaves the cache as the
    // only owner.
    std::weak_ptr<Texture> dropped = package->LoadPicture("ball");
    AssetPackage::ReleaseUnused();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(package->LoadPicture("apple"), kept);
    auto again = package->LoadPicture("ball");  // decoded afresh
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Width(), 8);
}

// A package still on its way belongs to its load: releasing the unused items then must neither wait
// for its decoding nor drop what it decoded, which the frame loop would have to decode again.
TEST_F(AssetPackageTest, ReleaseUnusedLeavesAPackageOnItsWayAlone) {
    auto load = AssetPackage::LoadFromFileAsync(path);
    // Waits for the loading thread but does not drain the queue, so the finished package is caught
    // between decoding and delivery.
    ASSERT_TRUE(BackgroundJob::WaitForNone(10));  // decoded, not yet handed over
    AssetPackage::ReleaseUnused();
    AwaitOnFrameLoop(*load);
    ASSERT_TRUE(load->Package());
    // Taken after the delivery, whose own allocations must not count. The limit of two leaves room
    // for the returned vector but not for decoding pictures.
    const long before = heapAllocations.load();
    const auto pictures = load->Package()->LoadAllPictures();
    EXPECT_LE(heapAllocations.load() - before, 2) << "pictures decoded again on the frame loop";
    EXPECT_EQ(pictures.size(), 2u);
}

// Freeing a unit's decoded items can take longer than a frame: Unload leaves it to the loading
// thread (held here behind another job), so the caller's frame goes on at once.
TEST_F(AssetPackageTest, UnloadFreesTheItemsOnTheLoadingThread) {
    auto package = AssetPackage::LoadFromFile(path);
    ASSERT_TRUE(package);
    std::weak_ptr<SoundClip> clip = package->LoadClip("apple");
    ASSERT_FALSE(clip.expired());
    std::promise<void> release;
    // Blocks the single loading thread until the promise is set, so whatever Unload posts has to
    // queue behind it. The future is shared because std::function needs a copyable callable, and a
    // plain future can only be moved.
    LoadQueue::Instance().Post([held = release.get_future().share()] { held.wait(); });
    package->Unload();
    // The package finds nothing from now on, although the clip's memory is still alive in the
    // queue.
    EXPECT_FALSE(package->LoadClip("apple"));
    EXPECT_FALSE(clip.expired()) << "freed by the caller";
    // Must come before the wait below, which would otherwise time out on the blocked job.
    release.set_value();
    ASSERT_TRUE(BackgroundJob::WaitForNone(10));
    EXPECT_TRUE(clip.expired());
}

}  // namespace
}  // namespace engine
