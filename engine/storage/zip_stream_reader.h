// Reads a zip archive held in memory as a stream would bring it: entry after entry from their
// local headers, in archive order, without the central directory. So the entries before a cut
// are read even when the archive is truncated, and a name that appears twice comes twice.
// Stored and deflated entries; traditional PKWARE encryption with a password. Each entry's size
// and CRC are checked when its data ends.
#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/storage/zip_reader.h"

namespace engine {

class ZipStreamReader {
public:
    // The bytes must outlive the reader.
    explicit ZipStreamReader(std::span<const uint8_t> bytes);
    ~ZipStreamReader();
    ZipStreamReader(const ZipStreamReader&) = delete;
    ZipStreamReader& operator=(const ZipStreamReader&) = delete;

    // For encrypted entries; empty means none.
    void SetPassword(std::string password) { password_ = std::move(password); }

    // The next entry, ready to be read (what was left of the previous one is read past). Nothing
    // after the last entry, or when a header cannot be read: then Error() says why.
    std::optional<ZipEntry> NextEntry();
    // The current entry's uncompressed bytes into `buffer`: how many; 0 at its end, once its size
    // and CRC have been checked; -1 on a damaged, cut or undecryptable entry (see Error()).
    int64_t Read(std::span<uint8_t> buffer);
    const std::string& Error() const { return error_; }

private:
    struct Current {
        ZipEntry entry;
        uint16_t flags = 0;
        uint16_t method = 0;
        uint32_t crc = 0;            // expected, from the header or the data descriptor
        bool hasDescriptor = false;  // the CRC and sizes follow the data
        bool sizesKnown = true;      // where the data ends is known before reading it
        bool zip64 = false;          // the descriptor's sizes are 8 bytes
        uint64_t dataEnd = 0;        // where the data ends, when its size is known
        uint64_t produced = 0;       // uncompressed bytes handed out
        uint32_t runningCrc = 0;
        bool done = true;
    };

    // Notes why reading ends here; false.
    bool Fail(std::string why);
    bool ReadHeader();
    bool StartDecryption(uint16_t modifiedTime);
    // The next piece of the entry's data (decrypted), at most `most` bytes; empty at its end.
    std::span<const uint8_t> TakeData(size_t most);
    int64_t ReadStored(std::span<uint8_t> buffer);
    int64_t ReadDeflated(std::span<uint8_t> buffer);
    // After the last byte: the data descriptor, then the size and CRC checks.
    bool FinishEntry();
    void DecryptInto(std::span<const uint8_t> cipher, uint8_t* plain);

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    std::string password_;
    std::string error_;
    Current current_;
    bool ended_ = false;
    bool inflating_ = false;
    z_stream inflater_{};
    std::array<uint32_t, 3> keys_{};
    bool encrypted_ = false;
    // Decrypted bytes from `start` on, not all used yet.
    struct Window {
        size_t start = 0, length = 0;
    } window_;
    std::array<uint8_t, 4096> decrypted_{};
};

}  // namespace engine
