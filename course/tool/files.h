// Small file helpers of the course build: whole reads, atomic writes, content hashes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace course {

std::optional<std::string> ReadText(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);

// Writes through a temp file and a rename; the folder is created first.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error);
// As above, but leaves an identical file alone (no new timestamp); true when it is in place.
bool WriteFileIfChanged(const std::string& path, std::string_view bytes, std::string* error);

bool MakeFolders(const std::string& path);

// 64-bit FNV-1a: a stable change detector, not a security hash.
uint64_t Hash(std::string_view bytes, uint64_t seed = 14695981039346656037ull);
// The hash of a file's bytes as hex text; "missing" when it cannot be read.
std::string HashFile(const std::string& path);
std::string Hex(uint64_t value);

// "a/b/x.wav" -> "a/b/x.part.wav": a name the tools write to before the rename, keeping the
// extension that sox and ffmpeg read the format from.
std::string PartName(const std::string& path);
// Moves finished temp outputs into place.
bool CommitPart(const std::string& path, std::string* error);

}  // namespace course
