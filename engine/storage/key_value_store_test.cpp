/*
 * Runs the store against real SQLite files in a temp folder: basic operations, reopening, a killed
 * process, transactions with prefix listing, a path that cannot be opened, and the shared
 * instance. The fixture gives each test an empty folder and removes it afterwards. Persistence is
 * checked by closing or killing the first store and reading through a fresh one.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("tobalo_kv_test_" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "store.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::string path;
};

TEST_F(KeyValueStoreTest, SetGetHasDelete) {
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsOpen()) << store.Error();
    EXPECT_FALSE(store.Has("contents_data"));
    EXPECT_EQ(store.Get("contents_data"), 0);
    EXPECT_EQ(store.Get("contents_data", -1), -1);
    EXPECT_TRUE(store.Set("contents_data", 1));
    EXPECT_TRUE(store.Set("level2.zip", 1));
    EXPECT_TRUE(store.Set("level2.zip", 7));
    // The key is bound as a parameter, so its quotes and SQL stay plain text and the table
    // survives for the checks below.
    EXPECT_TRUE(store.Set("it's \"quoted\"; DROP TABLE keyvalues", -5));
    EXPECT_EQ(store.Get("level2.zip"), 7);
    EXPECT_EQ(store.Get("it's \"quoted\"; DROP TABLE keyvalues"), -5);
    EXPECT_TRUE(store.Delete("level2.zip"));
    EXPECT_TRUE(store.Delete("level2.zip"));  // absent: still fine
    EXPECT_FALSE(store.Has("level2.zip"));
    EXPECT_TRUE(store.Has("contents_data"));
}

TEST_F(KeyValueStoreTest, ValuesPersistAcrossOpens) {
    {
        KeyValueStore store(path);
        store.Set("sound_l1_video.zip", 1);
        // 2^40 does not fit in 32 bits, so a value narrowed on the way in or out would show; the
        // int64_t also keeps the shift itself defined.
        store.Set("big", int64_t{1} << 40);
    }
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.Get("sound_l1_video.zip"), 1);
    EXPECT_EQ(reopened.Get("big"), int64_t{1} << 40);
}

TEST_F(KeyValueStoreTest, AWriteThatReturnedSurvivesSigkill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        // Opened only after the fork, as a SQLite connection must not be carried into a child
        // process.
        KeyValueStore store(path);
        bool written = store.Set("contents_data", 1) && store.Set("level3.zip", 42);
        char done = written ? 'y' : 'n';
        // Tells the parent that both writes have returned, so the kill cannot come before them.
        if (write(ready[1], &done, 1) != 1) _exit(1);
        pause();  // killed here, store still open
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    // SIGKILL cannot be caught, so the child's store is never closed by its destructor.
    kill(child, SIGKILL);
    // Waits until the child is really gone, and its file locks with it, before the file is opened
    // again.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    // Checked only after the child is reaped and the pipe closed, so a failed write leaves neither
    // behind.
    ASSERT_EQ(done, 'y');
    KeyValueStore store(path);
    EXPECT_EQ(store.Get("contents_data"), 1);
    EXPECT_EQ(store.Get("level3.zip"), 42);
}

TEST_F(KeyValueStoreTest, AWriteSetsAndRemovesTogetherAndPrefixesMatchLiterally) {
    KeyValueStore store(path);
    ASSERT_TRUE(store.Set("p/L1/1/best", 2));
    // Mixes replacing (best goes from 2 to 4), adding, and removing a key that does not exist,
    // which must not undo the rest.
    ASSERT_TRUE(store.Write({{"p/L1/1/best", 4},
                             {"p/L1/1/cleared", 1},
                             {"p/L2/3/best", 1},
                             {"p_L1/x", 9},
                             {"p/L1/2/best", std::nullopt}}));
    using Rows = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(store.ListWithPrefix("p/L1/"), (Rows{{"p/L1/1/best", 4}, {"p/L1/1/cleared", 1}}));
    // "_" and "%" are plain characters here, not patterns.
    EXPECT_EQ(store.ListWithPrefix("p_"), (Rows{{"p_L1/x", 9}}));
    // Under LIKE this would match all four keys; compared literally, no key starts with "p%".
    EXPECT_EQ(store.ListWithPrefix("p%"), Rows{});
    EXPECT_EQ(store.ListWithPrefix("p/L1/2"), Rows{});
}

TEST_F(KeyValueStoreTest, UnopenableStoreReportsAndReturnsDefaults) {
    // SQLite creates the file but not its parent folder, so opening fails.
    KeyValueStore store((folder / "missing" / "store.sqlite3").string());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_NE(store.Error(), "");
    EXPECT_FALSE(store.Set("a", 1));
    EXPECT_EQ(store.Get("a", 3), 3);
    EXPECT_FALSE(store.Has("a"));
}

TEST_F(KeyValueStoreTest, SharedStoreLivesInTheDataFolder) {
    Files::SetDataFolder((folder / "data").string());
    // A shared store opened earlier would keep using the old folder, so it is dropped after the
    // folder changes.
    KeyValueStore::ResetShared();
    ASSERT_TRUE(KeyValueStore::Shared().Set("contents_data", 1));
    EXPECT_TRUE(fs::exists(folder / "data" / "keyvalues.sqlite3"));
    // Forces the next read to come from a newly opened file.
    KeyValueStore::ResetShared();
    EXPECT_EQ(KeyValueStore::Shared().Get("contents_data"), 1);
    // Closes the store before TearDown deletes the folder that holds its file.
    KeyValueStore::ResetShared();
}

}  // namespace
}  // namespace engine
