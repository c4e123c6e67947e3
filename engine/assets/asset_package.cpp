/*
 * Reads a zip of pictures and sounds into memory, lists its usable entries by name and kind, and
 * decodes them on request or all at once during an asynchronous load. Decoded items are cached in
 * the package and shared with whoever asks; ReleaseUnused drops the cached ones that nobody else
 * holds, and the next request decodes them again. Each package guards its items, reader and bytes
 * with its own mutex_, while registryMutex guards only the list of packages.
 */
#include "engine/assets/asset_package.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "engine/assets/load_queue.h"
#include "engine/core/logger.h"
#include "engine/core/main_thread.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

std::mutex registryMutex;
// Weak pointers, so being listed does not keep a package alive; entries of packages that are gone
// are cleared out in ReleaseUnused.
std::vector<std::weak_ptr<AssetPackage>> registry;  // every package made, for ReleaseUnused

std::optional<AssetKind> KindOf(std::string_view extension) {
    std::string lower(extension);
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == ".png" || lower == ".svg") return AssetKind::Picture;
    if (lower == ".wav" || lower == ".ogg") return AssetKind::Clip;
    return std::nullopt;
}

// Returns a null package so that callers can log, fill in the error and leave in one statement;
// error may be null.
std::shared_ptr<AssetPackage> Fail(const std::string& path, const std::string& reason, std::string* error) {
    std::string text = fmt::format("asset package {} cannot be loaded: {}", path, reason);
    Logger::Error(text);
    if (error) *error = text;
    return nullptr;
}

}  // namespace

AssetPackage::AssetPackage(std::string path, std::vector<uint8_t> bytes, std::unique_ptr<ZipReader> reader)
    : path_(std::move(path)), bytes_(std::move(bytes)), reader_(std::move(reader)) {
    const auto& entries = reader_->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].isFolder) continue;
        std::filesystem::path file(entries[i].name);
        auto kind = KindOf(file.extension().string());
        if (!kind) {
            Logger::Log(
                fmt::format("asset package {}: {} is neither a picture nor a clip", path_, entries[i].name));
            continue;
        }
        // The name loses its folder and extension: "animals/Cat.png" becomes "Cat", with its case
        // kept. The index i is the entry's place in the zip, which differs from its place in
        // items_ once something has been skipped.
        items_.push_back(Item{file.stem().string(), *kind, i, nullptr, nullptr});
    }
}

AssetPackage::~AssetPackage() = default;

std::shared_ptr<AssetPackage> AssetPackage::Read(const std::string& path, std::string* error) {
    std::string reason;
    auto bytes = Files::ReadAll(path, &reason);
    if (!bytes) return Fail(path, reason, error);
    // The reader points into the bytes; moving the vector keeps its buffer where it is.
    auto reader = ZipReader::Open(*bytes, &reason);
    if (!reader) return Fail(path, reason, error);
    return std::shared_ptr<AssetPackage>(new AssetPackage(path, std::move(*bytes), std::move(reader)));
}

void AssetPackage::Register(const std::shared_ptr<AssetPackage>& package) {
    // Both loading paths pass their result on unchecked, so a failed load arrives here as null.
    if (!package) return;
    std::lock_guard lock(registryMutex);
    registry.push_back(package);
}

std::shared_ptr<AssetPackage> AssetPackage::LoadFromFile(const std::string& path, std::string* error) {
    auto package = Read(path, error);
    Register(package);
    return package;
}

std::shared_ptr<AssetPackageLoad> AssetPackage::LoadFromFileAsync(const std::string& path,
                                                                  ItemDecoding decoding) {
    auto load = std::make_shared<AssetPackageLoad>();
    LoadQueue::Instance().Post([load, path, decoding] {
        std::string error;
        auto package = Read(path, &error);
        // Decoding here, on the loading queue, spares the main thread that work when the items are
        // first asked for.
        if (package && decoding == ItemDecoding::AtLoad) package->DecodeAll();
        // Known to ReleaseUnused only once handed over: before, nobody holds its items, so it would
        // drop them all (to be decoded again on the frame loop) or wait for the whole decode.
        MainThread::Post([load, package = std::move(package), error = std::move(error)]() mutable {
            Register(package);
            load->package_ = std::move(package);
            load->error_ = std::move(error);
            // Set last, when the package or the error is already in place.
            load->done_ = true;
        });
    });
    return load;
}

void AssetPackage::ReleaseUnused() {
    std::vector<std::shared_ptr<AssetPackage>> alive;
    {
        std::lock_guard lock(registryMutex);
        std::erase_if(registry, [&](const std::weak_ptr<AssetPackage>& weak) {
            auto package = weak.lock();
            if (!package) return true;
            // The strong reference keeps the package alive until its items have been dropped
            // below. That happens after registryMutex is released, so a package busy decoding does
            // not hold up others that want to register.
            alive.push_back(std::move(package));
            return false;
        });
    }
    for (auto& package : alive) package->DropUnreferenced();
}

