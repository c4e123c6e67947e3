// A book's pictures, filled from the current unit's picture package and found by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "model/enums.h"
#include "shell/name_map.h"

class EbookSprites : public engine::Node {
public:
    const char* ClassName() const override { return "EbookSprites"; }

    void MakeSpriteDictionary();
    // Exactly that name (case-sensitive), or null.
    std::shared_ptr<engine::Texture> GetSprite(std::string_view name) const;
    // Unloads the package and empties the index for the next unit.
    void Clear();

    BookType bookType = BookType::L1;
    // Authored: the names the index must hold to count as complete (empty: the package's own).
    std::vector<std::string> sprites;
    std::string version = "000";
    std::shared_ptr<engine::AssetPackage> assetBundle;
    // Counts the Clear calls: a load begun before the last one belongs to a unit already left.
    uint32_t clearCount = 0;

    size_t IndexedCount() const { return spriteDict.size(); }

private:
    NameMap<std::shared_ptr<engine::Texture>> spriteDict;
    bool isMakeDictionary = false;
};
