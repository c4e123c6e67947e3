/*
 * Decodes a zip archive front to back, with position_ as the single place in the bytes that all
 * steps share. NextEntry reads past what is left of the current entry, which also runs its checks
 * and brings position_ to the next header; ReadHeader then fills current_ and prepares decryption
 * and inflating. Read fetches data through TakeData, and FinishEntry closes the entry. The first
 * failure ends the reader for good. The password has to be set before NextEntry reaches an
 * encrypted entry.
 */
#include "engine/storage/zip_stream_reader.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kDataDescriptor = 0x08074b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kEncryptionHeaderSize = 12;
constexpr uint16_t kEncrypted = 1 << 0;
constexpr uint16_t kHasDataDescriptor = 1 << 3;
constexpr uint16_t kStrongEncryption = 1 << 6;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kZip64Extra = 0x0001;

// Goes from the last byte down, so the host's byte order and alignment do not matter: 50 4b 03 04
// gives 0x04034b50.
uint64_t Little(const uint8_t* at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// zlib inverts the CRC on the way in and out, while the zip cipher needs the bare table step; the
// two XORs cancel the inversions.
uint32_t CrcByte(uint32_t crc, uint8_t byte) {
    return static_cast<uint32_t>(crc32(crc ^ 0xFFFFFFFFu, &byte, 1) ^ 0xFFFFFFFFu);
}

}  // namespace

ZipStreamReader::ZipStreamReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

ZipStreamReader::~ZipStreamReader() {
    if (inflating_) inflateEnd(&inflater_);
}

// Keeps the first reason, as later ones would only follow from it. Setting `done` as well makes
// Read return -1 from then on, and the false lets callers return the result directly.
bool ZipStreamReader::Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    ended_ = true;
    current_.done = true;
    return false;
}

std::optional<ZipEntry> ZipStreamReader::NextEntry() {
    std::array<uint8_t, 4096> rest;
    while (!ended_ && !current_.done) {
        // Skipping means decoding: a deflated entry with a data descriptor does not say where its
        // data ends. Damage in an entry the caller skipped therefore shows up here.
        if (Read(rest) < 0) return std::nullopt;
    }
    if (ended_ || !ReadHeader()) return std::nullopt;
    return current_.entry;
}

bool ZipStreamReader::ReadHeader() {
    // position_ never passes the end of the bytes, so this subtraction cannot wrap around.
    if (bytes_.size() - position_ < 4) {
        Fail(position_ == 0 ? "not a zip archive" : "the archive is cut short after its last whole entry");
        return false;
    }
    const uint8_t* at = bytes_.data() + position_;
    const uint32_t signature = static_cast<uint32_t>(Little(at, 4));
    // An empty archive begins with the end record and so gives no entries and no error.
    if (signature == kCentralHeader || signature == kEndOfDirectory) {
        ended_ = true;  // the entries are over
        return false;
    }
    if (signature != kLocalHeader) {
        Fail(position_ == 0 ? "not a zip archive" : fmt::format("no entry header at byte {}", position_));
        return false;
    }
    if (bytes_.size() - position_ < kLocalHeaderSize) {
        Fail("the archive is cut short in an entry header");
        return false;
    }
    Current entry;
    entry.flags = static_cast<uint16_t>(Little(at + 6, 2));
    entry.method = static_cast<uint16_t>(Little(at + 8, 2));
    const uint16_t modifiedTime = static_cast<uint16_t>(Little(at + 10, 2));
    entry.crc = static_cast<uint32_t>(Little(at + 14, 4));
    uint64_t compressed = Little(at + 18, 4), uncompressed = Little(at + 22, 4);
    const size_t nameLength = Little(at + 26, 2), extraLength = Little(at + 28, 2);
    if (bytes_.size() - position_ - kLocalHeaderSize < nameLength + extraLength) {
        Fail("the archive is cut short in an entry header");
        return false;
    }
    const uint8_t* name = at + kLocalHeaderSize;
    entry.entry.name.assign(reinterpret_cast<const char*>(name), nameLength);
    // Sizes too large for the header are in the zip64 extra field: uncompressed, then compressed.
    for (const uint8_t *extra = name + nameLength, *end = extra + extraLength; end - extra >= 4;) {
        const uint16_t id = static_cast<uint16_t>(Little(extra, 2));
        // The size is cut to what is left, so a field that claims too much cannot move `extra`
        // past `end`.
        const size_t size = std::min<size_t>(Little(extra + 2, 2), static_cast<size_t>(end - extra - 4));
        if (id == kZip64Extra) {
            entry.zip64 = true;
            // `offset` counts from the field's id. With both sizes present the uncompressed one is
            // at 4 and the compressed one at 12; if only the compressed one overflowed, it is at
            // 4, because `offset` has not moved.
            size_t offset = 4;
            if (uncompressed == 0xFFFFFFFFu && size + 4 >= offset + 8) {
                uncompressed = Little(extra + offset, 8);
                offset += 8;
            }
            if (compressed == 0xFFFFFFFFu && size + 4 >= offset + 8) compressed = Little(extra + offset, 8);
        }
        extra += 4 + size;
    }
    entry.entry.isFolder = !entry.entry.name.empty() && entry.entry.name.back() == '/';
    entry.entry.encrypted = entry.flags & kEncrypted;
    entry.entry.size = uncompressed;
    // With a data descriptor the header's sizes may be zero or leave out the encryption header;
    // a stored entry's data is as long as the file it holds, a deflated one ends by itself.
    entry.hasDescriptor = entry.flags & kHasDataDescriptor;
    entry.sizesKnown = !entry.hasDescriptor || entry.method == kStored;
    // A stored file of 100 bytes takes 112 when encrypted.
    if (entry.hasDescriptor && entry.method == kStored)
        compressed = uncompressed + (entry.entry.encrypted ? kEncryptionHeaderSize : 0);
    entry.done = false;
    position_ += kLocalHeaderSize + nameLength + extraLength;
    current_ = std::move(entry);

    const std::string& entryName = current_.entry.name;
    if (current_.method != kStored && current_.method != kDeflated) {
        Fail(fmt::format("{}: compression method {} is not supported", entryName, current_.method));
        return false;
    }
    if (current_.sizesKnown) {
        // Comparing with the bytes left, not adding first, keeps a huge declared size from
        // overflowing; dataEnd then lies within the archive.
        if (compressed > bytes_.size() - position_) {
            Fail(fmt::format("{}: the archive is cut short in this entry", entryName));
            return false;
        }
        current_.dataEnd = position_ + compressed;
    }
    encrypted_ = current_.entry.encrypted;
    if (encrypted_ && !StartDecryption(modifiedTime)) return false;
    if (current_.method == kDeflated) {
        if (inflating_) inflateEnd(&inflater_);
        inflater_ = {};
        // Negative window bits select raw deflate, since zip data has no zlib header or trailer.
        inflating_ = inflateInit2(&inflater_, -MAX_WBITS) == Z_OK;
        if (!inflating_) {
            Fail(fmt::format("{}: cannot start inflating", entryName));
            return false;
        }
    }
    return true;
}

