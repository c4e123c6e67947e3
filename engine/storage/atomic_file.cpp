/*
 * Writes a file's bytes to a uniquely named temp file in the target's folder, then moves it into
 * place with one rename. The constructor opens the temp file, Write appends to it, and Commit
 * closes and renames it. A descriptor of -1 marks an object that failed or has finished, so later
 * calls return false and the destructor has nothing to remove. RemoveLeftovers reads the process
 * id back out of such names.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace engine {
namespace {

// Beside the file, so the rename stays within its file system, under a short name of its own:
// a file name near the file system's limit must not grow past it.
std::string TempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // For "a/b.mp4" in process 12 the first call gives "a/.tmp12-0"; WriterOf parses this same
    // form, so the two must change together.
    return fmt::format("{}.tmp{}-{}", folder, getpid(), counter.fetch_add(1));
}

// A rename changes the folder's entries, so it is on the disk only once the folder itself is
// synced.
void SyncFolderOf(const std::string& path) {
    auto folder = std::filesystem::path(path).parent_path();
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The process id in a temp file's name (".tmpPID-N"), or 0 when it is not one.
pid_t WriterOf(const std::string& name) {
    unsigned long pid = 0, counter = 0;
    int used = 0;
    if (std::sscanf(name.c_str(), ".tmp%lu-%lu%n", &pid, &counter, &used) != 2) return 0;
    // The whole name must be used up: ".tmp12-0.mp4" yields both numbers but stops after 8 of 12
    // characters, giving 0.
    return static_cast<size_t>(used) == name.size() ? static_cast<pid_t>(pid) : 0;
}

bool IsRunning(pid_t pid) {
    // Signal 0 only probes. Being refused permission still means the process exists, so ESRCH
    // alone counts as gone.
    return kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

int AtomicFile::RemoveLeftovers(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const pid_t writer = WriterOf(it->path().filename().string());
        if (writer <= 0 || IsRunning(writer) || !it->is_regular_file(ec)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), tempPath_(TempPathFor(path_)) {
    fd_ = open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) error_ = fmt::format("cannot create {}: {}", tempPath_, std::strerror(errno));
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Fail(const char* what) {
    // errno must be read before Discard(), whose close and unlink may overwrite it.
    error_ = fmt::format("{} {}: {}", what, path_, std::strerror(errno));
    Discard();
}

void AtomicFile::Discard() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    unlink(tempPath_.c_str());
}

bool AtomicFile::Write(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write");
            return false;
        }
        // write may take fewer bytes than offered, so the loop goes on with the rest.
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

bool AtomicFile::Commit(bool durable) {
    if (fd_ < 0) return false;
    if (durable && fsync(fd_) != 0) {
        Fail("cannot sync");
        return false;
    }
    if (close(fd_) != 0) {
        fd_ = -1;
        unlink(tempPath_.c_str());
        error_ = fmt::format("cannot close {}: {}", path_, std::strerror(errno));
        return false;
    }
    fd_ = -1;
    if (rename(tempPath_.c_str(), path_.c_str()) != 0) {
        error_ = fmt::format("cannot replace {}: {}", path_, std::strerror(errno));
        // fd_ is already -1, so Discard() would return early and leave the temp file.
        unlink(tempPath_.c_str());
        return false;
    }
    if (durable) SyncFolderOf(path_);
    return true;
}

}  // namespace engine
