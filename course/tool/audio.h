// The course's sound, made with espeak-ng and sox: word and sentence speech (trimmed and
// normalised), songs and chants of a unit's words over a simple music bed, the story narration,
// and the app's built-in music and effects. Work files are 22050 Hz mono WAV; what ships is OGG.
#pragma once

#include <string>
#include <vector>

namespace course {

constexpr int kRate = 22050;

// Silence before the voice in every speech file.
constexpr double kSpeechLead = 0.05;

// Speech of `text`; `slow` for listening again. Writes the WAV (work), the OGG (package) and,
// beside the WAV, when each word starts (WordTimesFile).
bool MakeSpeech(const std::string& text, bool slow, const std::string& wavOut, const std::string& oggOut,
                std::string* error);

// A sound made for a sequence of slides: the OGG (a track, and a video's sound) and its timing,
// a line per slide: the slide's seconds, then when each word heard in it starts (seconds into
// the slide).
struct Timed {
    std::string ogg;
    std::string timing;
};

// The song: a title bar, then every word sung to a little tune (twice round) over the bed.
bool MakeSong(const std::vector<std::string>& wordWavs, const Timed& out, const std::string& tmpDir,
              std::string* error);
// The chant's clap: every slide starts on one.
constexpr double kChantBeat = 0.75;

// The chant: each word twice on the beat, then its sentence, over claps.
bool MakeChant(const std::vector<std::string>& wordWavs, const std::vector<std::string>& sentenceWavs,
               const Timed& out, const std::string& tmpDir, std::string* error);
// The story: a title bar, then every sentence read with a pause, over a quiet bed.
bool MakeStory(const std::vector<std::string>& sentenceWavs, const Timed& out, const std::string& tmpDir,
               std::string* error);

// The built-in sounds of the app, by their SoundConstants names.
const std::vector<std::string>& BuiltinSoundNames();
bool MakeBuiltinSound(const std::string& name, const std::string& oggOut, const std::string& tmpDir,
                      std::string* error);

struct SlideTiming {
    double seconds = 0;
    std::vector<double> cues;
};

// Reads a timing file written beside a track.
std::vector<SlideTiming> ReadTiming(const std::string& path);

// "x/cat.wav" -> "x/cat.words": each word's start in a speech file, seconds, one a line.
std::string WordTimesFile(const std::string& wav);
std::vector<double> ReadNumbers(const std::string& path);

}  // namespace course
