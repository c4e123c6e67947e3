/*
 * Round-trips archives: each one built with ZipWriter is written to disk, read back as bytes and
 * handed to ZipReader, while other tests feed in hand-made or damaged bytes. The fixture holds the
 * one path that its tests share, and Write() must close the writer before it reads the file,
 * because the file appears only then. Large contents are not kept for comparison. They are
 * generated a second time, which works because the generator starts from a fixed seed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/storage/files.h"
#include "engine/storage/zip_reader.h"
#include "engine/storage/zip_writer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes Noise(size_t size) {
    std::mt19937 random(5);
    Bytes bytes(size);
    // Only the values 0 to 15 occur, so each byte carries four bits of information and deflate can
    // shrink the data to roughly half.
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random() % 16);  // compressible
    return bytes;
}

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from overwriting each
        // other's archive.
        path =
            (fs::temp_directory_path() / ("tobalo_zip_test_" + std::to_string(getpid()) + ".zip")).string();
    }
    void TearDown() override { fs::remove(path); }

    Bytes Write(const std::function<void(ZipWriter&)>& fill) {
        ZipWriter writer(path);
        fill(writer);
        EXPECT_TRUE(writer.Close()) << writer.Error();
        return *Files::ReadAll(path);
    }

    std::string path;
};

TEST_F(ZipTest, EntriesComeInArchiveOrderWithFoldersAndData) {
    Bytes archive = Write([](ZipWriter& zip) {
        zip.AddFile("level1_u1_sprite", Noise(200000));
        zip.AddFolder("sub");
        zip.AddFile("sub/a.mp4", Text("movie"), ZipWriter::Compression::Store);
        zip.AddFile("empty", {});
    });
    std::string error;
    auto reader = ZipReader::Open(archive, &error);
    ASSERT_TRUE(reader) << error;
    const auto& entries = reader->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "level1_u1_sprite");
    EXPECT_EQ(entries[1].name, "sub/");
    EXPECT_TRUE(entries[1].isFolder);
    EXPECT_FALSE(entries[2].isFolder);
    EXPECT_EQ(entries[2].name, "sub/a.mp4");
    EXPECT_EQ(entries[0].size, 200000u);

    Bytes data;
    ASSERT_TRUE(reader->ReadEntry(0, data, &error)) << error;
    EXPECT_EQ(data, Noise(200000));
    ASSERT_TRUE(reader->ReadEntry(2, data));
    EXPECT_EQ(data, Text("movie"));
    ASSERT_TRUE(reader->ReadEntry(3, data));
    EXPECT_TRUE(data.empty());
    // Index 4 is one past the last of the four entries, so it must be refused.
    EXPECT_FALSE(reader->ReadEntry(4, data, &error));
}

TEST_F(ZipTest, StreamingThroughASmallBufferGivesTheSameBytes) {
    Bytes archive = Write([](ZipWriter& zip) { zip.AddFile("big", Noise(100000)); });
    auto reader = ZipReader::Open(archive);
    ASSERT_TRUE(reader);
    auto entry = reader->OpenEntry(0);
    ASSERT_TRUE(entry);
    uint8_t buffer[4096];
    Bytes collected;
    // Zero ends the data and a negative count an error. Both stop the loop, so a read that fails
    // midway shows up as missing bytes in the comparison. With 4096 bytes at a time, 100000 bytes
    // take at least 25 reads.
    for (int64_t n; (n = entry->Read(buffer)) > 0;) collected.insert(collected.end(), buffer, buffer + n);
    EXPECT_EQ(collected, Noise(100000));
}

TEST_F(ZipTest, EmptyArchiveHasNoEntries) {
    // Only the end record: what zip tools write for an empty archive.
    Bytes empty = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto reader = ZipReader::Open(empty);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->Entries().empty());
}

// Opens the archive and reads every entry; false with the first error otherwise.
bool ReadsCleanly(const Bytes& archive, std::string* error) {
    auto reader = ZipReader::Open(archive, error);
    if (!reader) return false;
    Bytes data;
    for (size_t i = 0; i < reader->Entries().size(); ++i)
        if (!reader->ReadEntry(i, data, error)) return false;
    return true;
}

TEST_F(ZipTest, DamagedArchivesGiveAnErrorNeverACrash) {
    Bytes good = Write([](ZipWriter& zip) {
        zip.AddFile("a", Noise(50000));
        zip.AddFile("b", Text("bbb"));
    });
    Bytes corrupted = good;
    // Entry "a" still takes about 25000 bytes when compressed, so this range lies wholly inside
    // its data. Its header before byte 100 and the directory at the end of the archive stay
    // intact, so the archive still opens and only reading "a" fails.
    for (size_t i = 100; i < 2000; ++i) corrupted[i] ^= 0x5A;
    // Without the first 10 bytes, the offsets stored in the directory no longer match the
    // positions of the entries.
    Bytes shifted(good.begin() + 10, good.end());
    // The directory sits at the end of a zip, so the first half has none.
    Bytes firstHalf(good.begin(), good.begin() + good.size() / 2);
    std::string error;
    // The undamaged archive has to pass first, or the failures below would prove nothing about the
    // damage.
    ASSERT_TRUE(ReadsCleanly(good, &error)) << error;
    for (const Bytes& broken : {Bytes{}, Text("not a zip at all"), firstHalf, shifted, corrupted}) {
        error.clear();
        EXPECT_FALSE(ReadsCleanly(broken, &error));
        EXPECT_NE(error, "");
    }
    // Damage in one entry's data leaves the others readable.
    auto reader = ZipReader::Open(corrupted, &error);
    ASSERT_TRUE(reader) << error;
    Bytes data;
    EXPECT_FALSE(reader->ReadEntry(0, data));
    // A failed read must not hand out the part that was decoded before the error.
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(reader->ReadEntry(1, data, &error)) << error;
    EXPECT_EQ(data, Text("bbb"));
}

TEST_F(ZipTest, WriterWritesNothingUnlessClosed) {
    {
        // The inner scope destroys the writer without Close() before the path is checked.
        ZipWriter writer(path);
        writer.AddFile("a", Text("a"));
    }
    EXPECT_FALSE(fs::exists(path));
    // The parent folders do not exist. Whether that is noticed on opening or on closing, Close()
    // returns false and Error() has a text.
    ZipWriter broken(path + "/no/such/folder.zip");
    broken.AddFile("a", Text("a"));
    EXPECT_FALSE(broken.Close());
    EXPECT_NE(broken.Error(), "");
}

}  // namespace
}  // namespace engine
