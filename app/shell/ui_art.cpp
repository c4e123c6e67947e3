#include "app/shell/ui_art.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/logger.h"
#include "engine/storage/files.h"

using engine::Files;

std::string UiArt::Folder() {
    std::string installed = Files::ResourcesFolder() + "/ui";
    return Files::IsFolder(installed) ? installed : std::string(TOBALO_SOURCE_DIR) + "/assets/ui";
}

namespace {

constexpr unsigned kWarmUpThreads = 4;

struct Cache {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<engine::Texture>, std::less<>> pictures;
    std::vector<std::shared_ptr<engine::Texture>> warm;  // held from WarmUp to EndWarmUp
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

void UiArt::WarmUp() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        const auto extension = entry.path().extension();
        if (extension == ".svg" || extension == ".png") files.push_back(entry.path());
    }
    std::atomic<size_t> next{0};
    auto decode = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            const std::string name = files[i].stem().string();
            auto texture = engine::Texture::LoadImageFile(files[i].string(), name);
            if (!texture) continue;
            Cache& cache = TheCache();
            std::lock_guard guard(cache.lock);
            cache.pictures.try_emplace(name, texture);  // an .svg and a .png: Load's order decides later
            cache.warm.push_back(std::move(texture));
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::min<size_t>(kWarmUpThreads, files.size()); ++t)
        threads.emplace_back(decode);
    decode();
    for (std::thread& thread : threads) thread.join();
}

void UiArt::EndWarmUp() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    cache.warm.clear();
}

std::shared_ptr<engine::Texture> UiArt::Load(std::string_view name) {
    Cache& theCache = TheCache();
    auto& cache = theCache.pictures;
    std::lock_guard guard(theCache.lock);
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
