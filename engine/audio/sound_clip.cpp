/*
 * Decodes an encoded sound held in memory into the samples of a SoundClip. Decode lets libsndfile
 * pull the bytes through a set of callbacks, reads float chunks, and passes each to a Resampler
 * that appends to one vector; after the last chunk it drains the converter and hands the vector to
 * FromSamples. The callbacks share one MemoryReader, whose position stays between 0 and the byte
 * count.
 */
#include "engine/audio/sound_clip.h"

#include "engine/audio/resampler.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}
#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// libsndfile reads through these callbacks straight from the caller's bytes.
struct MemoryReader {
    // A view, not a copy: the caller's bytes must stay alive until the file is closed, which
    // happens before Decode returns.
    std::span<const uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t ByteCount(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    sf_count_t base = whence == SEEK_CUR ? r->position : whence == SEEK_END ? ByteCount(user) : 0;
    // Clamping here means Read never computes a negative remainder. With 100 bytes, an offset of
    // -10 from SEEK_END gives 90, and +10 gives 100.
    r->position = std::clamp<sf_count_t>(base + offset, 0, ByteCount(user));
    return r->position;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    // A read near the end is cut short: at position 90 of 100, a request for 20 bytes yields 10
    // and the next one 0.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, ByteCount(user) - r->position);
    if (n > 0) std::memcpy(out, r->bytes.data() + r->position, static_cast<size_t>(n));
    r->position += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t Tell(void* user) {
    return static_cast<MemoryReader*>(user)->position;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

using SndFilePtr = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

}  // namespace

std::shared_ptr<SoundClip> SoundClip::Decode(std::span<const uint8_t> bytes, std::string name,
                                             std::string* error) {
    SF_VIRTUAL_IO io{&ByteCount, &Seek, &Read, &Write, &Tell};
    MemoryReader reader{bytes};
    SF_INFO info{};
    // Declared after io and reader, so it is destroyed before them and sf_close still finds a live
    // reader.
    SndFilePtr file(sf_open_virtual(&io, SFM_READ, &info, &reader), &sf_close);
    if (!file) {
        SetError(error, "sound clip " + name + " cannot be decoded: " + sf_strerror(nullptr));
        return nullptr;
    }
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, info.channels);
    std::string reason;
    auto resampler =
        info.channels > 0 ? Resampler::Create(AV_SAMPLE_FMT_FLT, info.samplerate, layout, &reason) : nullptr;
    if (!resampler) {
        SetError(error, "sound clip " + name + " has an unsupported layout: " + reason);
        return nullptr;
    }

    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames * info.channels));
    std::vector<int16_t> samples;
    if (info.frames > 0 && info.samplerate > 0) {
        // The converter asks for room for a whole chunk past what it makes: without that margin
        // the last chunk would double the buffer.
        const sf_count_t margin = (kChunkFrames + 256) * kSampleRate / info.samplerate;
        // One second at 44100 Hz reserves 48000 + 4736 frames, which is 105472 int16 values.
        samples.reserve(static_cast<size_t>(info.frames * kSampleRate / info.samplerate + margin) *
                        kChannels);
    }
    for (;;) {
        sf_count_t frames = sf_readf_float(file.get(), chunk.data(), kChunkFrames);
        if (frames <= 0) break;
        // The float samples are interleaved, so one plane pointer covers all channels.
        const auto* planes = reinterpret_cast<const uint8_t*>(chunk.data());
        if (!resampler->Convert(&planes, static_cast<int>(frames), samples)) {
            SetError(error, "sound clip " + name + " cannot be converted");
            return nullptr;
        }
    }
    // The loop ends on zero frames both at the end of the sound and on a read error; sf_error
    // tells the two apart.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        SetError(error, "sound clip " + name + " is damaged: " + sf_strerror(file.get()));
        return nullptr;
    }
    // The resampling filter lags behind its input, so the last frames come out only now.
    resampler->Convert(nullptr, 0, samples);
    samples.shrink_to_fit();  // clips live long: hold what they play, not the decoding margin
    return FromSamples(std::move(samples), std::move(name));
}

// The clip accounts for the vector's capacity, not its size, so spare room in the vector passed in
// counts as memory held.
std::shared_ptr<SoundClip> SoundClip::FromSamples(std::vector<int16_t> interleavedStereo, std::string name) {
    return std::shared_ptr<SoundClip>(new SoundClip(std::move(interleavedStereo), std::move(name)));
}

}  // namespace engine
