/*
 * Finds UI pictures by name, decodes them and shares each one while somebody holds it. The cache
 * keeps weak references, so a picture lives as long as its holders; WarmUp adds strong references
 * for a while, and EndWarmUp drops them. One mutex guards both containers, because the warm-up
 * threads fill them together.
 */
#include "app/shell/ui_art.h"

#include <algorithm>
#include <atomic>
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

// NAME.svg, else NAME.png, in `folder`; empty when neither is there.
std::string PathOf(const std::string& folder, std::string_view name) {
    // The order decides: when both files exist, the SVG wins.
    for (const char* extension : {".svg", ".png"}) {
        std::string path = folder + "/" + std::string(name) + extension;
        if (Files::Exists(path)) return path;
    }
    return {};
}

}  // namespace

void UiArt::WarmUp(std::span<const std::string_view> names) {
    const std::string folder = Folder();
    std::atomic<size_t> next{0};
    auto decode = [&] {
        // The shared counter hands every index to exactly one thread, so a slow picture holds up
        // its own thread and the others carry on with the rest.
        for (size_t i = next++; i < names.size(); i = next++) {
            const std::string name(names[i]);
            const std::string path = PathOf(folder, name);
            auto texture = path.empty() ? nullptr : engine::Texture::LoadImageFile(path, name);
            if (!texture) continue;  // Load says why when a screen asks for it
            Cache& cache = TheCache();
            // Decoding is done by now; the lock covers just the two insertions, which lets the
            // threads decode in parallel.
            std::lock_guard guard(cache.lock);
            cache.pictures.insert_or_assign(name, texture);
            cache.warm.push_back(std::move(texture));
        }
    };
    std::vector<std::thread> threads;
    // The calling thread works too, so the count starts at 1: three names start two extra threads,
    // ten names start three, and an empty list starts none.
    for (size_t t = 1; t < std::min<size_t>(kWarmUpThreads, names.size()); ++t) threads.emplace_back(decode);
    decode();
    // The threads use this function's locals by reference, so it must not return before they
    // finish.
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
    // Held through the decoding below, so two callers asking for the same picture at once do not
    // both decode it here.
    std::lock_guard guard(theCache.lock);
    auto cached = cache.find(name);
    if (cached != cache.end()) {
        // An entry whose picture has been let go fails to lock; the code then decodes again and
        // overwrites the entry.
        if (auto texture = cached->second.lock()) return texture;
    }
    const std::string folder = Folder();
    const std::string path = PathOf(folder, name);
    if (path.empty()) {
        engine::Logger::Error("UI picture missing: " + folder + "/" + std::string(name));
        return nullptr;
    }
    auto texture = engine::Texture::LoadImageFile(path, std::string(name));
    // A failed decode is not remembered, so the next request tries again.
    if (texture) cache[std::string(name)] = texture;
    return texture;
}
