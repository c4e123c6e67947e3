// Our asset package: a zip of PNG or SVG pictures and WAV or OGG clips. An item's name is its
// file name without extension. Decoded items are cached in the package; everything handed out
// is a shared_ptr, so it stays usable after the package is unloaded.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/render/texture.h"
#include "engine/storage/zip_reader.h"

namespace engine {

enum class AssetKind { Picture, Clip };
// When a package's items are decoded: all on the loading thread, or each when it is asked for.
enum class ItemDecoding { AtLoad, OnUse };

class AssetPackageLoad;

class AssetPackage {
public:
    // Reads and indexes the package now (items decode on first use). Nothing, with the reason
    // logged and in `error`, when the file is missing or not a package.
    static std::shared_ptr<AssetPackage> LoadFromFile(const std::string& path, std::string* error = nullptr);
    // Reads the package (and, AtLoad, decodes every item) on the loading thread; the result is
    // delivered on the frame loop (MainThread::Drain).
    static std::shared_ptr<AssetPackageLoad> LoadFromFileAsync(const std::string& path,
                                                               ItemDecoding decoding = ItemDecoding::AtLoad);
    // Drops the cached items of every loaded package that no one else holds any more; they are
    // decoded again if asked for.
    static void ReleaseUnused();

    ~AssetPackage();
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    const std::string& Path() const { return path_; }
    bool IsLoaded() const;
    // Item names of a kind, in archive order.
    std::vector<std::string> Names(AssetKind kind) const;

    std::vector<std::shared_ptr<Texture>> LoadAllPictures();
    std::vector<std::shared_ptr<SoundClip>> LoadAllClips();
    // Nothing when no item of that kind has the name or it cannot be decoded (logged).
    std::shared_ptr<Texture> LoadPicture(std::string_view name);
    std::shared_ptr<SoundClip> LoadClip(std::string_view name);
    // Decodes the clip for the caller alone: the package keeps no decoded copy, so long clips
    // (a book's tracks) are held only while someone plays them. Safe on any thread; the package
    // is not locked while the clip decodes.
    std::shared_ptr<SoundClip> DecodeClip(std::string_view name);

    // Forgets the archive and the cache; items already handed out stay usable, later loads
    // find nothing.
    void Unload();

private:
    struct Item {
        std::string name;
        AssetKind kind;
        size_t entry;  // index in the archive
        std::shared_ptr<Texture> picture;
        std::shared_ptr<SoundClip> clip;
        bool broken = false;  // decoding failed once: not tried (and logged) again
    };

    AssetPackage(std::string path, std::vector<uint8_t> bytes, std::unique_ptr<ZipReader> reader);
    // Reads and indexes the package without making it known to ReleaseUnused.
    static std::shared_ptr<AssetPackage> Read(const std::string& path, std::string* error);
    static void Register(const std::shared_ptr<AssetPackage>& package);
    // Decodes the item into the cache unless it is there; the lock is held.
    void Decode(Item& item);
    Item* Find(AssetKind kind, std::string_view name);
    void DecodeAll();
    void DropUnreferenced();

    std::string path_;
    mutable std::mutex mutex_;
    std::vector<uint8_t> bytes_;
    std::unique_ptr<ZipReader> reader_;
    std::vector<Item> items_;
};

// An asynchronous package load; changes only on the main thread.
class AssetPackageLoad {
public:
    bool IsDone() const { return done_; }
    // The package once done; nothing if it failed to load.
    const std::shared_ptr<AssetPackage>& Package() const { return package_; }
    const std::string& Error() const { return error_; }

private:
    friend class AssetPackage;
    std::shared_ptr<AssetPackage> package_;
    std::string error_;
    bool done_ = false;
};

}  // namespace engine
