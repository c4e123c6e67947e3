// The music and effects built into the app, found by each clip's own name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/name_map.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/node.h"

class GameAudioClips : public engine::Node {
public:
    const char* ClassName() const override { return "GameAudioClips"; }

    void MakeAudioClipDictionary();
    // Exactly that name (case-sensitive), or null.
    std::shared_ptr<engine::SoundClip> GetAudioClip(std::string_view name) const;

    // Authored: the clips in their listed order; the first clip of a name wins.
    std::vector<std::shared_ptr<engine::SoundClip>> audioClips;

private:
    NameMap<std::shared_ptr<engine::SoundClip>> audioClipDict;
    bool isMakeDictionary = false;
};
