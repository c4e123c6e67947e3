// Writes a zip archive (our own packages and archives). The file appears only when Close()
// succeeds: libzip writes a temp file and renames it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct zip;

namespace engine {

class ZipWriter {
public:
    enum class Compression { Deflate, Store };

    explicit ZipWriter(const std::string& path);
    ~ZipWriter();  // without Close() nothing is written
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool IsOpen() const { return archive_ != nullptr; }
    const std::string& Error() const { return error_; }
    // Entries keep the order they are added in.
    bool AddFile(std::string_view name, std::span<const uint8_t> bytes,
                 Compression compression = Compression::Deflate);
    bool AddFolder(std::string_view name);
    bool Close();

private:
    bool Fail(std::string what);

    zip* archive_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace engine
