// A book's word sounds, filled from the current unit's sound package and found by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/node.h"
#include "model/enums.h"
#include "shell/name_map.h"

class EbookAudioClips : public engine::Node {
public:
    const char* ClassName() const override { return "EbookAudioClips"; }

    void MakeAudioClipDictionary();
    // Exactly that name (case-sensitive), or null.
    std::shared_ptr<engine::SoundClip> GetAudioClip(std::string_view name) const;
    // Unloads the package and empties the index for the next unit.
    void Clear();

    BookType bookType = BookType::L1;
    // Authored: the names the index must hold to count as complete (empty: the package's own).
    std::vector<std::string> audioClips;
    std::shared_ptr<engine::AssetPackage> assetBundle;
    // Counts the Clear calls: a load begun before the last one belongs to a unit already left.
    uint32_t clearCount = 0;

    size_t IndexedCount() const { return audioClipDict.size(); }

private:
    NameMap<std::shared_ptr<engine::SoundClip>> audioClipDict;
    bool isMakeDictionary = false;
};
