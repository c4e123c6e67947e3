/*
 * Packs files from disk into a zip with WriteZip, while ZipKey turns the same member list into a
 * text that changes when a name, the order or a file's hash changes.
 */
#include "course/tool/packages.h"

#include "course/tool/files.h"
#include "engine/storage/zip_writer.h"

namespace course {

bool WriteZip(const std::string& out, const std::vector<ZipMember>& members, std::string* error) {
    engine::ZipWriter zip(out);
    for (const auto& m : members) {
        auto bytes = ReadBytes(m.path);
        if (!bytes) {
            *error = m.path + ": cannot read";
            return false;
        }
        if (!zip.AddFile(m.name, *bytes, engine::ZipWriter::Compression::Store)) break;
    }
    // Close is tried only when no add has left an error, and its own failure is reported the same
    // way.
    if (zip.Error().empty() && zip.Close()) return true;
    *error = out + ": " + zip.Error();
    return false;
}

std::string ZipKey(const std::vector<ZipMember>& members) {
    std::string key = "zip1";
    for (const auto& m : members) key += "|" + m.name + "=" + HashFile(m.path);
    return key;
}

}  // namespace course
