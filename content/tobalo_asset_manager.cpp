/*
 * Builds the local paths for content as plain strings; nothing here creates a folder. Movie paths
 * extend the save directory, and the existence check asks the disk about such a path after logging
 * it.
 */
#include "content/tobalo_asset_manager.h"

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "engine/storage/files.h"

using engine::Files;
using engine::Logger;

std::string TobaloAssetManager::GetSaveDirectoryPath() const {
    return Files::DataFolder() + "/DownloadAssets";
}

// Must name the same folder as GetSaveDirectoryPath, since archives are unpacked there.
std::string TobaloAssetManager::GetDownloadAssetsPath(std::string_view name) const {
    return fmt::format("{}/DownloadAssets/{}", Files::DataFolder(), name);
}

std::string TobaloAssetManager::GetStreamingAssetsPath(std::string_view name) const {
    return fmt::format("{}/{}/{}", Files::ResourcesFolder(), "android", name);
}

// Kind "story" and name "story_l4_u10" give "DownloadAssets/story/story_l4_u10.mp4" below the data
// folder.
std::string TobaloAssetManager::GetMovieFilePath(std::string_view kind, std::string_view fileName) const {
    return fmt::format("{}/{}/{}.mp4", GetSaveDirectoryPath(), kind, fileName);
}

bool TobaloAssetManager::IsExistMovieFile(std::string_view kind, std::string_view fileName) const {
    std::string loadFilePath = GetMovieFilePath(kind, fileName);
    Logger::Log("IsExistMovieFile >>> loadFilePath : " + loadFilePath);
    return Files::Exists(loadFilePath);
}
