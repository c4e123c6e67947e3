/*
 * Plans and runs the making of the course's records, pictures, sounds, videos and archives.
 * BuildCourse loads the books, writes the records, then takes the four Planner methods in turn and
 * hands each job list to RunJobs. A job carries its outputs, a function giving a key text for its
 * inputs, and a function that makes the outputs; with an unchanged key and its outputs in place it
 * is skipped. UnitFiles works out a unit's paths, so the phase that makes a file and the one that
 * reads it agree on where it lies. The phases must keep their order, because later jobs read files
 * that earlier ones left on disk.
 */
#include "course/tool/course_build.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "course/tool/audio.h"
#include "course/tool/contact_sheet.h"
#include "course/tool/course_source.h"
#include "course/tool/files.h"
#include "course/tool/jobs.h"
#include "course/tool/layout.h"
#include "course/tool/names.h"
#include "course/tool/packages.h"
#include "course/tool/pictures.h"
#include "course/tool/records.h"
#include "course/tool/video.h"
#include "engine/core/logger.h"
#include "model/game_instructions.h"

namespace course {
namespace fs = std::filesystem;

namespace {

// Bump when a recipe changes, so that everything it made is made again.
constexpr const char* kRecipeVersion = "4";

Rgb BookColour(BookType book) {
    engine::Color c = EbookUtils::GetBookTypeColor(book);
    auto byte = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// Joins the parts behind the recipe version: {"speech", "cat", "plain"} gives
// "4|speech|cat|plain". Whatever an output depends on belongs among the parts, or a change to it
// leaves the old output standing.
std::string Key(std::initializer_list<std::string> parts) {
    std::string key = kRecipeVersion;
    for (const auto& p : parts) key += "|" + p;
    return key;
}

// Keeps the order of the list, so the same sounds in a new order give a new text and the track is
// made again. The key functions call it once an earlier phase has made the files.
std::string HashesOf(const std::vector<std::string>& files) {
    std::string all;
    for (const auto& f : files) all += HashFile(f) + ",";
    return all;
}

// The work files of one unit.
struct UnitFiles {
    // These are references, so the layout, book and unit must outlive this object. Jobs run after
    // it is gone, which is why their functions capture strings taken from it and not the object.
    const Layout& layout;
    const Book& book;
    const Unit& unit;

    std::string Picture(const Word& w) const {
        return layout.UnitWork("pictures", book.type, unit.number) + "/" + w.item + ".png";
    }
    std::string Speech(const std::string& name, const char* ext) const {
        return layout.UnitWork("speech", book.type, unit.number) + "/" + name + ext;
    }
    std::string Track(const char* kind, const char* ext) const {
        return layout.UnitWork("tracks", book.type, unit.number) + "/" + kind + ext;
    }
    Timed TrackFiles(const char* kind) const { return {Track(kind, ".ogg"), Track(kind, ".txt")}; }
    // False for a review unit too, as an empty optional equals no GameType. The plain sentence
    // speech is made for every unit regardless, because chant and story are built from it; this
    // decides the slow speech and what goes into the sound package.
    bool HasSentenceSounds() const { return unit.game == GameType::GAME07; }
    // Whatever makes, packs or lists songs has to follow this rule, or it names a file that no job
    // makes. ArchivesAndContactFrames and WriteRecords test unit.review themselves, so a change
    // here has to be made there too.
    bool HasSong() const { return !unit.review; }

    std::vector<std::string> WordWavs() const {
        std::vector<std::string> v;
        for (const auto& w : unit.words) v.push_back(Speech(w.item, ".wav"));
        return v;
    }
    // The speech files with the word times beside them: what a track's timing is made from.
    static std::vector<std::string> WithWordTimes(const std::vector<std::string>& wavs) {
        std::vector<std::string> v = wavs;
        for (const auto& w : wavs) v.push_back(WordTimesFile(w));
        return v;
    }
    std::vector<std::string> SentenceWavs() const {
        std::vector<std::string> v;
        for (const auto& w : unit.words) v.push_back(Speech(SentenceSound(w.item), ".wav"));
        return v;
    }
    std::vector<std::string> Pictures() const {
        std::vector<std::string> v;
        for (const auto& w : unit.words) v.push_back(Picture(w));
        return v;
    }
    // Scratch path with book, unit and track in its name, ending in "_u3_song" for the song of
    // unit 3, so that no two track jobs share one.
    std::string Tmp(const std::string& what) const {
        return layout.Work() + "/tmp/" + ToLower(Name(book.type)) + "_u" + std::to_string(unit.number) + "_" +
               what;
    }
};

class Planner {
public:
    Planner(const Course& course, const Layout& layout, std::string artDir)
        : course_(course), layout_(layout), artDir_(std::move(artDir)) {}

    template <class F>
    void ForEachUnit(F f) const {
        for (const auto& book : course_.books)
            for (const auto& unit : book.units) f(UnitFiles{layout_, book, unit});
    }

    // No job here reads another's output, so their order does not matter. The picture jobs capture
    // `this` to reach artDir_, so the Planner has to live until RunJobs has returned.
    std::vector<Job> PicturesAndSpeech() const {
        std::vector<Job> jobs;
        ForEachUnit([&](const UnitFiles& u) {
            for (const auto& w : u.unit.words) {
                const std::string png = u.Picture(w);
                const std::string svg = PictureSourceFile(w.picture, artDir_);
                jobs.push_back(
                    {"picture " + png,
                     {png},
                     [=] {
                         // A picture with a source file is keyed by that file's hash as well as
                         // its name, so redrawn art is rendered again. Without a source file an
                         // empty part stands in the hash's place.
                         return Key({"picture", w.picture, svg.empty() ? "" : HashFile(svg)});
                     },
                     [=, this](std::string* e) { return RenderPicture(w.picture, artDir_, png, e); }});
                AddSpeech(jobs, u, w.item, w.word, false);
                AddSpeech(jobs, u, SentenceSound(w.item), w.sentence, false);
                if (u.HasSentenceSounds()) AddSpeech(jobs, u, SlowSentenceSound(w.item), w.sentence, true);
            }
        });
        // These take no source file, so the name and the recipe version are all their key holds.
        // After a change to how one is made, kRecipeVersion has to go up or the old sound stays.
        for (const auto& name : BuiltinSoundNames()) {
            const std::string ogg = BuiltinSound(name);
            const std::string tmp = layout_.Work() + "/tmp/builtin_" + name;
            jobs.push_back({"sound " + name,
                            {ogg},
                            [=] {
                                return Key({"builtin", name});
                            },
                            [=](std::string* e) { return MakeBuiltinSound(name, ogg, tmp, e); }});
        }
        // The games' spoken instructions, in the voice of the words, built in beside the effects.
        for (const auto& spoken : GameInstructions::AllSpoken()) {
            const std::string wav = BuiltinWork(spoken.clip, ".wav"), ogg = BuiltinWork(spoken.clip, ".ogg");
            jobs.push_back({"speech " + spoken.clip,
                            {wav, ogg, WordTimesFile(wav)},
                            [=] {
                                return Key({"speech", spoken.text, "plain"});
                            },
                            [=](std::string* e) { return MakeSpeech(spoken.text, false, wav, ogg, e); }});
        }
        return jobs;
    }

    std::vector<Job> TracksAndPackages() const {
        std::vector<Job> jobs;
        ForEachUnit([&](const UnitFiles& u) {
            AddTracks(jobs, u);
            AddUnitPackages(jobs, u);
        });
        for (const auto& book : course_.books) AddContactSheet(jobs, book);
        // One package serves the whole course and joins the effects with the spoken instructions.
        // Both lie in the same work folder and archive under their bare names, so a clip must not
        // bear the name of an effect.
        std::vector<ZipMember> builtin;
        for (const auto& name : BuiltinSoundNames()) builtin.push_back({name + ".ogg", BuiltinSound(name)});
        for (const auto& spoken : GameInstructions::AllSpoken())
            builtin.push_back({spoken.clip + ".ogg", BuiltinWork(spoken.clip, ".ogg")});
        AddZip(jobs, layout_.Packages() + "/" + kGameAudioPackage, builtin);
        return jobs;
    }

    // The tracks are packed here and not a phase earlier, because they have to be on disk before
    // an archive of them is made.
    std::vector<Job> VideosAndTrackPackages() const {
        std::vector<Job> jobs;
        ForEachUnit([&](const UnitFiles& u) {
            std::vector<VideoCard> cards;
            for (const auto& w : u.unit.words) cards.push_back({w.picture, w.word, w.sentence});
            if (u.HasSong()) {
                // The song goes through the cards twice: 6 words make 12 cards, and card 7 is word
                // 1 again. Chant and story show each card once.
                std::vector<VideoCard> twice = cards;
                twice.insert(twice.end(), cards.begin(), cards.end());
                AddVideo(jobs, u, ContentsListMenuType::SOUND, VideoStyle::Song, twice, u.TrackFiles("song"));
            }
            AddVideo(jobs, u, ContentsListMenuType::CHANT, VideoStyle::Chant, cards, u.TrackFiles("chant"));
            AddVideo(jobs, u, ContentsListMenuType::STORY, VideoStyle::Story, cards, u.TrackFiles("story"));
        });
        for (const auto& book : course_.books)
            AddZip(jobs, layout_.Packages() + "/" + TrackPackage(book.type), TrackMembers(book));
        return jobs;
    }

    std::vector<Job> ArchivesAndContactFrames() const {
        std::vector<Job> jobs;
        for (const auto& book : course_.books) {
            std::vector<ZipMember> packages;
            for (const auto& unit : book.units)
                for (auto kind : {AssetBundleType::SPRITE, AssetBundleType::AUDIO}) {
                    const std::string name = UnitPackage(book.type, kind, unit.number);
                    packages.push_back({name, layout_.Packages() + "/" + name});
                }
            packages.push_back({TrackPackage(book.type), layout_.Packages() + "/" + TrackPackage(book.type)});
            const std::string level = EbookUtils::GetBookTypeFullName(book.type, true);
            AddZip(jobs,
                   layout_.Server() + "/android/" + level + "/" +
                       EbookUtils::GetAssetZipName(book.type, AssetZipType::ASSETBUNDLE),
                   packages);
            for (auto [zipKind, menuKind] : {std::pair{AssetZipType::SOUND, ContentsListMenuType::SOUND},
                                             std::pair{AssetZipType::CHANT, ContentsListMenuType::CHANT},
                                             std::pair{AssetZipType::STORY, ContentsListMenuType::STORY}}) {
                std::vector<ZipMember> videos;
                for (const auto& unit : book.units) {
                    // A review unit gets no song video, so listing one would ask the archive for a
                    // file that does not exist. A book of 10 units with one review has 9 songs,
                    // but 10 chants and 10 stories.
                    if (menuKind == ContentsListMenuType::SOUND && unit.review) continue;
                    const std::string name = VideoName(menuKind, book.type, unit.number);
                    videos.push_back({name + ".mp4", layout_.Video(menuKind, name)});
                }
                AddZip(jobs, layout_.Server() + "/" + EbookUtils::GetAssetZipName(book.type, zipKind),
                       videos);
            }
        }
        AddContactFrames(jobs);
        std::vector<ZipMember> data;
        // Takes whatever lies in the data folder when this phase is planned. WriteRecords has
        // already removed the files that are no longer records, so old ones do not get into the
        // archive.
        for (const auto& entry : fs::directory_iterator(layout_.Data()))
            data.push_back({entry.path().filename().string(), entry.path().string()});
        // directory_iterator promises no order. Sorting by name keeps the member list the same
        // from run to run while the set of records is the same.
        std::sort(data.begin(), data.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        AddZip(jobs, layout_.Server() + "/" + kContentsDataZip, data);
        return jobs;
    }

private:
    std::string BuiltinSound(const std::string& name) const { return BuiltinWork(name, ".ogg"); }
    std::string BuiltinWork(const std::string& name, const char* ext) const {
        return layout_.Work() + "/builtin/" + name + ext;
    }

    // Text and speed make the key, so an edited sentence is spoken again while the others stay.
    // One job makes all three files, so the sound and its word times come from the same run.
    void AddSpeech(std::vector<Job>& jobs, const UnitFiles& u, const std::string& name,
                   const std::string& text, bool slow) const {
        const std::string wav = u.Speech(name, ".wav"), ogg = u.Speech(name, ".ogg");
        jobs.push_back({"speech " + wav,
                        {wav, ogg, WordTimesFile(wav)},
                        [=] {
                            return Key({"speech", text, slow ? "slow" : "plain"});
                        },
                        [=](std::string* e) { return MakeSpeech(text, slow, wav, ogg, e); }});
    }

    void AddTracks(std::vector<Job>& jobs, const UnitFiles& u) const {
        const auto words = u.WordWavs(), sentences = u.SentenceWavs();
        const auto wordInputs = UnitFiles::WithWordTimes(words),
                   sentenceInputs = UnitFiles::WithWordTimes(sentences);
        if (u.HasSong()) {
            const Timed song = u.TrackFiles("song");
            const std::string tmp = u.Tmp("song");
            jobs.push_back({"song " + song.ogg,
                            {song.ogg, song.timing},
                            [=] {
                                return Key({"song", HashesOf(wordInputs)});
                            },
                            [=](std::string* e) { return MakeSong(words, song, tmp, e); }});
        }
        const Timed chant = u.TrackFiles("chant");
        const std::string chantTmp = u.Tmp("chant");
        jobs.push_back({"chant " + chant.ogg,
                        {chant.ogg, chant.timing},
                        [=] {
                            return Key({"chant", HashesOf(wordInputs), HashesOf(sentenceInputs)});
                        },
                        [=](std::string* e) { return MakeChant(words, sentences, chant, chantTmp, e); }});
        const Timed story = u.TrackFiles("story");
        const std::string storyTmp = u.Tmp("story");
        jobs.push_back({"story " + story.ogg,
                        {story.ogg, story.timing},
                        [=] {
                            return Key({"story", HashesOf(sentenceInputs)});
                        },
                        [=](std::string* e) { return MakeStory(sentences, story, storyTmp, e); }});
    }

    void AddUnitPackages(std::vector<Job>& jobs, const UnitFiles& u) const {
        std::vector<ZipMember> sprites, sounds;
        for (const auto& w : u.unit.words) {
            sprites.push_back({w.item + ".png", u.Picture(w)});
            sounds.push_back({w.item + ".ogg", u.Speech(w.item, ".ogg")});
            // The same test as in PicturesAndSpeech, which makes the slow sound only where it
            // holds. The two have to stay in step, or the package would ask for a sound that was
            // not made.
            if (u.HasSentenceSounds())
                for (const auto& name : {SentenceSound(w.item), SlowSentenceSound(w.item)})
                    sounds.push_back({name + ".ogg", u.Speech(name, ".ogg")});
        }
        AddZip(jobs,
               layout_.Packages() + "/" + UnitPackage(u.book.type, AssetBundleType::SPRITE, u.unit.number),
               sprites);
        AddZip(jobs,
               layout_.Packages() + "/" + UnitPackage(u.book.type, AssetBundleType::AUDIO, u.unit.number),
               sounds);
    }

    // Gives the names that WriteRecords puts in the book's track list, with ".ogg" added and in
    // the same order: unit by unit, song before chant. Both form them with TrackName from number
    // and theme, so a change to one has to go into the other. Stories are in neither.
    std::vector<ZipMember> TrackMembers(const Book& book) const {
        std::vector<ZipMember> tracks;
        for (const auto& unit : book.units) {
            UnitFiles u{layout_, book, unit};
            if (u.HasSong())
                tracks.push_back(
                    {TrackName(unit.number, unit.theme, "Song") + ".ogg", u.Track("song", ".ogg")});
            tracks.push_back(
                {TrackName(unit.number, unit.theme, "Chant") + ".ogg", u.Track("chant", ".ogg")});
        }
        return tracks;
    }

    void AddContactSheet(std::vector<Job>& jobs, const Book& book) const {
        std::vector<ContactRow> rows;
        std::vector<std::string> all;
        for (const auto& unit : book.units) {
            UnitFiles u{layout_, book, unit};
            ContactRow row{fmt::format("Unit {}  {}", unit.number, unit.theme), u.Pictures(), {}};
            for (const auto& w : unit.words) row.words.push_back(w.word);
            all.insert(all.end(), row.pictures.begin(), row.pictures.end());
            rows.push_back(std::move(row));
        }
        const std::string out =
            layout_.Contact() + "/" + EbookUtils::GetBookTypeFullName(book.type, true) + ".png";
        const std::string title = EbookUtils::GetBookTypeFullName(book.type, false);
        const Rgb colour = BookColour(book.type);
        // The sheet's labels and words enter the key as plain text, such as "Unit 3
        // Toys:ball,doll;", while the pictures count by their hashes.
        std::string words;
        for (const auto& r : rows) words += r.label + ":" + fmt::format("{}", fmt::join(r.words, ",")) + ";";
        jobs.push_back({"contact sheet " + out,
                        {out},
                        [=] {
                            return Key({"contact", words, HashesOf(all)});
                        },
                        [=](std::string* e) { return RenderContactSheet(title, colour, rows, out, e); }});
    }

    // Words, sentences and art go into `source` while the job is planned; the track's two files
    // are hashed when the key is asked for. `cards` is taken in the order shown, repeats included,
    // so a new order of words remakes the video.
    void AddVideo(std::vector<Job>& jobs, const UnitFiles& u, ContentsListMenuType kind, VideoStyle style,
                  const std::vector<VideoCard>& cards, const Timed& track) const {
        const std::string mp4 = layout_.Video(kind, VideoName(kind, u.book.type, u.unit.number));
        VideoScript script{style, u.unit.number, u.unit.theme, BookColour(u.book.type), artDir_, cards, {}};
        std::string source = fmt::format("{}|{}|{}", static_cast<int>(style), u.unit.number, u.unit.theme);
        for (const auto& c : cards) {
            const std::string svg = PictureSourceFile(c.picture, artDir_);
            source +=
                "|" + c.picture + "|" + c.word + "|" + c.sentence + "|" + (svg.empty() ? "" : HashFile(svg));
        }
        jobs.push_back(
            {"video " + mp4,
             {mp4},
             [=] {
                 return Key({"video", kVideoRecipe, source, HashFile(track.timing), HashFile(track.ogg)});
             },
             [=](std::string* e) mutable {
                 // The timing is read as the job runs, to go with the track it was made with. The
                 // function is `mutable` so that it can fill in its own copy of the script.
                 script.timing = ReadTiming(track.timing);
                 return MakeVideo(script, track.ogg, mp4, e);
             }});
    }

    // Strips of the first unit's song, chant and story, beside the books' contact sheets.
    void AddContactFrames(std::vector<Job>& jobs) const {
        // front() needs a book and a unit to be there. That unit must not be a review one either,
        // since the first strip is taken from its song video.
        const Book& book = course_.books.front();
        UnitFiles u{layout_, book, book.units.front()};
        for (auto [kind, track] :
             {std::pair{ContentsListMenuType::SOUND, "song"}, std::pair{ContentsListMenuType::CHANT, "chant"},
              std::pair{ContentsListMenuType::STORY, "story"}}) {
            const std::string name = VideoName(kind, book.type, u.unit.number);
            const std::string mp4 = layout_.Video(kind, name), png = layout_.Contact() + "/" + name + ".png";
            const std::string timing = u.Track(track, ".txt");
            jobs.push_back({"contact frames " + png,
                            {png},
                            [=] {
                                return Key({"frames", HashFile(mp4)});
                            },
                            [=](std::string* e) {
                                // The length is the sum of the timing's parts: 2, 3 and 2.5
                                // seconds give 7.5, and the strip's pictures are spread over that.
                                double seconds = 0;
                                for (const auto& s : ReadTiming(timing)) seconds += s.seconds;
                                return RenderContactFrames(mp4, seconds, png, e);
                            }});
        }
    }

    // The members are captured by value, since the callers' lists are gone by the time the job
    // runs.
    static void AddZip(std::vector<Job>& jobs, const std::string& out,
                       const std::vector<ZipMember>& members) {
        jobs.push_back({"zip " + out,
                        {out},
                        [=] { return ZipKey(members); },
                        [=](std::string* e) { return WriteZip(out, members, e); }});
    }

    const Course& course_;
    const Layout& layout_;
    std::string artDir_;
};

// The records, and the track list of each book's audio menu; stale records are removed.
bool WriteRecords(const Course& course, const Layout& layout) {
    // An error from MakeRecords does not stop the writing, but it makes the result false, and
    // BuildCourse then ends before a single job is planned.
    std::vector<std::string> errors;
    auto records = MakeRecords(course, &errors);
    for (const auto& book : course.books) {
        nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
        for (const auto& unit : book.units) {
            if (!unit.review) tracks.push_back(TrackName(unit.number, unit.theme, "Song"));
            tracks.push_back(TrackName(unit.number, unit.theme, "Chant"));
        }
        nlohmann::ordered_json list = {{"book", std::string(Name(book.type))}, {"tracks", tracks}};
        // The list has to go into `records` with the rest, or the clean-up below would take its
        // file for a stale one.
        records[BookKey(book.type) + "_audio_tracks"] = list.dump(2);
    }
    for (const auto& e : errors) engine::Logger::Error("course: " + e);
    std::string error;
    for (const auto& [name, text] : records)
        if (!WriteFileIfChanged(layout.Data() + "/" + name + ".json", text + "\n", &error))
            errors.push_back(error);
    // Removes each file whose name without its ending is no key of `records`. Without this a unit
    // dropped from the source would keep its records in the contents archive, which packs the
    // whole folder. Nothing else can be kept here for the same reason.
    for (const auto& entry : fs::directory_iterator(layout.Data()))
        if (!records.count(entry.path().stem().string())) fs::remove(entry.path());
    if (!error.empty()) engine::Logger::Error("course: " + error);
    return errors.empty();
}

}  // namespace

int BuildCourse(const BuildOptions& options) {
    std::vector<std::string> errors;
    auto course = LoadCourse(options.source + "/books", options.fixture, &errors);
    for (const auto& e : errors) engine::Logger::Error("course: " + e);
    if (!course) return 1;

    Layout layout{options.out};
    MakeFolders(layout.Data());
    if (!WriteRecords(*course, layout)) return 1;

    Planner planner(*course, layout, options.source + "/art");
    JobStats total;
    // Methods and not finished lists, because a phase is planned only after the one before has
    // run. Tracks are made from speech, videos from tracks, and the archives from packages and
    // videos.
    const std::vector<std::pair<const char*, std::vector<Job> (Planner::*)() const>> phases = {
        {"pictures and speech", &Planner::PicturesAndSpeech},
        {"tracks and packages", &Planner::TracksAndPackages},
        {"videos and track packages", &Planner::VideosAndTrackPackages},
        {"archives and contact frames", &Planner::ArchivesAndContactFrames},
    };
    for (const auto& [name, make] : phases) {
        const auto jobs = (planner.*make)();
        JobStats s = RunJobs(jobs, layout.Stamps(), options.jobs);
        fmt::print("course: {}: {} run, {} up to date, {} failed\n", name, s.ran, s.skipped, s.failed);
        total.ran += s.ran;
        total.skipped += s.skipped;
        total.failed += s.failed;
        // The next phase would look for files that the failed jobs did not make. Jobs that
        // succeeded are skipped on the next run, so it takes up from here. The totals below still
        // count this phase.
        if (s.failed) break;
    }
    fmt::print("course: {} jobs run, {} up to date, {} failed\n", total.ran, total.skipped, total.failed);
    return total.failed ? 1 : 0;
}

}  // namespace course
