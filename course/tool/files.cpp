/*
 * Reads files whole, writes them through an atomic commit, and turns contents into hash text. The
 * two public readers share ReadWhole, and WriteFileIfChanged reads the old file before it hands
 * over to WriteFileAtomic. Output made elsewhere goes another way: it is first written to
 * PartName(path), then CommitPart(path) renames it to the final name.
 */
#include "course/tool/files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/storage/atomic_file.h"

namespace course {
namespace fs = std::filesystem;

namespace {

// The whole file in one read (the build hashes every input of every job on each run).
template <class Bytes>
std::optional<Bytes> ReadWhole(const std::string& path) {
    // Opening at the end lets tellg give the size, so the buffer is allocated once.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    Bytes bytes(static_cast<size_t>(size), 0);
    in.seekg(0);
    // An empty file reads zero bytes and gives an empty value, not nullopt; a file that shrank
    // after its size was taken fails here.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> ReadText(const std::string& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    MakeFolders(fs::path(path).parent_path().string());
    engine::AtomicFile file(path);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (file.IsOpen() && file.Write({data, bytes.size()}) && file.Commit(false)) return true;
    if (error) *error = path + ": " + file.Error();
    return false;
}

bool WriteFileIfChanged(const std::string& path, std::string_view bytes, std::string* error) {
    // An old file that cannot be read counts as changed and is written anew.
    if (auto old = ReadText(path); old && *old == bytes) return true;
    return WriteFileAtomic(path, bytes, error);
}

// Passing an earlier result as seed continues it: Hash(b, Hash(a)) equals the hash of a followed
// by b.
uint64_t Hash(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string HashFile(const std::string& path) {
    auto text = ReadText(path);
    return text ? Hex(Hash(*text)) : "missing";
}

std::string PartName(const std::string& path) {
    fs::path p(path);
    return (p.parent_path() / (p.stem().string() + ".part" + p.extension().string())).string();
}

// Takes the final path, not the part name.
bool CommitPart(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::rename(PartName(path), path, ec);
    if (ec && error) *error = path + ": " + ec.message();
    return !ec;
}

}  // namespace course