bool ZipStreamReader::StartDecryption(uint16_t modifiedTime) {
    const std::string& name = current_.entry.name;
    if (current_.flags & kStrongEncryption || current_.method == 99)
        return Fail(fmt::format("{}: only traditional zip encryption is supported", name));
    if (password_.empty())
        return Fail(fmt::format("{}: the entry is encrypted and no password was given", name));
    const size_t left = current_.sizesKnown ? current_.dataEnd - position_ : bytes_.size() - position_;
    if (left < kEncryptionHeaderSize)
        return Fail(fmt::format("{}: the archive is cut short in this entry", name));
    // The keys start from the format's fixed values and are stirred by each password byte, with
    // the same three steps DecryptInto applies to each plain byte.
    keys_ = {0x12345678u, 0x23456789u, 0x34567890u};
    for (char c : password_) {
        const uint8_t byte = static_cast<uint8_t>(c);
        keys_[0] = CrcByte(keys_[0], byte);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
        keys_[2] = CrcByte(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }
    uint8_t header[kEncryptionHeaderSize];
    // All twelve bytes must be decrypted although only the last is compared: they bring the keys
    // to the state the data needs.
    DecryptInto(bytes_.subspan(position_, kEncryptionHeaderSize), header);
    position_ += kEncryptionHeaderSize;
    // The header's last byte repeats the CRC's top byte (or the time's, when the CRC comes later).
    const uint8_t check = current_.hasDescriptor ? static_cast<uint8_t>(modifiedTime >> 8)
                                                 : static_cast<uint8_t>(current_.crc >> 24);
    // One byte also matches by chance for about one wrong password in 256; that case is left to
    // the inflate, size and CRC checks.
    if (header[kEncryptionHeaderSize - 1] != check) return Fail(fmt::format("{}: wrong password", name));
    // When the data's end is unknown, the previous window may reach into this entry, decrypted
    // with the previous entry's keys. Those bytes must not be used.
    window_ = {};
    return true;
}

void ZipStreamReader::DecryptInto(std::span<const uint8_t> cipher, uint8_t* plain) {
    for (size_t i = 0; i < cipher.size(); ++i) {
        const uint32_t temp = (keys_[2] & 0xFFFF) | 2;
        const uint8_t byte = cipher[i] ^ static_cast<uint8_t>((temp * (temp ^ 1)) >> 8);
        // The keys advance with the plain byte, so it has to be worked out first, and bytes have
        // to be decrypted in order and once each.
        keys_[0] = CrcByte(keys_[0], byte);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
        keys_[2] = CrcByte(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
        plain[i] = byte;
    }
}

// Leaves position_ alone: the caller moves it by what it really used, and asking again from the
// same place gives the same bytes.
std::span<const uint8_t> ZipStreamReader::TakeData(size_t most) {
    const size_t end = current_.sizesKnown ? current_.dataEnd : bytes_.size();
    const size_t count = std::min(most, end - position_);
    if (!encrypted_) return bytes_.subspan(position_, count);
    // Decryption runs forward only: bytes decrypted but not yet used wait in the window.
    if (position_ < window_.start || position_ >= window_.start + window_.length) {
        window_.start = position_;
        window_.length = std::min(decrypted_.size(), end - position_);
        DecryptInto(bytes_.subspan(position_, window_.length), decrypted_.data());
    }
    // With a window of 4096 bytes from 1000 and position_ at 5000, the offset is 4000 and the last
    // 96 bytes are handed out without decrypting them again.
    const size_t offset = position_ - window_.start;
    return std::span<const uint8_t>(decrypted_).subspan(offset, std::min(count, window_.length - offset));
}

int64_t ZipStreamReader::Read(std::span<uint8_t> buffer) {
    if (current_.done) return ended_ && !error_.empty() ? -1 : 0;
    if (buffer.empty()) return 0;
    const int64_t read = current_.method == kStored ? ReadStored(buffer) : ReadDeflated(buffer);
    if (read > 0) {
        // Counted after the piece is produced, so FinishEntry, which runs inside the call that
        // finds the end, sees totals from earlier calls only.
        current_.runningCrc =
            static_cast<uint32_t>(crc32(current_.runningCrc, buffer.data(), static_cast<uInt>(read)));
        current_.produced += static_cast<uint64_t>(read);
    }
    return read;
}

int64_t ZipStreamReader::ReadStored(std::span<uint8_t> buffer) {
    const std::span<const uint8_t> data = TakeData(buffer.size());
    // A stored entry always has a known end, so no data means dataEnd was reached.
    if (data.empty()) return FinishEntry() ? 0 : -1;
    std::copy(data.begin(), data.end(), buffer.begin());
    position_ += data.size();
    return static_cast<int64_t>(data.size());
}

int64_t ZipStreamReader::ReadDeflated(std::span<uint8_t> buffer) {
    // The stream ended with the last call's bytes: now the entry is checked.
    if (!inflating_) return FinishEntry() ? 0 : -1;
    inflater_.next_out = buffer.data();
    inflater_.avail_out = static_cast<uInt>(buffer.size());
    // Goes on until at least one byte is out, because returning 0 would tell the caller that the
    // entry is over.
    while (inflater_.avail_out == buffer.size()) {
        // The limit keeps the length within zlib's uInt; an encrypted entry gets at most one
        // window.
        const std::span<const uint8_t> data = TakeData(size_t{1} << 20);
        inflater_.next_in = const_cast<Bytef*>(data.data());
        inflater_.avail_in = static_cast<uInt>(data.size());
        const int status = inflate(&inflater_, Z_NO_FLUSH);
        // Moves only past what inflate consumed: with 200 of 1000 bytes unused it moves 800, and
        // the rest may already be the data descriptor or the next header.
        position_ += data.size() - inflater_.avail_in;
        if (status == Z_STREAM_END) {
            inflateEnd(&inflater_);
            inflating_ = false;
            // Read adds these bytes to the size and CRC only after this returns, so checking now
            // would miss them.
            const int64_t produced = static_cast<int64_t>(buffer.size() - inflater_.avail_out);
            // Its last bytes go out first; the next call checks the entry.
            if (produced > 0) return produced;
            return FinishEntry() ? 0 : -1;
        }
        if (status == Z_BUF_ERROR && data.empty()) {
            Fail(fmt::format("{}: the archive is cut short in this entry", current_.entry.name));
            return -1;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            Fail(fmt::format("{}: damaged data ({})", current_.entry.name,
                             inflater_.msg ? inflater_.msg : "inflate failed"));
            return -1;
        }
    }
    return static_cast<int64_t>(buffer.size() - inflater_.avail_out);
}

bool ZipStreamReader::FinishEntry() {
    const std::string& name = current_.entry.name;
    uint64_t size = current_.entry.size;
    // The deflate stream can end early; position_ would then not be at the next header.
    if (current_.sizesKnown && position_ != current_.dataEnd)
        return Fail(fmt::format("{}: damaged data (it ends before its size)", name));
    if (current_.hasDescriptor) {
        const size_t sizeBytes = current_.zip64 ? 8 : 4;
        size_t left = bytes_.size() - position_;
        // The descriptor's signature is optional, so it is skipped only when present.
        if (left >= 4 && Little(bytes_.data() + position_, 4) == kDataDescriptor) position_ += 4, left -= 4;
        if (left < 4 + 2 * sizeBytes)
            return Fail(fmt::format("{}: the archive is cut short in this entry", name));
        current_.crc = static_cast<uint32_t>(Little(bytes_.data() + position_, 4));
        // The order is CRC, compressed size, uncompressed size: with 4-byte sizes the last is at
        // 8, with 8-byte sizes at 12.
        size = Little(bytes_.data() + position_ + 4 + sizeBytes, static_cast<int>(sizeBytes));
        position_ += 4 + 2 * sizeBytes;
    }
    if (current_.produced != size)
        return Fail(fmt::format("{}: damaged data ({} bytes instead of {})", name, current_.produced, size));
    if (current_.runningCrc != current_.crc)
        return Fail(fmt::format("{}: damaged data (CRC mismatch)", name));
    current_.done = true;
    return true;
}

}  // namespace engine
