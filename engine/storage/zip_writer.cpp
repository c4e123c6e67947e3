/*
 * Collects entries in a libzip archive handle and writes them all out in Close(). The handle is
 * the state that matters: it is null after a failed open and after any Close(), and from then on
 * adding and closing just return false. Failures leave their text in error_, which mostly comes
 * from the handle, so it has to be read before the handle is discarded.
 */
#include "engine/storage/zip_writer.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace engine {

ZipWriter::ZipWriter(const std::string& path) : path_(path) {
    int code = 0;
    // With ZIP_TRUNCATE an existing archive counts as empty, so its old entries are not carried
    // over.
    archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        error_ = fmt::format("cannot create {}: {}", path, zip_error_strerror(&error));
        zip_error_fini(&error);
    }
}

ZipWriter::~ZipWriter() {
    if (archive_) zip_discard(archive_);
}

bool ZipWriter::Fail(std::string what) {
    error_ = fmt::format("{} in {}: {}", what, path_, zip_strerror(archive_));
    return false;
}

bool ZipWriter::AddFile(std::string_view name, std::span<const uint8_t> bytes, Compression compression) {
    if (!archive_) return false;
    // libzip reads the data at Close(); it owns (and frees) this copy. An empty file has none.
    void* copy = nullptr;
    if (!bytes.empty()) {
        copy = std::malloc(bytes.size());
        if (!copy) return Fail(fmt::format("out of memory for {}", name));
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    // The last argument makes the source the owner of the copy, so from here on freeing the source
    // frees the copy too.
    zip_source_t* source = zip_source_buffer(archive_, copy, bytes.size(), copy ? 1 : 0);
    if (!source) {
        std::free(copy);
        return Fail(fmt::format("cannot add {}", name));
    }
    std::string entryName(name);
    zip_int64_t index =
        zip_file_add(archive_, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip takes over the source only when the add succeeds; after a failure it still
        // belongs to the caller.
        zip_source_free(source);
        return Fail(fmt::format("cannot add {}", name));
    }
    zip_int32_t method = compression == Compression::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), method, 0) != 0)
        return Fail(fmt::format("cannot set compression of {}", name));
    return true;
}

bool ZipWriter::AddFolder(std::string_view name) {
    if (!archive_) return false;
    std::string folderName(name);
    // "sub" becomes "sub/" and "sub/" stays as it is.
    if (folderName.empty() || folderName.back() != '/') folderName += '/';
    if (zip_dir_add(archive_, folderName.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        return Fail(fmt::format("cannot add folder {}", name));
    return true;
}

bool ZipWriter::Close() {
    if (!archive_) return false;
    if (zip_close(archive_) != 0) {
        // A failed zip_close leaves the handle alive, so its error text can still be read, and it
        // must then be discarded here.
        Fail("cannot write");
        zip_discard(archive_);
        archive_ = nullptr;
        return false;
    }
    archive_ = nullptr;
    return true;
}

}  // namespace engine
