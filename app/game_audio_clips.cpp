/*
 * Indexes the listed clips by name once; lookups before that find nothing, and clips added to the
 * list afterwards are not indexed.
 */
#include "app/game_audio_clips.h"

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
