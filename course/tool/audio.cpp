/*
 * Builds the course's sounds by queuing sox command lines and running them in order. Speech comes
 * first: MakeSpeech writes a WAV, an OGG and a file of word start times, and the song, chant and
 * story makers fit such WAVs into slots on a growing Piece. Finish then joins the slots, mixes a
 * backing of the same length under them and writes the slide timing that ReadTiming parses. The
 * built-in game sounds are synthesized from a table of recipes. Work files live in a folder that
 * WithTmp empties before and removes after.
 */
#include "course/tool/audio.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "course/tool/files.h"
#include "course/tool/process.h"
#include "course/tool/speech.h"
#include "course/tool/wav_info.h"

namespace course {
namespace fs = std::filesystem;

namespace {

using Commands = std::vector<std::vector<std::string>>;

// The silent title slide that opens each song, chant and story; the chant rounds it up to whole
// beats.
constexpr double kTitleSeconds = 2.0;
constexpr double kSongBeat = 0.5;
constexpr int kSongRounds = 2;
// A little tune in cents above the voice: up the scale and home again.
constexpr int kTune[] = {0, 200, 400, 500, 700, 500, 400, 200};

const std::string kSox = "sox";
// Lengths below are passed to sox as sample counts worked out with kRate, so the files have to be
// written at this same rate.
const std::string kRateArg = std::to_string(kRate);

// -V1 limits sox to failure messages.
std::vector<std::string> Sox(std::vector<std::string> args) {
    args.insert(args.begin(), {kSox, "-V1"});
    return args;
}

// A silent-start file of exactly `seconds` (in samples) from `in`, optionally pitched.
std::vector<std::string> FitCommand(const std::string& in, const std::string& out, double seconds, int cents,
                                    std::string* error) {
    auto info = ReadWavInfo(in);
    if (!info) {
        *error = in + ": not a readable WAV";
        // An empty command is the failure signal that AddSegment tests for; a real one at least
        // holds the program name.
        return {};
    }
    const int64_t want = std::llround(seconds * kRate);
    // Converts the source's length to samples at kRate: 1000 frames at half that rate count as
    // 2000. The max keeps a rate of 0 from dividing by zero.
    const int64_t have = info->frames * kRate / std::max(1, info->rate);
    std::vector<std::string> cmd = Sox({in, "-r", kRateArg, "-c", "1", out});
    // Pitch stands before the pad or trim, so the length is settled last. 100 cents are one
    // semitone.
    if (cents != 0) cmd.insert(cmd.end(), {"pitch", std::to_string(cents)});
    if (want > have)
        cmd.insert(cmd.end(), {"pad", "0", fmt::format("{}s", want - have)});
    else
        cmd.insert(cmd.end(), {"trim", "0", fmt::format("{}s", want)});
    return cmd;
}

// An unreadable file counts as 0 seconds here; the error is reported when AddSegment tries to fit
// the same file.
double Seconds(const std::string& wav) {
    auto info = ReadWavInfo(wav);
    return info ? info->Seconds() : 0;
}

double RoundUpTo(double seconds, double beat) {
    // The small offset keeps a division that lands a hair above a whole number from adding a beat.
    // With a beat of 0.5, 1.3 becomes 1.5 and 1.5 stays 1.5.
    return std::ceil(seconds / beat - 1e-6) * beat;
}

// The music bed: a plucked bass walking I-V-vi-IV on the beat, looped to `seconds`.
Commands BedCommands(const std::string& tmp, double beat, double seconds, const std::string& out) {
    // The commands depend on each other in order: four notes of one beat each, the bar joined from
    // them, then the bar repeated.
    Commands c;
    std::vector<std::string> concat = Sox({});
    const char* roots[] = {"C3", "G2", "A2", "F2"};
    for (int i = 0; i < 4; ++i) {
        const std::string note = fmt::format("{}/bed{}.wav", tmp, i);
        c.push_back(Sox({"-n", "-r", kRateArg, "-c", "1", note, "synth", fmt::format("{}", beat), "pluck",
                         roots[i], "fade", "0", fmt::format("{}", beat), fmt::format("{}", beat * 0.5)}));
        concat.push_back(note);
    }
    const std::string bar = tmp + "/bar.wav";
    concat.push_back(bar);
    c.push_back(concat);
    // Rounds up to whole bars, then trims the surplus. For 7 seconds at a beat of 0.5 a bar lasts
    // 2 seconds, so 4 bars make 8 seconds and the trim cuts one. The repeat argument counts extra
    // plays, hence 3.
    const int repeats = static_cast<int>(std::ceil(seconds / (beat * 4)));
    c.push_back(Sox({bar, out, "repeat", std::to_string(std::max(0, repeats - 1)), "trim", "0",
                     fmt::format("{}s", std::llround(seconds * kRate))}));
    return c;
}

// A click on every beat, to clap along with.
Commands ClapCommands(const std::string& tmp, double beat, double seconds, const std::string& out) {
    const std::string clap = tmp + "/clap.wav";
    // The clap file lasts exactly one beat, 0.06 seconds of noise and the rest silence, so
    // repeating it keeps the clicks on the beat. This needs a beat of at least 0.06 seconds.
    const int beats = static_cast<int>(std::ceil(seconds / beat));
    return {Sox({"-n", "-r", kRateArg, "-c", "1", clap, "synth", "0.06", "pinknoise", "fade", "0", "0.06",
                 "0.05", "pad", "0", fmt::format("{}", beat - 0.06)}),
            Sox({clap, out, "repeat", std::to_string(std::max(0, beats - 1)), "trim", "0",
                 fmt::format("{}s", std::llround(seconds * kRate))})};
}

// The sound being put together. The last slide is open while its seconds are not above 0; EndSlide
// closes it and the next segment or silence opens another. Nothing runs until Finish, so the files
// named in segments do not exist before that.
struct Piece {
    std::vector<std::string> segments;  // fitted files, in order
    std::vector<SlideTiming> slides;
    double slideStart = 0;  // where the open slide began
    double at = 0;          // the end of the last segment
    Commands commands;
};

// A speech file fitted into `seconds`; its words are cued in the open slide.
bool AddSegment(Piece& piece, const std::string& tmp, const std::string& in, double seconds, int cents,
                std::string* error) {
    // Numbered by the segments so far, so a WAV that is used twice still gets its own file each
    // time.
    const std::string out = fmt::format("{}/seg{}.wav", tmp, piece.segments.size());
    auto cmd = FitCommand(in, out, seconds, cents, error);
    // Returns before the piece is changed, with the error already set by FitCommand.
    if (cmd.empty()) return false;
    if (piece.slides.empty() || piece.slides.back().seconds > 0) piece.slides.push_back({});
    // Cues count from the start of the slide, so this has to run before `at` moves on. If the
    // slide already holds 1.0 second, a word starting at 0.25 in this file gets the cue 1.25.
    // Words past the end of the slot are dropped, and a missing word file gives no cues.
    for (double start : ReadNumbers(WordTimesFile(in)))
        if (start < seconds) piece.slides.back().cues.push_back(piece.at - piece.slideStart + start);
    piece.commands.push_back(cmd);
    piece.segments.push_back(out);
    piece.at += seconds;
    return true;
}

// Takes up time in the open slide without adding a cue.
void AddSilence(Piece& piece, const std::string& tmp, double seconds) {
    const std::string out = fmt::format("{}/seg{}.wav", tmp, piece.segments.size());
    piece.commands.push_back(Sox({"-n", "-r", kRateArg, "-c", "1", out, "trim", "0",
                                  fmt::format("{}s", std::llround(seconds * kRate))}));
    piece.segments.push_back(out);
    if (piece.slides.empty() || piece.slides.back().seconds > 0) piece.slides.push_back({});
    piece.at += seconds;
}

// Closes the open slide at the end of the last segment.
void EndSlide(Piece& piece) {
    // Needs a segment or silence added since the last call; otherwise the last slide is one
    // already closed and its seconds would be overwritten with 0.
    piece.slides.back().seconds = piece.at - piece.slideStart;
    piece.slideStart = piece.at;
}

// Joins the segments, mixes the backing under them, writes the OGG and the timing.
bool Finish(Piece& piece, const Commands& backing, const std::string& backingWav, double backingVolume,
            const Timed& out, const std::string& tmp, std::string* error) {
    // Given several input files and no mixing option, sox plays them one after another.
    std::vector<std::string> join = Sox({});
    join.insert(join.end(), piece.segments.begin(), piece.segments.end());
    const std::string voice = tmp + "/voice.wav";
    join.push_back(voice);
    piece.commands.push_back(join);
    piece.commands.insert(piece.commands.end(), backing.begin(), backing.end());
    // Both volumes are given because -m would otherwise scale its inputs down by their number. The
    // norm after the mix brings the peak to -1 dB, so backingVolume sets the balance, not the
    // final loudness.
    piece.commands.push_back(Sox({"-m", "-v", "1", voice, "-v", fmt::format("{}", backingVolume), backingWav,
                                  "-C", "3", PartName(out.ogg), "norm", "-1"}));
    if (!RunTools(piece.commands, error)) return false;
    std::ostringstream timing;
    // One line per slide: its length, then its cues. A slide of 4 seconds with words at 0.25 and
    // 1.25 gives "4 0.25 1.25"; the title slide gives its length alone.
    for (const auto& slide : piece.slides) {
        timing << slide.seconds;
        for (double cue : slide.cues) timing << " " << cue;
        timing << "\n";
    }
    // The OGG is committed last, and only once its timing has been written.
    return WriteFileAtomic(out.timing, timing.str(), error) && CommitPart(out.ogg, error);
}

// Deletes whatever is in tmp both before and after, on failure too, so it must be a folder of its
// own and the results have to go elsewhere.
bool WithTmp(const std::string& tmp, const std::function<bool()>& make) {
    fs::remove_all(tmp);
    MakeFolders(tmp);
    const bool ok = make();
    fs::remove_all(tmp);
    return ok;
}

}  // namespace

bool MakeSpeech(const std::string& text, bool slow, const std::string& wavOut, const std::string& oggOut,
                std::string* error) {
    Speech speech;
    if (!Speak(text, slow, &speech, error)) return false;
    const std::string raw = PartName(wavOut) + ".raw.wav";
    if (!WriteWav(raw, speech.samples, speech.rate, error)) return false;
    // The voice starts at once (Speak trims the lead, so the word times hold); the tail is trimmed here.
    Commands c = {Sox({raw, "-r", kRateArg, "-c", "1", PartName(wavOut), "reverse", "silence", "1", "0.02",
                       "0.5%", "reverse", "norm", "-1", "pad", fmt::format("{}", kSpeechLead), "0.1"}),
                  Sox({PartName(wavOut), "-C", "3", PartName(oggOut)})};
    // The WAV is padded with kSpeechLead of silence at its start, so each word start moves by the
    // same amount. The tail is trimmed by reversing the sound, cutting the silence that now leads,
    // and reversing back, which leaves the starts untouched.
    std::ostringstream starts;
    for (double s : speech.wordStarts) starts << s + kSpeechLead << "\n";
    // The tools run first because the OGG is made from the WAV's part name. The word times are
    // written before the WAV is committed.
    const bool ok = RunTools(c, error) && WriteFileAtomic(WordTimesFile(wavOut), starts.str(), error) &&
                    CommitPart(wavOut, error) && CommitPart(oggOut, error);
    // Reached whether or not the steps above succeeded.
    fs::remove(raw);
    return ok;
}

bool MakeSong(const std::vector<std::string>& wordWavs, const Timed& out, const std::string& tmp,
              std::string* error) {
    return WithTmp(tmp, [&] {
        Piece p;
        AddSilence(p, tmp, kTitleSeconds);
        EndSlide(p);
        for (int round = 0; round < kSongRounds; ++round) {
            for (size_t i = 0; i < wordWavs.size(); ++i) {
                // At least 0.2 seconds of gap, then up to the next whole second, which is two
                // beats: a word of 0.7 takes 1 second, one of 0.9 takes 2. The title lasts 2
                // seconds, so each word starts on a beat.
                const double slot = RoundUpTo(Seconds(wordWavs[i]) + 0.2, kSongBeat * 2);
                // The second round enters the tune three notes later: word 0 gets 500 cents
                // instead of 0, and word 5 wraps from index 8 to 0.
                const int cents = kTune[(i + static_cast<size_t>(round) * 3) % std::size(kTune)];
                if (!AddSegment(p, tmp, wordWavs[i], slot, cents, error)) return false;
                EndSlide(p);
            }
        }
        const std::string bed = tmp + "/bed.wav";
        // The bed is cut to p.at, so its commands can be built only after the last segment is in.
        return Finish(p, BedCommands(tmp, kSongBeat, p.at, bed), bed, 0.45, out, tmp, error);
    });
}

bool MakeChant(const std::vector<std::string>& wordWavs, const std::vector<std::string>& sentenceWavs,
               const Timed& out, const std::string& tmp, std::string* error) {
    return WithTmp(tmp, [&] {
        Piece p;
        // A whole number of beats, so that every word lands on a clap.
        AddSilence(p, tmp, RoundUpTo(kTitleSeconds, kChantBeat));
        EndSlide(p);
        // Words and sentences are paired by position; what the longer list has beyond the shorter
        // one is left out.
        for (size_t i = 0; i < wordWavs.size() && i < sentenceWavs.size(); ++i) {
            const double wordSlot = RoundUpTo(Seconds(wordWavs[i]), kChantBeat);
            // Each slot is a whole number of beats, so the next one starts on a clap. If the beat
            // were 0.5, a word of 0.6 would take 1.0 and a sentence of 1.3 would take 2.0. The
            // word is spoken twice, so the slide would last 4 seconds.
            const double sentenceSlot = RoundUpTo(Seconds(sentenceWavs[i]) + 0.3, kChantBeat);
            if (!AddSegment(p, tmp, wordWavs[i], wordSlot, 0, error) ||
                !AddSegment(p, tmp, wordWavs[i], wordSlot, 0, error) ||
                !AddSegment(p, tmp, sentenceWavs[i], sentenceSlot, 0, error))
                return false;
            EndSlide(p);
        }
        const std::string claps = tmp + "/claps.wav";
        return Finish(p, ClapCommands(tmp, kChantBeat, p.at, claps), claps, 0.5, out, tmp, error);
    });
}

bool MakeStory(const std::vector<std::string>& sentenceWavs, const Timed& out, const std::string& tmp,
               std::string* error) {
    return WithTmp(tmp, [&] {
        Piece p;
        AddSilence(p, tmp, kTitleSeconds);
        EndSlide(p);
        for (const auto& wav : sentenceWavs) {
            // Leaves a second of silence after each sentence. Slots are not rounded here, so
            // sentences need not start on the bed's beat.
            const double slot = Seconds(wav) + 1.0;
            if (!AddSegment(p, tmp, wav, slot, 0, error)) return false;
            EndSlide(p);
        }
        const std::string bed = tmp + "/bed.wav";
        return Finish(p, BedCommands(tmp, 1.0, p.at, bed), bed, 0.2, out, tmp, error);
    });
}

// A missing file gives an empty list, and reading stops at the first thing that is not a number.
std::vector<double> ReadNumbers(const std::string& path) {
    std::vector<double> numbers;
    std::istringstream in(ReadText(path).value_or(""));
    for (double n; in >> n;) numbers.push_back(n);
    return numbers;
}

std::vector<SlideTiming> ReadTiming(const std::string& path) {
    std::vector<SlideTiming> slides;
    std::istringstream in(ReadText(path).value_or(""));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        SlideTiming slide;
        // Blank lines and lines that do not start with a number add no slide, so they do not shift
        // the slides after them by an empty entry.
        if (!(fields >> slide.seconds)) continue;
        for (double cue; fields >> cue;) slide.cues.push_back(cue);
        slides.push_back(std::move(slide));
    }
    return slides;
}

