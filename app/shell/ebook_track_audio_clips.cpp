#include "app/shell/ebook_track_audio_clips.h"

#include <algorithm>

#include "engine/assets/load_queue.h"

std::shared_ptr<engine::SoundClip> EbookTrackAudioClips::GetAudioClip(std::string_view name) {
    if (!assetBundle) return nullptr;
    std::shared_ptr<engine::SoundClip> clip;
    if (ahead_ && ahead_->name == name) {
        clip = ahead_->clip.get();  // waits only when asked for before it is done
    } else {
        clip = assetBundle->DecodeClip(name);
    }
    const auto found = std::find(audioClips.begin(), audioClips.end(), name);
    if (found != audioClips.end() && audioClips.size() > 1) {
        DecodeAhead(std::next(found) == audioClips.end() ? audioClips.front() : *std::next(found));
    } else {
        ahead_.reset();
    }
    return clip;
}

void EbookTrackAudioClips::DecodeAhead(const std::string& name) {
    ahead_.reset();
    if (!assetBundle) return;
    auto promise = std::make_shared<std::promise<std::shared_ptr<engine::SoundClip>>>();
    ahead_ = TrackAhead{name, promise->get_future().share()};
    // The job lets go of the clip as soon as it is handed over: only the library holds it then.
    engine::LoadQueue::Instance().Post([promise, package = assetBundle, name]() mutable {
        promise->set_value(package->DecodeClip(name));
        promise.reset();
        package.reset();
    });
}

void EbookTrackAudioClips::Clear() {
    ahead_.reset();
    if (assetBundle) assetBundle->Unload();
    assetBundle.reset();
    ++clearCount;
}
