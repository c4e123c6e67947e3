#include "app/shell/ui_art.h"

#include <map>
#include <mutex>

#include "engine/core/logger.h"
#include "engine/storage/files.h"

using engine::Files;

std::string UiArt::Folder() {
    std::string installed = Files::ResourcesFolder() + "/ui";
    return Files::IsFolder(installed) ? installed : std::string(TOBALO_SOURCE_DIR) + "/assets/ui";
}

std::shared_ptr<engine::Texture> UiArt::Load(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::weak_ptr<engine::Texture>, std::less<>> cache;
    std::lock_guard guard(lock);
    auto cached = cache.find(name);
    if (cached != cache.end()) {
        if (auto texture = cached->second.lock()) return texture;
    }
    const std::string folder = Folder();
    for (const char* extension : {".svg", ".png"}) {
        std::string path = folder + "/" + std::string(name) + extension;
        if (!Files::Exists(path)) continue;
        auto texture = engine::Texture::LoadImageFile(path, std::string(name));
        if (texture) cache[std::string(name)] = texture;
        return texture;
    }
    engine::Logger::Error("UI picture missing: " + folder + "/" + std::string(name));
    return nullptr;
}
