/*
 * Hands out tracks as shared futures: GetAudioClip takes the track decoded ahead if the name
 * matches, or else posts a decode, and then starts on the playlist's next track. Asked for in
 * playlist order, a track has therefore been started by the request before it.
 */
#include "shell/ebook_track_audio_clips.h"

#include <algorithm>
#include <chrono>

#include "engine/assets/load_queue.h"

namespace {

// A future that is already complete, so callers handle a missing package like any other result.
EbookTrackAudioClips::TrackDecoding Ready(std::shared_ptr<engine::SoundClip> clip) {
    std::promise<std::shared_ptr<engine::SoundClip>> promise;
    promise.set_value(std::move(clip));
    return promise.get_future().share();
}

}  // namespace

EbookTrackAudioClips::TrackDecoding EbookTrackAudioClips::GetAudioClip(std::string_view name) {
    if (!assetBundle) return Ready(nullptr);
    // Copied out before DecodeAhead replaces ahead_; the copy shares the same result, even if it
    // is still being decoded.
    TrackDecoding clip = ahead_ && ahead_->name == name ? ahead_->clip : Decode(std::string(name));
    const auto found = std::find(audioClips.begin(), audioClips.end(), name);
    // A lone track would only be followed by itself, and a name outside the playlist has no
    // successor.
    if (found != audioClips.end() && audioClips.size() > 1) {
        DecodeAhead(std::next(found) == audioClips.end() ? audioClips.front() : *std::next(found));
    } else {
        ahead_.reset();
    }
    return clip;
}

void EbookTrackAudioClips::DecodeAhead(const std::string& name) {
    ahead_.reset();
    if (assetBundle) ahead_ = TrackAhead{name, Decode(name)};
}

EbookTrackAudioClips::TrackDecoding EbookTrackAudioClips::Decode(const std::string& name) const {
    auto promise = std::make_shared<std::promise<std::shared_ptr<engine::SoundClip>>>();
    TrackDecoding clip = promise->get_future().share();
    // The job lets go of the clip as soon as it is handed over: only its takers hold it then.
    engine::LoadQueue::Instance().Post([promise, package = assetBundle, name]() mutable {
        // The job holds its own reference to the package, so a Clear in the meantime does not
        // destroy it.
        promise->set_value(package->DecodeClip(name));
        promise.reset();
        package.reset();
    });
    return clip;
}

bool EbookTrackAudioClips::Arrived(const TrackDecoding& track) {
    // valid() is tested first because waiting on an empty future is undefined; an empty one counts
    // as arrived.
    return !track.valid() || track.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void EbookTrackAudioClips::Clear() {
    ahead_.reset();
    if (assetBundle) assetBundle->Unload();
    assetBundle.reset();
    ++clearCount;
}
