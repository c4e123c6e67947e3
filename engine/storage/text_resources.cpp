/*
 * Maps a resource address to a JSON file and reads it; the address is checked before any file is
 * touched.
 */
#include "engine/storage/text_resources.h"

#include "engine/core/logger.h"
#include "engine/storage/files.h"

namespace engine {

std::optional<std::string> TextResources::PathOf(std::string_view address) {
    auto path = Files::JoinInside(Files::ResourcesFolder(), address);
    if (!path) return std::nullopt;
    // The extension is added after the check, so "data/a" becomes "data/a.json" below the
    // resources folder.
    return *path + ".json";
}

std::optional<std::string> TextResources::Load(std::string_view address) {
    auto path = PathOf(address);
    if (!path) {
        Logger::Error("text resource address leaves the resources folder: " + std::string(address));
        return std::nullopt;
    }
    std::string error;
    auto text = Files::ReadText(*path, &error);
    if (!text) Logger::Log("text resource missing: " + error);
    return text;
}

}  // namespace engine
