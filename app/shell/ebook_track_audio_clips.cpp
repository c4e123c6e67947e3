#include "app/shell/ebook_track_audio_clips.h"

std::shared_ptr<engine::SoundClip> EbookTrackAudioClips::GetAudioClip(std::string_view name) const {
    return assetBundle ? assetBundle->LoadClip(name) : nullptr;
}

void EbookTrackAudioClips::Clear() {
    if (assetBundle) assetBundle->Unload();
    assetBundle.reset();
    ++clearCount;
}
