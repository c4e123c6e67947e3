/*
 * Sums the registered channels into float blocks, driven by the audio device's callback or, with
 * no device open, by Advance. Both go through Render, which holds the lock for the whole request,
 * so no channel changes or disappears in the middle of a mix. The scratch buffer is used under
 * that lock too.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_channel.h"
#include "engine/core/logger.h"

namespace engine {

Mixer::Mixer()
    : scratch_(static_cast<size_t>(kStepFrames) * SoundClip::kChannels),
      nullOutput_(static_cast<size_t>(kStepFrames) * SoundClip::kChannels) {
    channels_.reserve(32);
}

Mixer::~Mixer() {
    CloseDevice();
}

Mixer& Mixer::Default() {
    static Mixer mixer;
    return mixer;
}

bool Mixer::OpenDevice() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Logger::Error(std::string("no audio device, sound plays on the null device: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = SoundClip::kChannels;
    want.samples = kStepFrames;
    want.callback = &Mixer::DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our format to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Logger::Error(std::string("audio device did not open, sound plays on the null device: ") +
                      SDL_GetError());
        // SDL counts subsystem starts, so this failure path gives back the one made above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Logger::Log(std::string("audio device open: ") + SDL_GetCurrentAudioDriver());
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Mixer::CloseDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Advance(double seconds) {
    if (device_ || seconds <= 0) return;
    // Whole frames, rounded, with the remainder carried: float frame times never drift.
    pendingFrames_ += seconds * kSampleRate;
    // At 1/144 s a frame is worth 333.33 samples per channel: three calls play 333, 334 and 333,
    // exactly 1000 together.
    auto frames = std::llround(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    while (frames > 0) {
        int step = static_cast<int>(std::min<int64_t>(frames, kStepFrames));
        Render(nullOutput_.data(), step);
        frames -= step;
    }
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard guard(lock_);
    while (frames > 0) {
        // The scratch buffer holds one step, so longer requests are split. Each step is zeroed
        // first because channels only add to it.
        int step = std::min(frames, kStepFrames);
        std::fill_n(out, step * SoundClip::kChannels, 0.0f);
        for (AudioChannel* channel : channels_) channel->MixInto(out, step, scratch_.data());
        out += step * SoundClip::kChannels;
        frames -= step;
    }
}

void Mixer::DeviceCallback(void* mixer, uint8_t* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    int frames = bytes / static_cast<int>(sizeof(float) * SoundClip::kChannels);
    static_cast<Mixer*>(mixer)->Render(out, frames);
    // Clamped only for the device; callers of Render get the raw sum, which may exceed 1.
    for (int i = 0; i < frames * SoundClip::kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
