/*
 * Loads the built-in sound package in a routine, then rebuilds the name index that GetAudioClip
 * reads; until that is done, lookups use the index as it was.
 */
#include "shell/game_audio_clips.h"

#include "engine/core/logger.h"

void GameAudioClips::LoadBuiltInPackage(const std::string& path) {
    StartRoutine(CoLoadBuiltInPackage(path));
}

// The path is taken by value because the coroutine goes on after its caller has returned.
engine::Routine GameAudioClips::CoLoadBuiltInPackage(std::string path) {
    auto load = engine::AssetPackage::LoadFromFileAsync(path);
    co_await engine::Until([&load] { return load->IsDone(); });
    assetBundle = load->Package();
    if (!assetBundle) {
        engine::Logger::Error("Built-in sounds missing: " + path + ": " + load->Error());
        co_return;
    }
    audioClips = assetBundle->LoadAllClips();
    // Both resets are needed: the flag would stop the rebuild, and try_emplace would keep old
    // clips under repeated names.
    audioClipDict.clear();
    isMakeDictionary = false;
    MakeAudioClipDictionary();
}

void GameAudioClips::MakeAudioClipDictionary() {
    if (isMakeDictionary) return;
    for (const auto& clip : audioClips) {
        if (clip) audioClipDict.try_emplace(clip->Name(), clip);
    }
    isMakeDictionary = true;
}

std::shared_ptr<engine::SoundClip> GameAudioClips::GetAudioClip(std::string_view name) const {
    auto found = audioClipDict.find(name);
    return found == audioClipDict.end() ? nullptr : found->second;
}
