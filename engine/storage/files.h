// The file system as the app sees it: its persistent data folder, the built-in resources folder,
// and whole-file operations that never leave a partial file behind.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The app's private persistent folder: --data-dir, else $XDG_DATA_HOME/tobalo, else
    // ~/.local/share/tobalo. Not created here; writers create what they need.
    static std::string DataFolder();
    static void SetDataFolder(std::string folder);
    // Built-in resources (records under data/, packages under android/): --resources, else the
    // first of DefaultResourcesFolders() that holds data/, else the first of them.
    static std::string ResourcesFolder();
    // "../share/tobalo" (the install) and "shipped-course/resources" (a build tree), from the
    // executable's folder.
    static std::vector<std::string> DefaultResourcesFolders();
    static void SetResourcesFolder(std::string folder);

    static bool Exists(const std::string& path);
    static bool IsFolder(const std::string& path);
    // Creates the folder and every missing parent; true when it exists afterwards.
    static bool MakeFolders(const std::string& path, std::string* error = nullptr);
    // Replaces the file with exactly these bytes: temp file, fsync, rename. On failure the old
    // file (if any) is untouched and no temp file is left.
    static bool WriteAll(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);
    static bool WriteAll(const std::string& path, std::string_view text, std::string* error = nullptr);
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string* error = nullptr);
    static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);
    // Deletes one file; a missing file is not an error.
    static bool Delete(const std::string& path, std::string* error = nullptr);
    // Deletes a folder with everything in it; a missing folder is not an error.
    static bool DeleteFolder(const std::string& path, std::string* error = nullptr);
    // Full paths of the regular files directly in `folder` whose whole name matches `pattern`
    // ("*" stands for any run of characters), sorted by name.
    static std::vector<std::string> List(const std::string& folder, std::string_view pattern);
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
    // `folder` + "/" + `relative` when `relative` stays inside the folder: no absolute name, no
    // ".." step, no empty name. Used for every name that comes from outside (archive entries).
    static std::optional<std::string> JoinInside(const std::string& folder, std::string_view relative);
};

}  // namespace engine
