// The music and effects built into the app, found by each clip's own name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/node.h"
#include "shell/name_map.h"

class GameAudioClips : public engine::Node {
public:
    const char* ClassName() const override { return "GameAudioClips"; }

    // Loads the built-in package off the frame loop; its clips become the authored list and
    // the index is built again when they arrive.
    void LoadBuiltInPackage(const std::string& path);
    void MakeAudioClipDictionary();
    // Exactly that name (case-sensitive), or null.
    std::shared_ptr<engine::SoundClip> GetAudioClip(std::string_view name) const;

    // Authored: the clips in their listed order; the first clip of a name wins.
    std::vector<std::shared_ptr<engine::SoundClip>> audioClips;
    // The package the built-in clips come from.
    std::shared_ptr<engine::AssetPackage> assetBundle;

private:
    engine::Routine CoLoadBuiltInPackage(std::string path);

    NameMap<std::shared_ptr<engine::SoundClip>> audioClipDict;
    bool isMakeDictionary = false;
};
