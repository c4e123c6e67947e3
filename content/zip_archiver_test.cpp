/*
 * Checks the unpacker against real files: the tests build an archive in memory, unpack it below
 * the fixture's root, then compare the error text and the files found there. Most go through
 * Unpack, which runs the routine to its end; the tests about frames and stopping drive the
 * scheduler themselves. The damaged and cut archives pin down what survives a failure: whole files
 * from before it, and nothing of the entry that broke.
 */
#include "content/zip_archiver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content_test_support.h"

namespace {

using namespace content_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ZipArchiverTest : public ContentTest {
protected:
    // Unpacks through the routine, as the asset manager does; the routine's error text.
    std::string Unpack(const Bytes& archive, const fs::path& folder) {
        // An empty result means success. The routine only views the archive's bytes, so running it
        // to the end here keeps them alive long enough.
        return RunUntilDone(ZipArchiver::CoUnZipFromStream(archive, folder.string(), "")).error;
    }
};

// No entry names the folders sub or deep/er/still, so they have to come from the file paths. The
// entry "zero" ends on its first read and must still be committed as a file.
TEST_F(ZipArchiverTest, FilesFoldersAndNestedEntriesLandBelowTheOutputFolder) {
    const fs::path out = root / "out";
    fs::create_directories(out);
    const Bytes archive = Zip({{"level1_u1_sprite", Text("pictures")},
                               {"level1_u1_audio", Text("sounds")},
                               {"sub/a.mp4", Text("video")},
                               {"empty/", {}},
                               {"deep/er/still/b.txt", Text("b")},
                               {"zero", {}}});
    EXPECT_EQ(Unpack(archive, out), "");
    EXPECT_THAT(FilesBelow(out), ElementsAre("deep/er/still/b.txt", "level1_u1_audio", "level1_u1_sprite",
                                             "sub/a.mp4", "zero"));
    // Checked on its own because the file listing above does not show folders.
    EXPECT_TRUE(fs::is_directory(out / "empty"));
    EXPECT_EQ(ReadText(out / "level1_u1_sprite"), "pictures");
    EXPECT_EQ(ReadText(out / "sub/a.mp4"), "video");
    EXPECT_EQ(fs::file_size(out / "zero"), 0u);
}

TEST_F(ZipArchiverTest, MissingOutputFolderIsMadeAndAnExistingFileIsReplaced) {
    const fs::path out = root / "made" / "here";
    // The old text is longer than the new one, so writing over it in place would leave a tail
    // behind.
    WriteBytes(out / "a.txt", Text("an older and longer text"));
    EXPECT_EQ(Unpack(Zip({{"a.txt", Text("new")}}), out), "");
    EXPECT_EQ(ReadText(out / "a.txt"), "new");
}

TEST_F(ZipArchiverTest, EmptyArchiveCreatesNothingAndStillWaitsAFrame) {
    const fs::path out = root / "out";
    fs::create_directories(out);
    engine::Result<> result;
    auto& scheduler = engine::RoutineScheduler::Main();
    const Bytes empty = EmptyZip();
    // The archive and the result are locals that outlive the routine, which refers to both until
    // it is stopped.
    auto handle = scheduler.Start(Keeping(ZipArchiver::CoUnZipFromStream(empty, out.string(), ""), result));
    EXPECT_TRUE(scheduler.IsRunning(handle));  // never ends within the frame it started in
    scheduler.Stop(handle);
    EXPECT_EQ(Unpack(empty, out), "");
    EXPECT_THAT(FilesBelow(out), IsEmpty());
}

// The output folder sits two levels below root, so "../" lands in box and the listing from root
// catches it. Skipped names are logged but are no failure, so the result stays empty and later
// entries are still written. In "a/..b/ok.txt" the dots only begin a folder's name, which is
// allowed.
TEST_F(ZipArchiverTest, NamesThatClimbOutOrAreAbsoluteAreSkipped) {
    const fs::path out = root / "box" / "out";
    fs::create_directories(out);
    const std::string absolute = (root / "absolute.txt").string();
    const Bytes archive = Zip({{"../escaped.txt", Text("x")},
                               {"sub/../../escaped2.txt", Text("x")},
                               {absolute, Text("x")},
                               {"../outside/", {}},
                               {"kept.txt", Text("kept")},
                               {"a/..b/ok.txt", Text("dots in a name are fine")}});
    EXPECT_EQ(Unpack(archive, out), "");
    EXPECT_THAT(FilesBelow(root), ElementsAre("box/out/a/..b/ok.txt", "box/out/kept.txt"));
    EXPECT_FALSE(fs::exists(root / "box" / "outside"));
    EXPECT_TRUE(Logged(errors, "skipping entry outside the output folder: ../escaped.txt"));
    EXPECT_TRUE(Logged(errors, absolute));
}

TEST_F(ZipArchiverTest, DamagedArchivesEndWithAnErrorAndLeaveNoPartialFile) {
    const fs::path out = root / "out";
    const Bytes good =
        Zip({{"first", Text("first entry")}, {"second", Noise(100000, 1)}, {"third", Text("3")}});
    // Stored entries: flipping bytes in the middle hits the second entry's data only.
    Bytes badSecond = good;
    // The 100000 bytes of the second entry dwarf the rest, so the middle of the archive falls well
    // inside them. XOR with a nonzero value changes each of the 64 bytes.
    for (size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) badSecond[i] ^= 0x5A;
    const std::string error = Unpack(badSecond, out);
    EXPECT_THAT(error, HasSubstr("second"));
    EXPECT_TRUE(Logged(errors, "CoUnZipFromStream >>> second"));
    // What came before stays; the damaged entry and those after it are not there, not even as
    // temp files.
    EXPECT_THAT(FilesBelow(out), ElementsAre("first"));

    // Plain text, an archive that starts 10 bytes into its first header, and no bytes at all. The
    // last differs from EmptyZip, which unpacks without an error.
    for (const Bytes& garbage :
         {Text("this is no zip archive"), Bytes(good.begin() + 10, good.end()), Bytes{}}) {
        fs::remove_all(out);
        EXPECT_NE(Unpack(garbage, out), "");
        EXPECT_THAT(FilesBelow(out), IsEmpty());
    }
}

// Entries stream in archive order: a cut keeps what came before it, a name that comes again
// replaces the earlier entry's file.
TEST_F(ZipArchiverTest, ACutArchiveKeepsTheEntriesBeforeTheCutAndALaterNameWins) {
    const fs::path out = root / "out";
    const Bytes whole =
        Zip({{"first", Text("first entry")}, {"second", Noise(100000, 1)}, {"third", Text("3")}});
    // The cut at 50000 falls within the second entry's data, after the first entry is complete.
    EXPECT_THAT(Unpack(Bytes(whole.begin(), whole.begin() + 50000), out), HasSubstr("second"));
    EXPECT_THAT(FilesBelow(out), ElementsAre("first"));
    EXPECT_EQ(ReadText(out / "first"), "first entry");

    // The same name twice: rename the second entry in its local header and in the directory.
    Bytes twice = Zip({{"a.txt", Text("older")}, {"b.txt", Text("newer")}});
    const std::string from = "b.txt", to = "a.txt";
    // Both names have five characters, so sizes and offsets in the archive stay valid. The copy
    // returns the position after the new name, where the next search goes on.
    for (auto at = std::search(twice.begin(), twice.end(), from.begin(), from.end()); at != twice.end();
         at = std::search(at, twice.end(), from.begin(), from.end()))
        at = std::copy(to.begin(), to.end(), at);
    fs::remove_all(out);
    EXPECT_EQ(Unpack(twice, out), "");
    EXPECT_THAT(FilesBelow(out), ElementsAre("a.txt"));
    EXPECT_EQ(ReadText(out / "a.txt"), "newer");
}

TEST_F(ZipArchiverTest, NamesNearTheFileSystemsLimitUnpack) {
    const fs::path out = root / "out";
    // 255 is the usual limit for one name, so a temporary name made by lengthening it could not be
    // opened. The nested path is 451 characters long, but each of its parts stays below the limit.
    const std::string longest(255, 'n'), folder(200, 'f');
    const std::string nested = folder + "/" + std::string(250, 'm');
    EXPECT_EQ(Unpack(Zip({{longest, Text("long")}, {nested, Text("nested")}}), out), "");
    EXPECT_EQ(ReadText(out / longest), "long");
    EXPECT_EQ(ReadText(out / nested), "nested");
}

TEST_F(ZipArchiverTest, AFileInTheWayOfAFolderEndsTheUnpacking) {
    const fs::path out = root / "out";
    WriteBytes(out / "sub", Text("a file, not a folder"));
    // The folder "sub" cannot be made over the file, and that ends the whole run, so "after" is
    // not written either.
    EXPECT_NE(Unpack(Zip({{"sub/a.mp4", Text("video")}, {"after", Text("x")}}), out), "");
    EXPECT_THAT(FilesBelow(out), ElementsAre("sub"));
}

TEST_F(ZipArchiverTest, StoppingTheRoutineStopsTheUnpackingBeforeTheBytesGo) {
    const fs::path out = root / "out";
    fs::create_directories(out);
    const Bytes big = Noise(4 << 20, 2);
    const Bytes archive = Zip({{"a", big}, {"b", big}, {"c", big}});
    // How far the worker gets before the stop depends on timing, so the test runs several rounds.
    // Each 4 MiB entry takes at least 1024 buffers, which gives the stop many places to land.
    for (int round = 0; round < 3; ++round) {
        auto bytes = std::make_unique<Bytes>(archive);
        auto& scheduler = engine::RoutineScheduler::Main();
        engine::Result<> result;
        auto handle =
            scheduler.Start(Keeping(ZipArchiver::CoUnZipFromStream(*bytes, out.string(), ""), result));
        scheduler.Stop(handle);  // joins the worker
        bytes.reset();           // the sanitizer build sees any read after this
        for (const auto& name : FilesBelow(out)) {
            EXPECT_THAT(name, ::testing::Not(HasSubstr(".tmp"))) << "a temp file was left";
            EXPECT_EQ(fs::file_size(out / name), big.size()) << name << " is not whole";
        }
    }
}

}  // namespace
