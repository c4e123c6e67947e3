/*
 * Checks the storage helpers against real files in a scratch folder, and pattern matching and name
 * joining on plain strings. The fixture clears and recreates the scratch folder before each of its
 * tests and deletes it afterwards, so those tests share no files. The folder settings in Files are
 * process-wide, so the tests that read them set them first, and ScopedEnv puts changed environment
 * variables back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "engine/storage/files.h"
#include "engine/storage/text_resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tobalo_files_test_" + std::to_string(getpid()));
        // Process ids get reused, so a folder from a run that ended before TearDown may still be
        // here.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Path(const std::string& name) const { return (root / name).string(); }
    // Names starting with a dot are listed too, so a forgotten ".tmp" file makes the comparisons
    // with {"a.mp4"} fail.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
};

TEST_F(FilesTest, WriteAllReplacesTheFileAndLeavesNoTempFile) {
    ASSERT_TRUE(Files::WriteAll(Path("a.mp4"), std::string_view("first version")));
    ASSERT_TRUE(Files::WriteAll(Path("a.mp4"), std::string_view("second")));
    EXPECT_EQ(Files::ReadText(Path("a.mp4")), "second");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.mp4"});
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    ASSERT_TRUE(Files::WriteAll(Path("a.mp4"), std::string_view("old")));
    std::string error;
    // WriteAll does not create parent folders, so opening the temp file fails, and the message
    // carries the temp path with "missing_folder" in it.
    EXPECT_FALSE(Files::WriteAll(Path("missing_folder/a.mp4"), std::string_view("new"), &error));
    EXPECT_NE(error.find("missing_folder"), std::string::npos) << error;
    if (geteuid() != 0) {  // root writes into read-only folders anyway
        // Replacing a file needs write permission on its folder, not on the file: without it the
        // temp file cannot be created beside a.mp4.
        fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(Files::WriteAll(Path("a.mp4"), std::string_view("new"), &error));
        // Write permission has to return before TearDown, which could not delete a.mp4 without it.
        fs::permissions(root, fs::perms::owner_all);
    }
    EXPECT_EQ(Files::ReadText(Path("a.mp4")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.mp4"});
}

// A process killed while writing leaves its temp file; the next start removes it, and only it.
TEST_F(FilesTest, LeftoversOfAKilledWriterGoAndEverythingElseStays) {
    const pid_t child = fork();
    // _exit skips the exit handlers and stdio buffers the child inherited from the test program,
    // which would otherwise run or print twice.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Reaping matters: an exited child that nobody waited for still answers kill(pid, 0), and
    // IsRunning would take it for alive.
    waitpid(child, nullptr, 0);  // a writer that is surely gone
    // Both names follow the form TempPathFor builds, ".tmpPID-N"; if that form changes, these must
    // follow.
    const std::string gone = ".tmp" + std::to_string(child) + "-0";
    const std::string alive = ".tmp" + std::to_string(getpid()) + "-7";
    // One name per rule: only the first has the exact form and a dead writer, and it lies in a
    // subfolder to show that the search goes down. The others have an ordinary name, a live
    // writer, extra text after the counter, or no number.
    for (const std::string& name :
         std::vector<std::string>{"sound/" + gone, "sound/sound_l1_u1.mp4", "sound/" + alive, gone + ".mp4",
                                  ".tmpnotanumber-1", "level1_u1_sprite"}) {
        fs::create_directories(fs::path(Path(name)).parent_path());
        ASSERT_TRUE(Files::WriteAll(Path(name), std::string_view("bytes")));
    }
    // This name passes the writer checks, so only the regular-file test keeps the folder.
    fs::create_directories(Path(".tmp" + std::to_string(child) + "-3"));  // a folder of that name stays
    EXPECT_EQ(AtomicFile::RemoveLeftovers(root.string()), 1);
    EXPECT_FALSE(fs::exists(Path("sound/" + gone)));
    for (const std::string& name :
         std::vector<std::string>{"sound/sound_l1_u1.mp4", "sound/" + alive, gone + ".mp4",
                                  ".tmpnotanumber-1", "level1_u1_sprite"})
        EXPECT_TRUE(fs::exists(Path(name))) << name;
    // A missing folder sets the error code when the iterator is built, so the loop does not run
    // and the count stays 0.
    EXPECT_EQ(AtomicFile::RemoveLeftovers((root / "nowhere").string()), 0);
}

TEST_F(FilesTest, ListMatchesWholeNamesOfFilesDirectlyInTheFolder) {
    for (const char* name : {"level1_u1_sprite", "level1_u2_audio", "level10_x", "xlevel1", "sound_l1_u2.mp4",
                             "sound_l2_u1.mp4", "story_l1_u10.mp4"})
        ASSERT_TRUE(Files::WriteAll(Path(name), std::string_view("x")));
    // Both folder names would match "level1*", so they would turn up below if List returned
    // folders or searched inside them.
    ASSERT_TRUE(Files::MakeFolders(Path("level1_folder/level1_inner")));
    auto names = [&](std::string_view pattern) {
        std::vector<std::string> result;
        for (const auto& path : Files::List(root.string(), pattern))
            result.push_back(fs::path(path).filename());
        return result;
    };
    EXPECT_EQ(names("level1*"),
              (std::vector<std::string>{"level10_x", "level1_u1_sprite", "level1_u2_audio"}));
    EXPECT_EQ(names("*_l1_*"), (std::vector<std::string>{"sound_l1_u2.mp4", "story_l1_u10.mp4"}));
    // The "l1" inside "level1" counts as well: four level names plus the two with "_l1_" make six.
    EXPECT_EQ(names("*l1*").size(), 6u);  // all but sound_l2_u1.mp4
    EXPECT_EQ(names("level1"), std::vector<std::string>{});
    EXPECT_EQ(names("*").size(), 7u);  // the folder is not listed
    EXPECT_TRUE(Files::List(Path("no_such_folder"), "*").empty());
}

TEST(FilesPatternTest, StarIsAnyRunAndTheMatchCoversTheWholeName) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "abcabd" needs the star to move on after a false start, and "ab" with "a*b*" needs both
    // stars to match nothing. In "aXbXcd" the pattern is used up at 'c' with 'd' left; the star
    // then stretches to the end without finding another 'c', so the match fails.
    for (const Case& c : std::initializer_list<Case>{{"level2_u1_sprite", "level2*", true},
                                                     {"level2", "level2*", true},
                                                     {"alevel2", "level2*", false},
                                                     {"chant_l2_u3.mp4", "*l2*", true},
                                                     {"chant_l1_u3.mp4", "*l2*", false},
                                                     {"abcabd", "*abd", true},
                                                     {"ab", "a*b*", true},
                                                     {"", "*", true},
                                                     {"", "", true},
                                                     {"a", "", false},
                                                     {"aXbXc", "a*c", true},
                                                     {"aXbXcd", "a*c", false}})
        EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(FilesJoinTest, NamesFromOutsideStayInsideTheFolder) {
    // Joining looks only at the text, so /data need not exist; a trailing slash is kept as given.
    EXPECT_EQ(Files::JoinInside("/data", "sub/a.mp4"), "/data/sub/a.mp4");
    EXPECT_EQ(Files::JoinInside("/data", "folder/"), "/data/folder/");
    EXPECT_EQ(Files::JoinInside("/data", "a..b"), "/data/a..b");
    // "sub/.." would resolve to the folder itself but is still refused: one ".." step is enough,
    // wherever the path ends up.
    for (const char* bad : {"", "/etc/passwd", "../a", "sub/../../a", "sub/..", "..", "a\\..\\b"})
        EXPECT_FALSE(Files::JoinInside("/data", bad)) << bad;
}

TEST_F(FilesTest, FoldersAreMadeAndDeletedWithTheirContents) {
    ASSERT_TRUE(Files::MakeFolders(Path("DownloadAssets/data/deep")));
    ASSERT_TRUE(Files::WriteAll(Path("DownloadAssets/data/deep/x.json"), std::string_view("{}")));
    EXPECT_TRUE(Files::IsFolder(Path("DownloadAssets/data")));
    EXPECT_TRUE(Files::DeleteFolder(Path("DownloadAssets/data")));
    EXPECT_FALSE(Files::Exists(Path("DownloadAssets/data")));
    EXPECT_TRUE(Files::DeleteFolder(Path("DownloadAssets/data")));  // already gone: fine
    ASSERT_TRUE(Files::WriteAll(Path("file"), std::string_view("x")));
    std::string error;
    // A regular file stands where the parent folder would have to be, so nothing can be created
    // below it and the reason must reach the caller.
    EXPECT_FALSE(Files::MakeFolders(Path("file/sub"), &error));
    EXPECT_NE(error, "");
    EXPECT_TRUE(Files::Delete(Path("file")));
    // The file is already gone, which Delete reports as success.
    EXPECT_TRUE(Files::Delete(Path("file")));
    EXPECT_FALSE(Files::Exists(Path("file")));
}

TEST_F(FilesTest, TextResourcesAreJsonFilesBelowData) {
    Files::SetResourcesFolder(root.string());
    ASSERT_TRUE(Files::MakeFolders(Path("data")));
    ASSERT_TRUE(Files::WriteAll(Path("data/L1_setting.json"), std::string_view(R"({"unit": 1})")));
    // Load takes the name without ".json", while the file on disk has it.
    EXPECT_EQ(TextResources::Load("data/L1_setting"), R"({"unit": 1})");
    EXPECT_FALSE(TextResources::Load("data/L9_setting"));
    EXPECT_FALSE(TextResources::Load("data/../../etc/passwd"));
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the text getenv points to may change once setenv or
        // unsetenv runs.
        if (const char* old = getenv(name)) old_ = old;
        // A null value removes the variable for the scope, which is how a test runs without
        // XDG_DATA_HOME.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilesFoldersTest, DataFolderFollowsXdgThenHomeUnlessSet) {
    ScopedEnv home("HOME", "/home/child");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        Files::SetDataFolder("");
        EXPECT_EQ(Files::DataFolder(), "/xdg/tobalo");
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    // Without this reset DataFolder() would still return the "/xdg/tobalo" it stored above and
    // never look at HOME.
    Files::SetDataFolder("");
    EXPECT_EQ(Files::DataFolder(), "/home/child/.local/share/tobalo");
    Files::SetDataFolder("/chosen");
    EXPECT_EQ(Files::DataFolder(), "/chosen");
}

}  // namespace
}  // namespace engine
