/*
 * Opens a zip archive from memory through libzip and lists its entries once, so later calls work
 * by index into that list. OpenEntry wraps a libzip file handle for reading in pieces, and
 * ReadEntry drives such a reader to the end. Entry readers draw on the archive's handle, so they
 * can read only while their ZipReader exists.
 */
#include "engine/storage/zip_reader.h"

#include <zip.h>

#include <algorithm>
#include <new>

#include <fmt/format.h>

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

ZipEntryReader::~ZipEntryReader() {
    zip_fclose(file_);
}

int64_t ZipEntryReader::Read(std::span<uint8_t> buffer) {
    zip_int64_t n = zip_fread(file_, buffer.data(), buffer.size());
    if (n < 0) error_ = fmt::format("zip read error: {}", zip_file_strerror(file_));
    return n;
}

std::unique_ptr<ZipReader> ZipReader::Open(std::span<const uint8_t> bytes, std::string* error) {
    // libzip takes no bytes for a new, empty archive; as input they are no archive at all.
    if (bytes.empty()) {
        SetError(error, "zip open error: no data");
        return nullptr;
    }
    zip_error_t sourceError;
    zip_error_init(&sourceError);
    // The 0 tells libzip not to free the buffer; it is not copied either, which is why the bytes
    // must outlive the reader.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &sourceError);
    if (!source) {
        SetError(error, fmt::format("zip open error: {}", zip_error_strerror(&sourceError)));
        zip_error_fini(&sourceError);
        return nullptr;
    }
    zip_error_fini(&sourceError);
    int code = 0;
    zip_error_t openError;
    zip_error_init(&openError);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &openError);
    if (!archive) {
        SetError(error, fmt::format("zip open error: {}", zip_error_strerror(&openError)));
        zip_error_fini(&openError);
        // Only a successful open takes over the source; after a failure it is still ours to free.
        zip_source_free(source);
        return nullptr;
    }
    zip_error_fini(&openError);
    // From here the reader owns the archive, so the early return in the loop below closes it too.
    std::unique_ptr<ZipReader> reader(new ZipReader(archive));
    zip_int64_t count = zip_get_num_entries(archive, 0);
    reader->entries_.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            code = zip_error_code_zip(zip_get_error(archive));
            SetError(error, fmt::format("zip entry {} unreadable: {}", i, ErrorText(code)));
            return nullptr;
        }
        ZipEntry& entry = reader->entries_.emplace_back();
        entry.name = stat.name ? stat.name : "";
        entry.isFolder = !entry.name.empty() && entry.name.back() == '/';
        // The method field means something only when its bit in `valid` is set.
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        entry.size = stat.size;
    }
    return reader;
}

ZipReader::~ZipReader() {
    zip_discard(archive_);
}

void ZipReader::SetPassword(const std::string& password) {
    // A null password clears the default one.
    zip_set_default_password(archive_, password.empty() ? nullptr : password.c_str());
}

std::unique_ptr<ZipEntryReader> ZipReader::OpenEntry(size_t index, std::string* error) {
    if (index >= entries_.size()) {
        SetError(error, fmt::format("zip has no entry {}", index));
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) {
        SetError(error, fmt::format("zip entry {} cannot be opened: {}", entries_[index].name,
                                    zip_strerror(archive_)));
        return nullptr;
    }
    return std::unique_ptr<ZipEntryReader>(new ZipEntryReader(file));
}

bool ZipReader::ReadEntry(size_t index, std::vector<uint8_t>& out, std::string* error) {
    auto entry = OpenEntry(index, error);
    if (!entry) return false;
    // The declared size comes from the archive, so it only sizes the first allocation; what is
    // really there decides the end.
    size_t filled = 0;
    try {
        out.resize(entries_[index].size);
    } catch (const std::bad_alloc&) {
        SetError(error,
                 fmt::format("zip entry {} too large: {} bytes", entries_[index].name, entries_[index].size));
        return false;
    }
    for (;;) {
        // The buffer must have room before each read, since reading into nothing would return 0
        // and look like the end. A 10-byte entry fills its 10 bytes, grows the buffer to 4096,
        // reads 0 and is cut back to 10.
        if (filled == out.size()) out.resize(std::max<size_t>(4096, out.size() * 2));
        int64_t n = entry->Read(std::span(out).subspan(filled));
        if (n < 0) {
            SetError(error, entry->Error());
            out.clear();
            return false;
        }
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    out.resize(filled);
    return true;
}

}  // namespace engine
