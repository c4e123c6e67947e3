/*
 * Holds two process-wide folder paths behind one mutex, each worked out on first request unless it
 * was set, and offers whole-file operations that report failure through the return value and an
 * optional error text. Writes go through AtomicFile, ReadText builds on ReadAll, and List filters
 * a folder with MatchesPattern.
 */
#include "engine/storage/files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <fmt/format.h>

#include "engine/storage/atomic_file.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex foldersMutex;
std::string dataFolder;
std::string resourcesFolder;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string DefaultDataFolder() {
    // Only an absolute XDG path counts; a relative or empty one falls through to HOME, and without
    // HOME the folder lies below the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fmt::format("{}/tobalo", xdg);
    const char* home = std::getenv("HOME");
    return fmt::format("{}/.local/share/tobalo", home && *home ? home : ".");
}

std::string DefaultResourcesFolder() {
    const std::vector<std::string> candidates = Files::DefaultResourcesFolders();
    std::error_code ec;
    for (const std::string& folder : candidates) {
        if (fs::is_directory(fs::path(folder) / "data", ec)) return folder;
    }
    // No candidate holds data/, so the first is returned; front() relies on
    // DefaultResourcesFolders() never giving an empty list.
    return candidates.front();
}

}  // namespace

std::string Files::DataFolder() {
    std::lock_guard lock(foldersMutex);
    // Empty means "not worked out yet", so SetDataFolder("") makes the next call read the
    // environment again.
    if (dataFolder.empty()) dataFolder = DefaultDataFolder();
    return dataFolder;
}

void Files::SetDataFolder(std::string folder) {
    std::lock_guard lock(foldersMutex);
    dataFolder = std::move(folder);
}

std::vector<std::string> Files::DefaultResourcesFolders() {
    // The installed course sits at TOBALO_INSTALLED_RESOURCES from the program's folder; a build
    // tree keeps the course that run.sh builds beside the program.
    std::error_code ec;
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    std::vector<std::string> folders;
    // Normalizing works on the text alone: a program in /usr/bin with "../share/tobalo" gives
    // "/usr/share/tobalo".
    for (const char* candidate : {TOBALO_INSTALLED_RESOURCES, "shipped-course/resources"})
        folders.push_back((exeFolder / candidate).lexically_normal().string());
    return folders;
}

std::string Files::ResourcesFolder() {
    std::lock_guard lock(foldersMutex);
    // This runs with the mutex held, so nothing it calls may call DataFolder() or
    // ResourcesFolder(): one thread cannot lock a std::mutex twice.
    if (resourcesFolder.empty()) resourcesFolder = DefaultResourcesFolder();
    return resourcesFolder;
}

void Files::SetResourcesFolder(std::string folder) {
    std::lock_guard lock(foldersMutex);
    resourcesFolder = std::move(folder);
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::MakeFolders(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The state afterwards decides, because create_directories also returns false when the folder
    // was already there.
    if (fs::is_directory(path)) return true;
    SetError(error,
             fmt::format("cannot create folder {}: {}", path, ec ? ec.message() : "a file is in the way"));
    return false;
}

bool Files::WriteAll(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    AtomicFile file(path);
    // A temp file that could not be created shows up here too: Write then returns false even for
    // empty input, and Error() holds the reason from the constructor.
    if (file.Write(bytes) && file.Commit()) return true;
    SetError(error, file.Error());
    return false;
}

bool Files::WriteAll(const std::string& path, std::string_view text, std::string* error) {
    return WriteAll(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (!in || ec) {
        SetError(error, fmt::format("cannot read {}: {}", path, ec ? ec.message() : std::strerror(errno)));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // If the file shrank after its size was taken, fewer bytes arrive; the call fails rather than
    // return a buffer with a zero-filled tail.
    if (static_cast<uintmax_t>(in.gcount()) != size) {
        SetError(error, fmt::format("cannot read {}: file changed while reading", path));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error) {
    auto bytes = ReadAll(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::Delete(const std::string& path, std::string* error) {
    // ENOENT counts as success, so deleting twice gives true both times.
    if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, fmt::format("cannot delete {}: {}", path, std::strerror(errno)));
    return false;
}

bool Files::DeleteFolder(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (!ec) return true;
    SetError(error, fmt::format("cannot delete folder {}: {}", path, ec.message()));
    return false;
}

std::vector<std::string> Files::List(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> paths;
    std::error_code ec;
    // When the folder cannot be opened, the iterator starts at its end and the list stays empty.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (MatchesPattern(entry.path().filename().string(), pattern)) paths.push_back(entry.path().string());
    }
    // Directory order is unspecified. The sort is by byte, so "level10_x" comes before
    // "level1_u1_sprite" ('0' is below '_').
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy wildcard match with backtracking to the last "*": linear in practice.
    size_t n = 0, p = 0, starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // A star first stands for nothing; starAt remembers its place and resumeAt the first
            // name character it has not taken yet.
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // On a mismatch the last star takes one more character and the pattern restarts behind
            // it. With "*abd" on "abcabd" the first try fails at 'c', then n restarts at 1, 2 and
            // 3, and "abd" matches from 3. Earlier stars need no retry, since the last one can
            // take whatever they would have.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left over match the empty run; any other character left in the pattern means the name
    // was too short.
    return p == pattern.size();
}

std::optional<std::string> Files::JoinInside(const std::string& folder, std::string_view relative) {
    // A NUL would end the path early once it is passed on as a C string, so the name used would
    // differ from the one checked.
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos ||
        relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    for (const auto& step : fs::path(relative)) {
        // Whole steps are compared, so "a..b" passes, while "sub/.." is refused although it would
        // lead back to the folder itself.
        if (step == "..") return std::nullopt;
    }
    return fmt::format("{}/{}", folder, relative);
}

}  // namespace engine
