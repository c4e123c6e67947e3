// The asset manager's package loads into the book libraries.
#include <cstdint>
#include <string>

#include "content/tobalo_asset_manager.h"
#include "engine/assets/asset_package.h"
#include "engine/core/logger.h"
#include "shell/ebook_audio_clips.h"
#include "shell/ebook_sprites.h"
#include "shell/ebook_track_audio_clips.h"

namespace {

// Every library kind keeps its package in `assetBundle`; a failed load leaves none there, and a
// load that lands after the library was cleared (its unit left) is unloaded, not kept.
template <class Library>
engine::Routine CoLoadPackageInto(Library* library, std::string path,
                                  engine::ItemDecoding decoding = engine::ItemDecoding::AtLoad) {
    const uint32_t clearsAtStart = library->clearCount;
    auto load = engine::AssetPackage::LoadFromFileAsync(path, decoding);
    co_await engine::Until([&load] { return load->IsDone(); });
    if (library->clearCount != clearsAtStart) {
        if (load->Package()) load->Package()->Unload();
        engine::Logger::Log("Asset package " + path + " landed after its unit was left: unloaded");
        co_return;
    }
    if (!load->Package()) engine::Logger::Error("Cannot load asset package " + path + ": " + load->Error());
    library->assetBundle = load->Package();
}

template <class Library>
void LoadPackageInto(Library* library, const std::string& path) {
    if (library->assetBundle) return;
    library->assetBundle = engine::AssetPackage::LoadFromFile(path);
}

}  // namespace

engine::Routine TobaloAssetManager::CoLoadSpriteAssetBundleFromFileAsync(EbookSprites* sprites,
                                                                         std::string name) {
    return CoLoadPackageInto(sprites, GetStreamingAssetsPath(name));
}

engine::Routine TobaloAssetManager::CoLoadAudioAssetBundleFromFileAsync(EbookAudioClips* clips,
                                                                        std::string name) {
    return CoLoadPackageInto(clips, GetStreamingAssetsPath(name));
}

engine::Routine TobaloAssetManager::CoLoadAudioTrackAssetBundleFromFileAsync(EbookTrackAudioClips* tracks,
                                                                             std::string name) {
    // A book's tracks decoded would take tens of MB: each is decoded when it plays.
    return CoLoadPackageInto(tracks, GetStreamingAssetsPath(name), engine::ItemDecoding::OnUse);
}

void TobaloAssetManager::LoadSpriteAssetBundleFromFile(EbookSprites* sprites, std::string_view name) {
    LoadPackageInto(sprites, GetDownloadAssetsPath(name));
}

void TobaloAssetManager::LoadAudioAssetBundleFromFile(EbookAudioClips* clips, std::string_view name) {
    LoadPackageInto(clips, GetDownloadAssetsPath(name));
}
