// A book's audio tracks: the playlist order and the book's track package. A decoded track is
// large (about 5.8 MB for 30 s), so the package decodes none of them when it loads: a track is
// decoded on the loading thread when it is asked for, and the next one in the playlist ahead of
// time. Decoding takes tens of milliseconds, so the frame loop never waits for it: the caller
// gets the track to come and checks each frame whether it has arrived. Only the track asked for
// last and the one after it are held here.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/node.h"
#include "model/enums.h"

class EbookTrackAudioClips : public engine::Node {
public:
    // A track being decoded; its clip is null without a package or such a track.
    using TrackDecoding = std::shared_future<std::shared_ptr<engine::SoundClip>>;

    const char* ClassName() const override { return "EbookTrackAudioClips"; }

    // The track of that name from the package, decoded on the loading thread (at once null
    // without a package). Starts decoding the playlist's next track ahead.
    TrackDecoding GetAudioClip(std::string_view name);
    // Starts decoding that track, so that asking for it soon after finds it done or under way
    // (the first track, before play is pressed). Replaces the track decoded ahead before.
    void DecodeAhead(const std::string& name);
    void Clear();

    // True once the track has arrived; never waits.
    static bool Arrived(const TrackDecoding& track);

    BookType bookType = BookType::L1;
    // Authored: the track names in playlist order.
    std::vector<std::string> audioClips;
    std::shared_ptr<engine::AssetPackage> assetBundle;
    // Counts the Clear calls: a load begun before the last one belongs to a unit already left.
    uint32_t clearCount = 0;

private:
    struct TrackAhead {
        std::string name;
        TrackDecoding clip;
    };

    TrackDecoding Decode(const std::string& name) const;

    std::optional<TrackAhead> ahead_;
};
