/*
 * Turns the current unit's picture package into a name index, which GetSprite reads and Clear
 * empties along with the package.
 */
#include "shell/ebook_sprites.h"

#include <string>

#include "engine/core/logger.h"
#include "shell/book_library_index.h"

void EbookSprites::MakeSpriteDictionary() {
    if (isMakeDictionary) return;
    if (!assetBundle) {
        engine::Logger::Log(std::string("sprite assetBundle is NULL : ").append(Name(bookType)));
        return;
    }
    // Completeness compares counts: two pictures against three authored names leave the flag
    // false, though both can be found.
    const auto items = assetBundle->LoadAllPictures();
    // Without an authored name list, the package's own items are what the index must hold.
    isMakeDictionary = AddToIndex(spriteDict, items, sprites.empty() ? items.size() : sprites.size());
    if (isMakeDictionary) engine::Logger::Log("isMakeDictionary COMPLETE");
}

std::shared_ptr<engine::Texture> EbookSprites::GetSprite(std::string_view name) const {
    auto found = spriteDict.find(name);
    return found == spriteDict.end() ? nullptr : found->second;
}

void EbookSprites::Clear() {
    if (assetBundle) assetBundle->Unload();
    assetBundle.reset();
    ++clearCount;
    // Drops the index's references only; textures already handed out live on with their holders.
    spriteDict.clear();
    isMakeDictionary = false;
}
