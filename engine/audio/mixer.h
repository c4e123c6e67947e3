#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioChannel;

// The one sound output: sums every AudioChannel into the SDL audio device, or, without a device
// (headless runs, tests, a machine with no sound), into a null device that the frame loop
// advances on the frame clock so that clips end after their length in frame time.
class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    // Frames mixed per step; the device callback and Advance work in steps of at most this.
    static constexpr int kStepFrames = 1024;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The app's mixer, on the null device until OpenDevice succeeds.
    static Mixer& Default();

    // Opens the default SDL audio device. On failure logs why and keeps the null device.
    bool OpenDevice();
    void CloseDevice();
    bool HasDevice() const { return device_ != 0; }

    // Once a frame: on the null device, plays `seconds` of sound into nothing. No-op with a device.
    void Advance(double seconds);

    // Sums `frames` frames of every channel into `out` (interleaved stereo float, overwritten).
    // The device callback and Advance use it; tests call it to hear the mix.
    void Render(float* out, int frames);

private:
    friend class AudioChannel;
    static void DeviceCallback(void* mixer, uint8_t* stream, int bytes);

    std::mutex lock_;  // guards the channel list and every channel's playback state
    std::vector<AudioChannel*> channels_;
    std::vector<int16_t> scratch_;   // one step of stream frames, owned by the mixing thread
    std::vector<float> nullOutput_;  // where the null device plays to
    double pendingFrames_ = 0;       // rounding carried to the next Advance
    uint32_t device_ = 0;
};

}  // namespace engine
