#include "content/zip_archiver.h"

#include <array>
#include <functional>
#include <stop_token>
#include <string_view>

#include "engine/core/logger.h"
#include "engine/core/off_main_thread.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/files.h"
#include "engine/storage/zip_stream_reader.h"

using engine::Files;

namespace {

constexpr size_t kCopyBufferSize = 4096;

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Writes the reader's current entry whole under `target`, or leaves the old file (or none) on
// any failure; the error names the entry.
std::string CopyEntry(engine::ZipStreamReader& reader, const engine::ZipEntry& entry,
                      const std::string& target, std::span<uint8_t> buffer, const std::stop_token& stop) {
    engine::AtomicFile file(target);
    for (;;) {
        if (!file.IsOpen()) return entry.name + ": " + file.Error();
        if (stop.stop_requested()) return entry.name + ": unpacking stopped";
        int64_t read = reader.Read(buffer);
        if (read < 0) return reader.Error();
        if (read == 0) break;
        file.Write(buffer.first(static_cast<size_t>(read)));
    }
    // Archives are fetched again when lost, so no sync to the disk is needed.
    if (!file.Commit(false)) return entry.name + ": " + file.Error();
    return {};
}

}  // namespace

std::string ZipArchiver::UnZip(std::span<const uint8_t> zipStream, const std::string& outputPath,
                               const std::string& password, std::stop_token stop) {
    // Entries stream from their local headers: those before a cut or damage are written, and a
    // name that comes again replaces what the earlier entry wrote.
    engine::ZipStreamReader reader(zipStream);
    if (!password.empty()) reader.SetPassword(password);
    std::array<uint8_t, kCopyBufferSize> buffer{};
    while (auto entry = reader.NextEntry()) {
        std::string_view name = entry->name;
        if (entry->isFolder) name.remove_suffix(1);
        // Names come from the server: none may reach outside the output folder.
        auto target = Files::JoinInside(outputPath, name);
        if (!target) {
            engine::Logger::Error("CoUnZipFromStream >>> skipping entry outside the output folder: " +
                                  entry->name);
            continue;
        }
        std::string error;
        const std::string folder = entry->isFolder ? *target : FolderOf(*target);
        if (!folder.empty() && !Files::MakeFolders(folder, &error)) return entry->name + ": " + error;
        if (entry->isFolder) continue;
        error = CopyEntry(reader, *entry, *target, buffer, stop);
        if (!error.empty()) return error;
    }
    return reader.Error();
}

engine::RoutineOf<engine::Result<>> ZipArchiver::CoUnZipFromStream(std::span<const uint8_t> zipStream,
                                                                   std::string outputPath,
                                                                   std::string password) {
    // Whole archives are large: they unpack on a worker while the frames go on; a routine
    // dropped early stops it between members.
    std::string failure;
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    std::function<void(std::stop_token)> work = [&](std::stop_token stop) {
        failure = UnZip(zipStream, outputPath, password, stop);
    };
    co_await engine::CoRunOffMainThread(std::move(work));
    if (!failure.empty()) engine::Logger::Error("CoUnZipFromStream >>> " + failure);
    co_await engine::NextFrame();
    if (!failure.empty()) co_return engine::Failure{failure};
    co_return engine::Result<>{};
}
