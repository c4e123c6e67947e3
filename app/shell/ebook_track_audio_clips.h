// A book's audio tracks: the playlist order and the book's track package.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/enums.h"
#include "engine/assets/asset_package.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/node.h"

class EbookTrackAudioClips : public engine::Node {
public:
    const char* ClassName() const override { return "EbookTrackAudioClips"; }

    // The track of that name from the package; null without a package or such a track.
    std::shared_ptr<engine::SoundClip> GetAudioClip(std::string_view name) const;
    void Clear();

    BookType bookType = BookType::L1;
    // Authored: the track names in playlist order.
    std::vector<std::string> audioClips;
    std::shared_ptr<engine::AssetPackage> assetBundle;
    // Counts the Clear calls: a load begun before the last one belongs to a unit already left.
    uint32_t clearCount = 0;
};
