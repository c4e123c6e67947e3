// Test support for the content tests: a scratch data folder, zip archives made in memory, the
// frame loop driven until a routine ends, and the log lines seen meanwhile.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/logger.h"
#include "engine/core/routine.h"
#include "engine/core/test_frame.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/zip_writer.h"

namespace content_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

inline Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Bytes that do not compress, so downloads of them take several reads.
inline Bytes Noise(size_t size, unsigned seed) {
    Bytes bytes(size);
    uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every file below `root`, as relative paths, sorted.
inline std::vector<std::string> FilesBelow(const fs::path& root) {
    std::vector<std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

// A zip archive with these entries in this order; a name ending in "/" is a folder.
inline Bytes Zip(std::initializer_list<std::pair<std::string, Bytes>> entries) {
    const fs::path path = fs::temp_directory_path() / ("tobalo_zip_" + std::to_string(getpid()) + ".zip");
    engine::ZipWriter writer(path.string());
    for (const auto& [name, bytes] : entries) {
        bool added = name.ends_with('/') ? writer.AddFolder(name)
                                         : writer.AddFile(name, bytes, engine::ZipWriter::Compression::Store);
        EXPECT_TRUE(added) << writer.Error();
    }
    EXPECT_TRUE(writer.Close()) << writer.Error();
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    return bytes;
}

// Only the end record: what zip tools write for an empty archive.
inline Bytes EmptyZip() {
    return {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

// Awaits a routine that gives a result and keeps it in `out`: a routine to start at the top.
template <class T>
engine::Routine Keeping(engine::RoutineOf<T> awaited, T& out) {
    out = co_await std::move(awaited);
}

// A fresh data folder (and key-value store) per test, removed afterwards; log lines recorded.
// A folder that runs out of space: a small tmpfs mounted over it where the machine allows mounting
// (root in a container that permits it), else a plain file in its place, so that any write below
// it fails all the same. Unmounted (or removed) when it goes.
class FullFolder {
public:
    FullFolder(const fs::path& folder, size_t bytes) : folder_(folder) {
        fs::create_directories(folder_);
        const std::string command = "mount -t tmpfs -o size=" + std::to_string(bytes) + " tmpfs '" +
                                    folder_.string() + "' 2>/dev/null";
        mounted_ = std::system(command.c_str()) == 0;
        if (mounted_) return;
        fs::remove_all(folder_);
        std::ofstream(folder_) << "not a folder";
    }
    ~FullFolder() {
        if (mounted_) std::system(("umount '" + folder_.string() + "'").c_str());
        fs::remove_all(folder_);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;
    // True when the folder really fills up; false when writes below it fail for want of it.
    bool Mounted() const { return mounted_; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testkit::ResetCore();
        root = fs::temp_directory_path() / ("tobalo_content_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data");
        engine::Files::SetDataFolder((root / "data").string());
        engine::KeyValueStore::ResetShared();
        sink = engine::Logger::AddSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : traces).emplace_back(line);
        });
    }
    void TearDown() override {
        engine::RoutineScheduler::Main().StopAll();
        engine::Logger::RemoveSink(sink);
        engine::KeyValueStore::ResetShared();
        fs::remove_all(root);
    }

    fs::path SaveDirectory() const { return root / "data" / "DownloadAssets"; }

    // Runs frames (polling the network as the frame loop does) until the routine has ended;
    // bounded in real time. The frames run, the routine ended or not.
    int RunUntilDone(engine::Routine routine, engine::Node* owner = nullptr) {
        auto& scheduler = engine::RoutineScheduler::Main();
        engine::RoutineHandle handle = scheduler.Start(std::move(routine), owner);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int frames = 0;
        while (scheduler.IsRunning(handle) && std::chrono::steady_clock::now() < deadline) {
            engine::Http::Poll();
            engine::testkit::RunFrame(owner);
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_FALSE(scheduler.IsRunning(handle)) << "the routine did not end in time";
        return frames;
    }

    // The same for a routine that gives a result; gives it (the default when it did not end).
    template <class T>
    T RunUntilDone(engine::RoutineOf<T> routine, engine::Node* owner = nullptr) {
        T result{};
        RunUntilDone(Keeping(std::move(routine), result), owner);
        return result;
    }

    bool Logged(const std::vector<std::string>& lines, std::string_view part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path root;
    std::vector<std::string> traces;
    std::vector<std::string> errors;
    int sink = 0;
};

}  // namespace content_test
