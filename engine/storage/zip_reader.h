// Reads a zip archive held in memory (libzip over a buffer). The bytes must outlive the reader.
// A damaged archive fails to open or fails the read of the damaged entry with an error text.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct zip;
struct zip_file;

namespace engine {

struct ZipEntry {
    std::string name;  // relative, folders separated by "/"; a folder entry ends with "/"
    bool isFolder = false;
    bool encrypted = false;
    uint64_t size = 0;  // uncompressed
};

// One entry's uncompressed data, read in pieces through the caller's buffer.
class ZipEntryReader {
public:
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // Bytes read into `buffer`; 0 at the end; -1 on a read error (see Error()).
    int64_t Read(std::span<uint8_t> buffer);
    const std::string& Error() const { return error_; }

private:
    friend class ZipReader;
    explicit ZipEntryReader(zip_file* file) : file_(file) {}

    zip_file* file_;
    std::string error_;
};

class ZipReader {
public:
    // Nothing (and the reason in `error`) when the bytes are not a readable archive.
    static std::unique_ptr<ZipReader> Open(std::span<const uint8_t> bytes, std::string* error = nullptr);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Used for encrypted entries; an empty password means none.
    void SetPassword(const std::string& password);
    // In archive order.
    const std::vector<ZipEntry>& Entries() const { return entries_; }
    std::unique_ptr<ZipEntryReader> OpenEntry(size_t index, std::string* error = nullptr);
    // The whole uncompressed entry into `out` (replacing its contents).
    bool ReadEntry(size_t index, std::vector<uint8_t>& out, std::string* error = nullptr);

private:
    explicit ZipReader(zip* archive) : archive_(archive) {}

    zip* archive_;
    std::vector<ZipEntry> entries_;
};

}  // namespace engine
