/*
 * Wraps a libswresample context that turns PCM into the mixer's stereo int16. Create returns
 * either a converter with an initialised context or null, so Convert uses the context without
 * checking it. The context keeps filter state between calls: chunks must arrive in playing order,
 * and a last call with null planes must follow them or the end of the sound stays inside.
 */
#include "engine/audio/resampler.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
}

#include "engine/audio/sound_clip.h"

namespace engine {

std::unique_ptr<Resampler> Resampler::Create(int sampleFormat, int sampleRate, const AVChannelLayout& layout,
                                             std::string* error) {
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout input{};  // libswresample 4 takes the layouts by non-const pointer
    int result = av_channel_layout_copy(&input, &layout);
    SwrContext* context = nullptr;
    if (result >= 0) {
        result = swr_alloc_set_opts2(&context, &stereo, AV_SAMPLE_FMT_S16, SoundClip::kSampleRate, &input,
                                     static_cast<AVSampleFormat>(sampleFormat), sampleRate, 0, nullptr);
    }
    av_channel_layout_uninit(&input);
    if (result >= 0 && layout.nb_channels == 1) {
        // A mono sound plays at full level in both ears, not at the -3 dB of a centre speaker.
        const double monoToStereo[] = {1.0, 1.0};
        // With one input and a stride of 1, the two gains are left and right. They must be set
        // before swr_init, which prepares the mixing from them.
        result = swr_set_matrix(context, monoToStereo, 1);
    }
    if (result >= 0) result = swr_init(context);
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        if (error)
            *error = "cannot convert " + std::to_string(layout.nb_channels) + " channels at " +
                     std::to_string(sampleRate) + " Hz: " + text;
        swr_free(&context);
        return nullptr;
    }
    return std::unique_ptr<Resampler>(new Resampler(context));
}

Resampler::~Resampler() {
    swr_free(&context_);
}

bool Resampler::Convert(const uint8_t* const* planes, int frames, std::vector<int16_t>& out) {
    // An upper bound that includes samples held back by earlier calls, so a single swr_convert has
    // room for its whole output.
    int capacity = swr_get_out_samples(context_, planes ? frames : 0);
    if (capacity < 0) return false;
    size_t old = out.size();
    out.resize(old + static_cast<size_t>(capacity) * SoundClip::kChannels);
    auto* target = reinterpret_cast<uint8_t*>(out.data() + old);
    int made =
        swr_convert(context_, &target, capacity, const_cast<const uint8_t**>(planes), planes ? frames : 0);
    // Cuts off the unused room. On failure made is negative, and out returns to its old length.
    out.resize(old + static_cast<size_t>(std::max(made, 0)) * SoundClip::kChannels);
    return made >= 0;
}

}  // namespace engine
