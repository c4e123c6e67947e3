/*
 * Turns the current unit's sound package into a name index: assetBundle is set first,
 * MakeAudioClipDictionary fills the index from it, and Clear empties both before the next unit.
 */
#include "shell/ebook_audio_clips.h"

#include <string>

#include "engine/core/logger.h"
#include "shell/book_library_index.h"

void EbookAudioClips::MakeAudioClipDictionary() {
    // Set only by a complete build, so after an incomplete one a later call loads the clips again.
    if (isMakeDictionary) return;
    if (!assetBundle) {
        engine::Logger::Log(std::string("audio assetBundle is NULL : ").append(Name(bookType)));
        return;
    }
    const auto items = assetBundle->LoadAllClips();
    // Without an authored name list, the package's own items are what the index must hold.
    isMakeDictionary =
        AddToIndex(audioClipDict, items, audioClips.empty() ? items.size() : audioClips.size());
    if (isMakeDictionary) engine::Logger::Log("isMakeDictionary COMPLETE");
}

std::shared_ptr<engine::SoundClip> EbookAudioClips::GetAudioClip(std::string_view name) const {
    auto found = audioClipDict.find(name);
    return found == audioClipDict.end() ? nullptr : found->second;
}

void EbookAudioClips::Clear() {
    if (assetBundle) assetBundle->Unload();
    assetBundle.reset();
    ++clearCount;
    audioClipDict.clear();
    // Left true, this would make the next unit's build return at once with an empty index.
    isMakeDictionary = false;
}
