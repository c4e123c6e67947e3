// A file written in pieces that appears under its name only when complete: the bytes go to a
// temp file beside it, and Commit() syncs and renames it into place. Dropped uncommitted, the
// temp file is removed, so a failed or interrupted write leaves the old file (or none).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why the last operation failed; empty while all went well.
    const std::string& Error() const { return error_; }
    bool Write(std::span<const uint8_t> bytes);
    // Flushes to the disk and renames over `path`. Without `durable`, the rename still makes
    // the file appear whole, but a power loss may lose it (fine for data fetched again anyway).
    bool Commit(bool durable = true);

    // Removes, below `folder`, the temp files of writes whose process is gone (killed half-way):
    // they are never used, only take space. Returns how many went.
    static int RemoveLeftovers(const std::string& folder);

private:
    void Fail(const char* what);
    void Discard();

    std::string path_;
    std::string tempPath_;
    std::string error_;
    int fd_ = -1;
};

}  // namespace engine
