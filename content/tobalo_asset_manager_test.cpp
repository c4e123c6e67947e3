/*
 * Runs the asset manager against a temporary data folder and a server address that refuses
 * connections. The fixture rebuilds the core, the key-value store and the root node for each test.
 * Routines are started on that root and driven by RunToEnd, which alternates network polling with
 * frames; the tests then look at the files, the keys and `error` left behind.
 */
#include "content/tobalo_asset_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/test_frame.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"

namespace fs = std::filesystem;
using engine::Files;

namespace {

// The folder name holds the process id, so test processes running at the same time do not share
// files.
class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testkit::ResetCore();
        dataFolder = fs::temp_directory_path() / ("tobalo_assets_" + std::to_string(::getpid()));
        fs::create_directories(dataFolder);
        // Set before the store is reset and the manager created, so that both work with the
        // temporary folder.
        Files::SetDataFolder(dataFolder.string());
        engine::KeyValueStore::ResetShared();
        root = engine::Node::CreateRoot<TobaloAssetManager>("TobaloAssetManager");
        // Port 1 on the loopback address normally has no listener, so a download fails without
        // leaving the machine.
        root->serverUrl = "https://127.0.0.1:1/00_eltapp/Quillory/";
    }
    void TearDown() override {
        // The manager goes before the store and the folder it works with.
        engine::Node::DestroyRoot(std::move(root));
        engine::KeyValueStore::ResetShared();
        fs::remove_all(dataFolder);
    }

    // The parent folders must exist before the write. The single byte is a filler, as the tests
    // only ask whether the file exists.
    void Touch(const std::string& relative) {
        Files::MakeFolders((dataFolder / relative).parent_path().string());
        Files::WriteAll((dataFolder / relative).string(), std::string_view("x"));
    }
    bool Exists(const std::string& relative) const { return fs::exists(dataFolder / relative); }

    // Runs the routine to its end; network and unpacking take real time, so frames follow the clock.
    template <class Routine>
    void RunToEnd(Routine routine) {
        bool ended = false;
        // The wrapper turns any awaitable routine into a plain one that StartRoutine takes, and
        // notes its end. It reaches `routine` and `ended` through the lambda's captures, so the
        // lambda is kept in a variable that outlives the loop instead of being called as a
        // temporary.
        auto wrapper = [&]() -> engine::Routine {
            co_await std::move(routine);
            ended = true;
        };
        root->StartRoutine(wrapper());
        // The limit turns a routine that never ends into a failed test instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            // Polled before the frame, so a request that has just finished can be noticed by the
            // waiting routine in the same pass.
            engine::Http::Poll();
            engine::testkit::RunFrame(root.get());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(ended);
    }

    fs::path dataFolder;
    std::unique_ptr<TobaloAssetManager> root;
};

TEST_F(AssetManagerTest, PathsAndAddresses) {
    std::vector<std::string> log;
    // The sink writes into a local vector, so it is removed before the test ends.
    int sink =
        engine::Logger::AddSink([&log](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    EXPECT_FALSE(root->IsExistMovieFile("story", "story_l4_u10"));
    Touch("DownloadAssets/story/story_l4_u10.mp4");
    EXPECT_TRUE(root->IsExistMovieFile("story", "story_l4_u10"));
    engine::Logger::RemoveSink(sink);
    EXPECT_EQ(log.back(), "IsExistMovieFile >>> loadFilePath : " +
                              (dataFolder / "DownloadAssets/story/story_l4_u10.mp4").string());
    EXPECT_EQ(root->GetSaveDirectoryPath(), (dataFolder / "DownloadAssets").string());
    // The server address ends in a slash and the format adds its own, hence the double slash.
    EXPECT_EQ(root->GetAssetBundleDownloadUrl(BookType::L3, "level3.zip"),
              "https://127.0.0.1:1/00_eltapp/Quillory//android/level3/level3.zip");
}

TEST_F(AssetManagerTest, DeletingABookRemovesItsFilesAndKeysOnly) {
    // Each kind of L1 file has an L2 neighbour or a near miss. The data file has "l1" in its name
    // but lies outside the folders searched for videos, so it must survive.
    for (const char* file :
         {"DownloadAssets/level1_u2_sprite", "DownloadAssets/level2_u1_sprite",
          "DownloadAssets/sound/sound_l1_u2.mp4", "DownloadAssets/sound/sound_l2_u1.mp4",
          "DownloadAssets/story/story_l1_u1.mp4", "DownloadAssets/data/l1_book_setting.json"}) {
        Touch(file);
    }
    auto& store = engine::KeyValueStore::Shared();
    // Four keys belong to L1, one for each archive kind. "contents_data" belongs to no book and
    // "level2.zip" to another one.
    for (const char* key : {"contents_data", "level1.zip", "sound_l1_video.zip", "chant_l1_video.zip",
                            "story_l1_video.zip", "level2.zip"}) {
        store.Set(key, 1);
    }
    RunToEnd(root->CoDeleteBookData(BookType::L1));
    EXPECT_EQ(root->error, "");
    EXPECT_FALSE(Exists("DownloadAssets/level1_u2_sprite"));
    EXPECT_FALSE(Exists("DownloadAssets/sound/sound_l1_u2.mp4"));
    EXPECT_FALSE(Exists("DownloadAssets/story/story_l1_u1.mp4"));
    EXPECT_TRUE(Exists("DownloadAssets/level2_u1_sprite"));
    EXPECT_TRUE(Exists("DownloadAssets/sound/sound_l2_u1.mp4"));
    EXPECT_TRUE(Exists("DownloadAssets/data/l1_book_setting.json"));
    for (const char* key : {"level1.zip", "sound_l1_video.zip", "chant_l1_video.zip", "story_l1_video.zip"}) {
        EXPECT_FALSE(store.Has(key)) << key;
    }
    EXPECT_TRUE(store.Has("contents_data"));
    EXPECT_TRUE(store.Has("level2.zip"));
}

TEST_F(AssetManagerTest, AFailedArchiveDownloadLeavesItsErrorAndWritesNothing) {
    std::vector<float> fractions;
    root->ON_DOWNLOADING = [&fractions](float fraction) { fractions.push_back(fraction); };
    RunToEnd(root->CoDownloadAssetZip(BookType::L2, AssetZipType::SOUND));
    EXPECT_NE(root->error, "");
    EXPECT_FALSE(engine::KeyValueStore::Shared().Has("sound_l2_video.zip"));
    // The failure returns before any folder is made, so even an empty "sound" folder would be
    // wrong.
    EXPECT_FALSE(Exists("DownloadAssets/sound"));
    RunToEnd(root->CoDownloadContentsDataZip());
    // The second routine clears `error` when it starts, so this text comes from its own failure
    // and not from the one before.
    EXPECT_NE(root->error, "");
    EXPECT_FALSE(engine::KeyValueStore::Shared().Has("contents_data"));
}

}  // namespace
