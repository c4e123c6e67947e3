// The streaming reader against archives made by the Info-ZIP `zip` tool (plain, encrypted with
// a password, and written to a pipe, where sizes and CRCs come after the data) and by our writer.
#include "engine/storage/zip_stream_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/zip_writer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, as the stream iterator is at its end at
// once.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry's name and bytes in archive order, read through a small buffer; the reader's
// error at the end (empty when the archive was whole).
struct Unpacked {
    std::vector<std::pair<std::string, std::string>> entries;
    std::string error;
};

Unpacked ReadEntries(const Bytes& archive, const std::string& password = "") {
    ZipStreamReader reader(archive);
    reader.SetPassword(password);
    Unpacked out;
    // Small on purpose of the check: the 20007 bytes of words.txt need at least 29 reads, so the
    // reader's state has to hold between calls.
    uint8_t buffer[700];
    while (auto entry = reader.NextEntry()) {
        std::string data;
        int64_t read = 0;
        while ((read = reader.Read(buffer)) > 0)
            data.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(read));
        // An entry that fails is left out, so `entries` holds only those whose size and CRC were
        // checked.
        if (read < 0) break;
        out.entries.emplace_back(entry->name, data);
    }
    out.error = reader.Error();
    return out;
}

class ZipStreamReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tobalo_zip_stream_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "in" / "sub");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // zip runs.
        std::ofstream(folder / "in" / "words.txt") << std::string(20000, 'w') << "the end";
        // Noise is stored, words are deflated.
        std::ofstream(folder / "in" / "sub" / "noise.bin", std::ios::binary) << RandomText(30000);
        // The order must be the one in which ZipTool names the files, since entries are compared
        // in archive order.
        expected = {{"words.txt", std::string(20000, 'w') + "the end"}, {"sub/noise.bin", RandomText(30000)}};
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string RandomText(size_t size) {
        std::string text(size, 0);
        // The fixed start makes every call give the same text, so the file and the expected value
        // agree. The top byte of each 32-bit state is used: the first state is 7 * 1664525 +
        // 1013904223 = 1025555898, which gives 61, '='.
        uint32_t state = 7;
        for (char& c : text) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
        return text;
    }

    // Runs Info-ZIP's zip in the input folder; `piped` writes the archive through a pipe.
    Bytes ZipTool(const std::string& flags, bool piped) {
        const fs::path out = folder / "out.zip";
        // zip would update an archive that is already there, and one test calls this several
        // times.
        fs::remove(out);
        const std::string files = "words.txt sub/noise.bin";
        // Changing into the input folder keeps the stored names relative. The "-" sends the
        // archive to standard output, and through `cat` that is a pipe, where zip cannot go back
        // to fill in the headers.
        const std::string command = piped ? "cd '" + (folder / "in").string() + "' && zip -q " + flags +
                                                " - " + files + " | cat > '" + out.string() + "'"
                                          : "cd '" + (folder / "in").string() + "' && zip -q " + flags +
                                                " '" + out.string() + "' " + files;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadAll(out);
    }

    fs::path folder;
    std::vector<std::pair<std::string, std::string>> expected;
};

TEST_F(ZipStreamReaderTest, ReadsWhatZipToolsWriteWithAndWithoutAPasswordAndThroughAPipe) {
    for (bool piped : {false, true}) {
        SCOPED_TRACE(piped ? "written to a pipe" : "written to a file");
        const Unpacked plain = ReadEntries(ZipTool("", piped));
        EXPECT_EQ(plain.error, "");
        EXPECT_TRUE(plain.entries == expected);

        const Bytes locked = ZipTool("-P secret", piped);
        const Unpacked opened = ReadEntries(locked, "secret");
        EXPECT_EQ(opened.error, "");
        EXPECT_TRUE(opened.entries == expected);
        EXPECT_NE(ReadEntries(locked, "wrong").error.find("wrong password"), std::string::npos);
        // An empty password counts as none, so this stops before anything is decrypted.
        EXPECT_NE(ReadEntries(locked).error.find("no password was given"), std::string::npos);
    }
}

TEST_F(ZipStreamReaderTest, ACutArchiveGivesTheEntriesBeforeTheCutThenAnError) {
    for (bool piped : {false, true}) {
        const Bytes whole = ZipTool("", piped);
        // Half way through the second entry's data.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(whole.size()) - 15000);
        const Unpacked read = ReadEntries(cut);
        ASSERT_EQ(read.entries.size(), 1u) << piped;
        EXPECT_TRUE(read.entries[0] == expected[0]);
        EXPECT_NE(read.error, "") << piped;
    }
}

TEST_F(ZipStreamReaderTest, DamageAndThingsThatAreNoArchiveEndWithAnError) {
    const Bytes whole = ZipTool("", false);
    Bytes flipped = whole;
    // The noise is 30000 bytes and the last entry, so these 100 bytes lie inside its data. XOR
    // with a nonzero value changes each of them.
    for (size_t i = whole.size() - 12000; i < whole.size() - 11900; ++i) flipped[i] ^= 0x5A;
    const Unpacked damaged = ReadEntries(flipped);
    // words.txt lies before the damage and still passes its checks.
    EXPECT_EQ(damaged.entries.size(), 1u);
    EXPECT_NE(damaged.error.find("sub/noise.bin"), std::string::npos) << damaged.error;
    // Nothing at all, fewer bytes than a signature, and an archive whose first three bytes are
    // gone, so that no signature matches at the start.
    for (const Bytes& junk : {Bytes{}, Bytes{'P', 'K'}, Bytes(whole.begin() + 3, whole.end())}) {
        const Unpacked read = ReadEntries(junk);
        EXPECT_TRUE(read.entries.empty());
        EXPECT_NE(read.error, "");
    }
}

TEST_F(ZipStreamReaderTest, OurWritersArchivesAndTheEmptyArchive) {
    const fs::path path = folder / "ours.zip";
    {
        // The writer is closed and destroyed before the file is read back.
        ZipWriter writer(path.string());
        writer.AddFile("deflated", std::vector<uint8_t>(50000, 'd'));
        writer.AddFolder("folder");
        writer.AddFile("stored", std::vector<uint8_t>{'s', 't'}, ZipWriter::Compression::Store);
        writer.AddFile("empty", {});
        ASSERT_TRUE(writer.Close()) << writer.Error();
    }
    const Unpacked read = ReadEntries(ReadAll(path));
    EXPECT_EQ(read.error, "");
    // The folder was added without a slash and comes back as "folder/" with no data; the empty
    // file also passes the size and CRC checks, with 0 bytes.
    EXPECT_TRUE(
        read.entries ==
        (std::vector<std::pair<std::string, std::string>>{
            {"deflated", std::string(50000, 'd')}, {"folder/", ""}, {"stored", "st"}, {"empty", ""}}));
    const Unpacked empty =
        ReadEntries({'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(empty.error, "");
    EXPECT_TRUE(empty.entries.empty());
}

}  // namespace
}  // namespace engine
