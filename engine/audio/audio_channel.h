#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_stream.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"

namespace engine {

// One named output of the mixer: a clip with loop, volume, mute and a play position, or a stream
// (a video's sound) while one is attached. Main thread only; the mixer reads it under its lock.
// Create and destroy channels while their mixer exists.
class AudioChannel {
public:
    explicit AudioChannel(std::string name, Mixer& mixer = Mixer::Default());
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    const std::string& Name() const { return name_; }

    // A new clip stops the channel; the next Play starts it from its beginning.
    void SetClip(std::shared_ptr<SoundClip> clip);
    const std::shared_ptr<SoundClip>& Clip() const { return clip_; }
    // While a stream is attached the channel plays it instead of the clip; null detaches.
    void SetStream(std::shared_ptr<AudioStream> stream);
    const std::shared_ptr<AudioStream>& Stream() const { return stream_; }

    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    // 0 to 1.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Silences the channel while its position keeps moving.
    void SetMute(bool mute);
    bool Mute() const { return mute_; }

    // From the beginning.
    void Play();
    // Holds the position; Resume goes on from there.
    void Pause();
    void Resume();
    // Back to the beginning, silent.
    void Stop();
    // Sounding now: false while paused, stopped, or after a clip that does not loop has ended.
    bool IsPlaying() const;
    bool IsPaused() const;

    // Play position in seconds (of the clip, or of stream time played since Play, silence of an
    // underrun included: a video's pictures follow it).
    float Time() const;
    // Moves within the clip (clamped to it); kept while stopped for the next Resume.
    void SetTime(float seconds);
    // The clip's length in seconds, 0 without a clip.
    float Length() const { return clip_ ? clip_->Length() : 0.0f; }

private:
    friend class Mixer;
    // Mixer thread, under the mixer's lock: adds `frames` frames into `out`.
    void MixInto(float* out, int frames, int16_t* scratch);
    void MixClip(float* out, int frames, float gain);

    Mixer& mixer_;
    std::string name_;
    std::shared_ptr<SoundClip> clip_;
    std::shared_ptr<AudioStream> stream_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    // Playback state, shared with the mixing thread.
    bool playing_ = false;
    bool paused_ = false;
    int64_t position_ = 0;  // frames
};

}  // namespace engine
