// A book's audio tracks: the playlist order and the book's track package. A decoded track is
// large (about 5.8 MB for 30 s), so the package decodes none of them when it loads: a track is
// decoded when it is asked for, and the next one in the playlist ahead of time on the loading
// thread. Only the track handed out and the one after it are held here.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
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
    std::shared_ptr<engine::SoundClip> GetAudioClip(std::string_view name);
    // Starts decoding that track on the loading thread, so that asking for it does not wait
    // (the first track, before play is pressed). Replaces the track decoded ahead before.
    void DecodeAhead(const std::string& name);
    void Clear();

    BookType bookType = BookType::L1;
    // Authored: the track names in playlist order.
    std::vector<std::string> audioClips;
    std::shared_ptr<engine::AssetPackage> assetBundle;
    // Counts the Clear calls: a load begun before the last one belongs to a unit already left.
    uint32_t clearCount = 0;

private:
    struct TrackAhead {
        std::string name;
        std::shared_future<std::shared_ptr<engine::SoundClip>> clip;
    };

    std::optional<TrackAhead> ahead_;
};
