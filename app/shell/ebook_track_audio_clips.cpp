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
    DecodeAhead(name);
    return clip;
}

void EbookTrackAudioClips::DecodeAhead(std::string_view after) {
    ahead_.reset();
    const auto found = std::find(audioClips.begin(), audioClips.end(), after);
    if (found == audioClips.end() || audioClips.size() < 2) return;
    const std::string& next = std::next(found) == audioClips.end() ? audioClips.front() : *std::next(found);
    auto promise = std::make_shared<std::promise<std::shared_ptr<engine::SoundClip>>>();
    ahead_ = TrackAhead{next, promise->get_future().share()};
    // The job lets go of the clip as soon as it is handed over: only the library holds it then.
    engine::LoadQueue::Instance().Post([promise, package = assetBundle, next]() mutable {
        promise->set_value(package->DecodeClip(next));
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