void AssetPackage::DropUnreferenced() {
    std::lock_guard lock(mutex_);
    for (Item& item : items_) {
        // A count of 1 means the cache is the only holder. Copies are handed out under mutex_, so
        // none can be taken from the cache between this test and the reset; an empty pointer
        // counts 0 and is left alone.
        if (item.picture.use_count() == 1) item.picture.reset();
        if (item.clip.use_count() == 1) item.clip.reset();
    }
}

bool AssetPackage::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return reader_ != nullptr;
}

std::vector<std::string> AssetPackage::Names(AssetKind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Item& item : items_)
        if (item.kind == kind) names.push_back(item.name);
    return names;
}

// The caller must hold mutex_. Does nothing for an item that is already decoded or known to be
// broken, so it can be called before every use.
void AssetPackage::Decode(Item& item) {
    if (item.picture || item.clip || item.broken || !reader_) return;
    std::vector<uint8_t> data;
    std::string error;
    if (reader_->ReadEntry(item.entry, data, &error)) {
        if (item.kind == AssetKind::Picture) {
            item.picture = Texture::LoadImage(data, item.name);
            if (!item.picture) error = "not a picture SDL_image reads";
        } else {
            item.clip = SoundClip::Decode(data, item.name, &error);
        }
    }
    if (item.picture || item.clip) return;
    // Remembered so that a bad entry is logged once here and not decoded again at each request.
    item.broken = true;
    Logger::Error(fmt::format("asset package {}: {} cannot be decoded: {}", path_, item.name, error));
}

// The kind is part of the key, so a picture and a clip may share a name; of two items alike in
// both, the first in the zip wins. The pointer is good only while the caller holds mutex_, since
// Unload empties items_.
AssetPackage::Item* AssetPackage::Find(AssetKind kind, std::string_view name) {
    for (Item& item : items_)
        if (item.kind == kind && item.name == name) return &item;
    return nullptr;
}

void AssetPackage::DecodeAll() {
    std::lock_guard lock(mutex_);
    for (Item& item : items_) Decode(item);
}

std::vector<std::shared_ptr<Texture>> AssetPackage::LoadAllPictures() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Texture>> pictures;
    for (Item& item : items_) {
        if (item.kind != AssetKind::Picture) continue;
        Decode(item);
        // Pictures that failed to decode are left out, so the result may be shorter than the list
        // from Names.
        if (item.picture) pictures.push_back(item.picture);
    }
    return pictures;
}

std::vector<std::shared_ptr<SoundClip>> AssetPackage::LoadAllClips() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<SoundClip>> clips;
    for (Item& item : items_) {
        if (item.kind != AssetKind::Clip) continue;
        Decode(item);
        if (item.clip) clips.push_back(item.clip);
    }
    return clips;
}

std::shared_ptr<Texture> AssetPackage::LoadPicture(std::string_view name) {
    std::lock_guard lock(mutex_);
    Item* item = Find(AssetKind::Picture, name);
    if (!item) return nullptr;
    Decode(*item);
    return item->picture;
}

std::shared_ptr<SoundClip> AssetPackage::LoadClip(std::string_view name) {
    std::lock_guard lock(mutex_);
    Item* item = Find(AssetKind::Clip, name);
    if (!item) return nullptr;
    Decode(*item);
    return item->clip;
}

// Unlike LoadClip, this does not put a newly decoded clip in the cache: the caller gets its own,
// and a later call decodes again. Only the lookup and the read of the entry hold mutex_; the
// decoding runs outside it, so other users of the package need not wait for it.
std::shared_ptr<SoundClip> AssetPackage::DecodeClip(std::string_view name) {
    std::vector<uint8_t> data;
    std::string error;
    {
        std::lock_guard lock(mutex_);
        Item* item = Find(AssetKind::Clip, name);
        if (!item || item->broken || !reader_) return nullptr;
        // A clip that LoadClip or DecodeAll has already cached is shared instead of decoded again.
        if (item->clip) return item->clip;
        if (!reader_->ReadEntry(item->entry, data, &error)) {
            Logger::Error(fmt::format("asset package {}: {} cannot be read: {}", path_, name, error));
            return nullptr;
        }
    }
    auto clip = SoundClip::Decode(data, std::string(name), &error);
    if (!clip) Logger::Error(fmt::format("asset package {}: {} cannot be decoded: {}", path_, name, error));
    return clip;
}

void AssetPackage::Unload() {
    // Freeing a unit's decoded sound and pictures takes longer than a frame: the loading thread
    // does it, after whatever it loads now. Items handed out stay with their holders.
    struct Released {
        std::vector<uint8_t> bytes;
        std::unique_ptr<ZipReader> reader;  // points into the bytes: goes first
        std::vector<Item> items;
    };
    auto released = std::make_shared<Released>();
    {
        std::lock_guard lock(mutex_);
        // Swapping and moving only exchange pointers, so the lock is held briefly. Afterwards the
        // package is empty: IsLoaded is false and lookups find nothing.
        released->bytes.swap(bytes_);
        released->reader = std::move(reader_);
        released->items.swap(items_);
    }
    // The pointer is moved into the job so that this function keeps no reference, and the reset on
    // the loading thread is what frees the contents.
    LoadQueue::Instance().Post([released = std::move(released)]() mutable { released.reset(); });
}

}  // namespace engine