// MakeSpeech writes and AddSegment reads through this name, so the two agree: a/cat.wav goes with
// a/cat.words.
std::string WordTimesFile(const std::string& wav) {
    return fs::path(wav).replace_extension(".words").string();
}

namespace {

// A built-in sound: a run of notes (each "timbre frequency seconds"), or one synth line.
struct Recipe {
    std::vector<std::vector<std::string>> notes;  // synth arguments per note, joined in order
    std::vector<std::string> effects;             // applied to the whole
};

// The fade ends at the note's full length and takes its last 40 percent, so a note of 0.5 seconds
// dies away over 0.2 and joins the next without a click.
std::vector<std::string> Note(const char* timbre, const char* pitch, double seconds) {
    return {"synth",
            fmt::format("{}", seconds),
            timbre,
            pitch,
            "fade",
            "0",
            fmt::format("{}", seconds),
            fmt::format("{}", seconds * 0.4)};
}

// A looping tune for a game: `tune` notes over the same notes an octave down.
Recipe Music(std::vector<const char*> tune, double step) {
    Recipe r;
    // Four passes over an eight-note tune give 32 notes; at 0.25 seconds each they last 8 seconds.
    for (int round = 0; round < 4; ++round)
        for (const char* n : tune) r.notes.push_back(Note("pluck", n, step));
    r.effects = {"gain", "-6"};
    return r;
}

const std::map<std::string, Recipe>& Recipes() {
    // Built on the first call and kept for the whole run, so references and iterators into it stay
    // valid. A pitch such as "600-1400" sweeps between the two frequencies.
    static const std::map<std::string, Recipe> recipes = {
        {"card_click", {{Note("square", "1400", 0.04)}, {"gain", "-12"}}},
        {"normal_click", {{Note("sine", "900", 0.05)}, {"gain", "-6"}}},
        {"correct",
         {{Note("pluck", "C5", 0.1), Note("pluck", "E5", 0.1), Note("pluck", "G5", 0.1),
           Note("pluck", "C6", 0.35)},
          {"gain", "-3"}}},
        {"wrong", {{Note("square", "A3", 0.18), Note("square", "F3", 0.3)}, {"gain", "-14"}}},
        {"gameover",
         {{Note("pluck", "G4", 0.3), Note("pluck", "E4", 0.3), Note("pluck", "C4", 0.6)}, {"gain", "-3"}}},
        {"mission_clear",
         {{Note("pluck", "C5", 0.15), Note("pluck", "E5", 0.15), Note("pluck", "G5", 0.15),
           Note("pluck", "C6", 0.15), Note("pluck", "E6", 0.15), Note("pluck", "G6", 0.6)},
          {"gain", "-3"}}},
        {"hit_item", {{{"synth", "0.15", "sine", "600-1400", "fade", "0", "0.15", "0.05"}}, {"gain", "-6"}}},
        {"show_hint",
         {{{"synth", "0.4", "sine", "1200-2000", "fade", "0", "0.4", "0.2", "tremolo", "12", "60"}},
          {"gain", "-8"}}},
        {"gamestart",
         {{Note("pluck", "G4", 0.12), Note("pluck", "C5", 0.12), Note("pluck", "E5", 0.12),
           Note("pluck", "G5", 0.4)},
          {"gain", "-3"}}},
        {"carEffSound_01_break",
         {{{"synth", "0.5", "brownnoise", "fade", "0", "0.5", "0.35"}}, {"lowpass", "1200", "gain", "-4"}}},
        {"carEffSound_02_warming",
         {{{"synth", "1.0", "sawtooth", "55", "tremolo", "9", "70"}}, {"lowpass", "500", "gain", "-8"}}},
        {"carEffSound_03_start_gone",
         {{{"synth", "1.2", "sawtooth", "60-260", "fade", "0", "1.2", "0.5"}},
          {"lowpass", "900", "gain", "-6"}}},
        {"game08_jump", {{{"synth", "0.25", "sine", "300-900", "fade", "0", "0.25", "0.1"}}, {"gain", "-8"}}},
        {"bgm_game01", Music({"C5", "E5", "G5", "E5", "A5", "G5", "E5", "D5"}, 0.25)},
        {"bgm_game02", Music({"G4", "G4", "D5", "D5", "E5", "D5", "C5", "B4"}, 0.2)},
        {"bgm_game03", Music({"E5", "D5", "C5", "D5", "E5", "E5", "E5", "G4"}, 0.3)},
        {"bgm_game04", Music({"A4", "C5", "E5", "C5", "D5", "F5", "A5", "F5"}, 0.35)},
        {"bgm_game06", Music({"F5", "A5", "C6", "A5", "G5", "E5", "C5", "E5"}, 0.28)},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string>& BuiltinSoundNames() {
    // Filled once from the map, so the names come sorted and without duplicates.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, recipe] : Recipes()) all.push_back(name);
        return all;
    }();
    return names;
}

bool MakeBuiltinSound(const std::string& name, const std::string& oggOut, const std::string& tmp,
                      std::string* error) {
    auto it = Recipes().find(name);
    // An unknown name fails before tmp is touched.
    if (it == Recipes().end()) {
        *error = "no recipe for " + name;
        return false;
    }
    return WithTmp(tmp, [&] {
        Commands c;
        std::vector<std::string> join = Sox({});
        for (size_t i = 0; i < it->second.notes.size(); ++i) {
            const std::string note = fmt::format("{}/n{}.wav", tmp, i);
            std::vector<std::string> cmd = Sox({"-n", "-r", kRateArg, "-c", "1", note});
            cmd.insert(cmd.end(), it->second.notes[i].begin(), it->second.notes[i].end());
            c.push_back(cmd);
            join.push_back(note);
        }
        // In a sox command the output file comes after the inputs and before the effects, so the
        // order of these two steps matters. A recipe with one note takes the same path, and the
        // join then just applies the effects.
        join.push_back(PartName(oggOut));
        join.insert(join.end(), it->second.effects.begin(), it->second.effects.end());
        c.push_back(join);
        return RunTools(c, error) && CommitPart(oggOut, error);
    });
}

}  // namespace course
