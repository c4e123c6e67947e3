/*
 * Turns text into 16-bit samples and the second at which each word starts, and can save samples as
 * a WAV file. Speak runs the library, whose callback OnSynth fills a Collect on Speak's stack; the
 * leading silence is then cut and the word events are moved by the same amount. SplitWords and
 * WordStarts match those events to the words by code-point offset, so both sides must count
 * characters alike.
 */
#include "course/tool/speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "course/tool/files.h"

namespace course {

namespace {

constexpr const char* kVoice = "en-us+f3";
constexpr int kPitch = 60;
// Below this a sample counts as the silence before the voice starts (0.5 % of full scale).
constexpr int kSilence = 164;

struct Collect {
    std::vector<int16_t>* samples;
    std::vector<std::pair<int, double>>* events;
};

// Sound arrives in pieces, so each is appended. Text positions count from 1 and times are in
// milliseconds; they become what WordStarts expects, offsets from 0 and seconds. Returning 0 lets
// synthesis go on.
int OnSynth(short* wav, int count, espeak_EVENT* events) {
    auto* c = static_cast<Collect*>(events->user_data);
    if (wav && count > 0) c->samples->insert(c->samples->end(), wav, wav + count);
    for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e)
        if (e->type == espeakEVENT_WORD)
            c->events->push_back({e->text_position - 1, e->audio_position / 1000.0});
    return 0;
}

// UTF-8 continuation bytes have the form 10xxxxxx and are skipped: in "é a" the second word is at
// byte 3 but code point 2.
int CodePointCount(const std::string& s, size_t end) {
    int n = 0;
    for (size_t i = 0; i < end && i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::vector<TextWord> SplitWords(const std::string& text) {
    std::vector<TextWord> words;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = std::min(text.find(' ', i), text.size());
        words.push_back({text.substr(i, end - i), CodePointCount(text, i)});
        i = end;
    }
    return words;
}

std::vector<double> WordStarts(const std::vector<TextWord>& words,
                               const std::vector<std::pair<int, double>>& events, double total) {
    const size_t n = words.size();
    std::vector<double> starts(n, -1);
    for (size_t i = 0; i < n; ++i) {
        // A word owns the offsets up to the next word's start, and the first event there wins, so
        // later events inside the same word are ignored.
        const int from = words[i].offset;
        const int to = i + 1 < n ? words[i + 1].offset : 1 << 30;
        for (const auto& [offset, seconds] : events)
            if (offset >= from && offset < to) {
                starts[i] = seconds;
                break;
            }
    }
    if (n) starts[0] = std::max(0.0, starts[0]);
    for (size_t i = 1; i < n; ++i) {
        // A missing start is -1 and fails this test. Starts 0, -1, -1, 1.2 become 0, 0.6, 0.9,
        // 1.2: each is set halfway from the word just placed to the next usable start, or to the
        // end of the sound.
        if (starts[i] >= starts[i - 1]) continue;
        size_t next = i;
        while (next < n && starts[next] < starts[i - 1]) ++next;
        const double end = next < n ? starts[next] : total;
        starts[i] = (starts[i - 1] + end) / 2;
    }
    return starts;
}

bool Speak(const std::string& text, bool slow, Speech* out, std::string* error) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    static const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        *error = "espeak-ng: cannot start";
        return false;
    }
    espeak_SetSynthCallback(OnSynth);
    if (espeak_SetVoiceByName(kVoice) != EE_OK) {
        *error = std::string("espeak-ng: no voice ") + kVoice;
        return false;
    }
    espeak_SetParameter(espeakRATE, slow ? 95 : 135, 0);
    espeak_SetParameter(espeakPITCH, kPitch, 0);
    std::vector<int16_t> samples;
    std::vector<std::pair<int, double>> events;
    Collect collect{&samples, &events};
    // The size includes the terminating zero. `collect` must stay alive until the synchronise call
    // returns, since the callback writes through it.
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &collect) != EE_OK ||
        espeak_Synchronize() != EE_OK) {
        *error = "espeak-ng: cannot speak \"" + text + "\"";
        return false;
    }
    const auto voice =
        std::find_if(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > kSilence; });
    if (voice == samples.end()) {
        *error = "espeak-ng: no sound for \"" + text + "\"";
        return false;
    }
    // At 22050 samples a second, 2205 quiet samples make a lead of 0.1 s: a word at 0.6 s moves to
    // 0.5, and one at 0.05 is held at 0.
    const double lead = static_cast<double>(voice - samples.begin()) / rate;
    out->rate = rate;
    out->samples.assign(voice, samples.end());
    for (auto& e : events) e.second = std::max(0.0, e.second - lead);
    out->wordStarts = WordStarts(SplitWords(text), events, static_cast<double>(out->samples.size()) / rate);
    return true;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate, std::string* error) {
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string wav = "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes: 1000 samples are 2000 data
    // bytes, so 2036 is written.
    le(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);  // PCM
    le(wav, 1, 2);  // mono
    le(wav, static_cast<uint32_t>(rate), 4);
    le(wav, static_cast<uint32_t>(rate) * 2, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, dataBytes, 4);
    for (int16_t s : samples) le(wav, static_cast<uint16_t>(s), 2);
    return WriteFileAtomic(path, wav, error);
}

}  // namespace course
