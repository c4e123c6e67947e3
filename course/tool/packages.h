// Zip files of the course: asset packages (a unit's pictures or sounds, a book's tracks, the
// built-in sounds; item name = file name without extension) and the server's archives.
#pragma once

#include <string>
#include <vector>

namespace course {

struct ZipMember {
    std::string name;  // inside the zip
    std::string path;  // on disk
};

// Stored, not deflated: PNG, OGG and MP4 are compressed already.
bool WriteZip(const std::string& out, const std::vector<ZipMember>& members, std::string* error);

// What the zip depends on: member names and content hashes.
std::string ZipKey(const std::vector<ZipMember>& members);

}  // namespace course
