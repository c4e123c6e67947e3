/*
 * Holds the playback state of one sound source and adds its samples to the mix. The control
 * methods change that state under the mixer's lock. MixInto and MixClip take no lock, because
 * Mixer::Render already holds it and the mutex is not recursive. For each step MixInto reads the
 * attached stream, or else walks the clip, and moves the position on.
 */
#include "engine/audio/audio_channel.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kCh = SoundClip::kChannels;
constexpr float kFromInt16 = 1.0f / 32768.0f;

// Adds to what other channels left in `out`, without clamping. A sample of 16384 at gain 0.5 adds
// 0.25.
void AddScaled(float* out, const int16_t* in, int frames, float gain) {
    float scale = gain * kFromInt16;
    for (int i = 0; i < frames * kCh; ++i) out[i] += static_cast<float>(in[i]) * scale;
}
}  // namespace

AudioChannel::AudioChannel(std::string name, Mixer& mixer) : mixer_(mixer), name_(std::move(name)) {
    std::lock_guard guard(mixer_.lock_);
    mixer_.channels_.push_back(this);
}

// Render holds the same lock for its whole run, so once this returns the mixer no longer uses the
// channel.
AudioChannel::~AudioChannel() {
    std::lock_guard guard(mixer_.lock_);
    std::erase(mixer_.channels_, this);
}

void AudioChannel::SetClip(std::shared_ptr<SoundClip> clip) {
    // The previous clip ends up in `clip` and is released after the lock, on this thread.
    std::lock_guard guard(mixer_.lock_);
    clip_.swap(clip);
    playing_ = paused_ = false;
    position_ = 0;
}

void AudioChannel::SetStream(std::shared_ptr<AudioStream> stream) {
    std::lock_guard guard(mixer_.lock_);
    stream_.swap(stream);  // the old one is released after the lock, as in SetClip
    position_ = 0;
}

void AudioChannel::SetLoop(bool loop) {
    std::lock_guard guard(mixer_.lock_);
    loop_ = loop;
}

void AudioChannel::SetVolume(float volume) {
    std::lock_guard guard(mixer_.lock_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioChannel::SetMute(bool mute) {
    std::lock_guard guard(mixer_.lock_);
    mute_ = mute;
}

void AudioChannel::Play() {
    std::lock_guard guard(mixer_.lock_);
    playing_ = clip_ || stream_;
    paused_ = false;
    position_ = 0;
}

void AudioChannel::Pause() {
    std::lock_guard guard(mixer_.lock_);
    // Pausing a stopped channel leaves it unpaused, so a later Resume cannot start it.
    paused_ = playing_;
}

void AudioChannel::Resume() {
    std::lock_guard guard(mixer_.lock_);
    paused_ = false;
}

void AudioChannel::Stop() {
    std::lock_guard guard(mixer_.lock_);
    playing_ = paused_ = false;
    position_ = 0;
}

bool AudioChannel::IsPlaying() const {
    std::lock_guard guard(mixer_.lock_);
    return playing_ && !paused_;
}

bool AudioChannel::IsPaused() const {
    std::lock_guard guard(mixer_.lock_);
    return playing_ && paused_;
}

float AudioChannel::Time() const {
    std::lock_guard guard(mixer_.lock_);
    return static_cast<float>(static_cast<double>(position_) / Mixer::kSampleRate);
}

void AudioChannel::SetTime(float seconds) {
    std::lock_guard guard(mixer_.lock_);
    if (stream_ || !clip_) return;
    auto frame = static_cast<int64_t>(std::llround(static_cast<double>(seconds) * Mixer::kSampleRate));
    // The last frame is the furthest target: 95999 in a two-second clip. The inner max keeps the
    // upper bound at 0 for an empty clip.
    position_ = std::clamp<int64_t>(frame, 0, std::max<int64_t>(clip_->FrameCount() - 1, 0));
}

void AudioChannel::MixInto(float* out, int frames, int16_t* scratch) {
    if (!playing_ || paused_) return;
    // A muted stream is still read below, so its ring keeps draining and its clock keeps running.
    float gain = mute_ ? 0.0f : volume_;
    if (stream_) {
        int got = stream_->Read(scratch, frames);
        if (gain > 0) AddScaled(out, scratch, got, gain);
        position_ += frames;  // an underrun plays silence in time: the stream's clock runs on
        return;
    }
    if (clip_) MixClip(out, frames, gain);
}

void AudioChannel::MixClip(float* out, int frames, float gain) {
    auto samples = clip_->Samples();
    int64_t length = clip_->FrameCount();
    while (frames > 0 && playing_) {
        // Takes what is left before the clip's end. A looping one-second clip at frame 47500,
        // asked for 1024 frames, adds 500, wraps to 0 and adds the other 524.
        auto n = static_cast<int>(std::min<int64_t>(frames, length - position_));
        if (gain > 0 && n > 0) AddScaled(out, samples.data() + position_ * kCh, n, gain);
        position_ += n;
        out += n * kCh;
        frames -= n;
        if (position_ < length) continue;
        position_ = 0;
        // A looping empty clip would never consume frames: it ends like any other.
        if (!loop_ || length == 0) playing_ = false;
    }
}

}  // namespace engine
