/*
 * Walks a built course from its book records down to units, steps and single files, and gathers a
 * line of text for each mismatch instead of stopping at the first. Checker loads records through
 * TobaloDataManager and compares the names in them with the entries of the packages and server
 * zips. CheckBook calls CheckUnit for each unit, which passes a UnitScope to the flash card check
 * and to the check of the unit's game. Zip listings are cached, since several checks ask for the
 * same archive. Video paths are collected on the way and decoded at the end, when motion checking
 * is wanted.
 */
#include "course/tool/check.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "course/tool/boards.h"
#include "course/tool/files.h"
#include "course/tool/hints.h"
#include "course/tool/layout.h"
#include "course/tool/names.h"
#include "course/tool/records.h"
#include "course/tool/video_check.h"
#include "engine/render/utf8.h"
#include "engine/storage/zip_reader.h"
#include "games/driving/game08_main.h"
#include "games/pond/game07_fixed_pond.h"
#include "model/game_instructions.h"
#include "model/sound_constants.h"
#include "model/tobalo_data_manager.h"

namespace course {
namespace fs = std::filesystem;

namespace {

constexpr size_t kGridGameSteps = 5;  // GAME_MAX_SCORE: the grid and pond games draw five records
// The least number of different words a GAME02 record must have; CheckGame passes it to
// CheckGame0203.
constexpr size_t kDrivingCandidates = 5;
constexpr size_t kPondMaxWords = Game07FixedPond::MAX_PATH_WORDS;

using Names = std::set<std::string>;

// Meant for one Run per object, because problems_ and videos_ only grow. It keeps a reference to
// the layout, which must outlive it, and the reader given to data_ captures this, so a copied or
// moved Checker would leave that reader pointing at the old object.
class Checker {
public:
    Checker(const Layout& layout, bool videoMotion)
        : layout_(layout), videoMotion_(videoMotion), data_([this](std::string_view path) {
              return ReadText(layout_.out + "/resources/" + std::string(path) + ".json");
          }) {}

    // The books come before the motion check because CheckUnit is what fills videos_. Problems
    // stand in the order the checks met them.
    std::vector<std::string> Run() {
        CheckBuiltinSounds();
        for (BookType book : {BookType::L1, BookType::L2, BookType::L3, BookType::L4}) CheckBook(book);
        // Compares by file name without extension: a data file "a.json" is found if the zip has an
        // entry whose stem is "a". The check runs one way, so an entry with no matching data file
        // is not reported.
        auto contents = Members(layout_.Server() + "/" + kContentsDataZip);
        for (const auto& entry : fs::directory_iterator(layout_.Data()))
            if (!contents.count(entry.path().stem().string()))
                Problem(
                    fmt::format("{}: {} is not in it", kContentsDataZip, entry.path().filename().string()));
        if (videoMotion_)
            for (auto& p : CheckVideoMotion(videos_)) Problem(std::move(p));
        return problems_;
    }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    // Item names of a zip (file names without extension); a problem when it cannot be read.
    Names Members(const std::string& path) {
        // The cache also holds the empty result of a zip that could not be read, so that failure
        // is reported once however often the path is asked for. Each name looked up in such a zip
        // is still reported as missing by the caller.
        if (auto it = zips_.find(path); it != zips_.end()) return it->second;
        Names names;
        auto bytes = ReadBytes(path);
        std::string error;
        // The bytes are declared before the reader and so outlive it. A missing file never reaches
        // Open; the null reader then yields an empty entry list in the loop below.
        auto zip = bytes ? engine::ZipReader::Open(*bytes, &error) : nullptr;
        if (!zip) Problem(fmt::format("{}: {}", path, bytes ? "not a readable zip: " + error : "missing"));
        for (const auto& e : zip ? zip->Entries() : std::vector<engine::ZipEntry>{})
            names.insert(fs::path(e.name).stem().string());
        // Folder and last extension are dropped, so "x/cat.ogg" is stored as "cat". Two entries
        // that differ only in those parts become one name.
        return zips_[path] = names;
    }

    // These clips are named by the app's code and not by a course record, so the walk over the
    // books would not notice that one is absent.
    void CheckBuiltinSounds() {
        const Names clips = Members(layout_.Packages() + "/" + kGameAudioPackage);
        for (auto name :
             {SoundConstants::CARD_CLCIK, SoundConstants::NORMAL_CLCIK, SoundConstants::CORRECT,
              SoundConstants::WRONG, SoundConstants::GAME_OVER, SoundConstants::MISSION_CLEAR,
              SoundConstants::HIT_ITEM, SoundConstants::SHOW_HINT, SoundConstants::GAME_START,
              SoundConstants::CAR_BREAK, SoundConstants::CAR_STANDBY, SoundConstants::CAR_GONE,
              SoundConstants::GAME_BGM_01, SoundConstants::GAME_BGM_02, SoundConstants::GAME_BGM_03,
              SoundConstants::GAME_BGM_04, SoundConstants::GAME_BGM_06, Game08Main::JUMP_SOUND})
            if (!clips.count(std::string(name)))
                Problem(fmt::format("{}: no clip \"{}\"", kGameAudioPackage, name));
        for (const auto& spoken : GameInstructions::AllSpoken())
            if (!clips.count(spoken.clip))
                Problem(fmt::format("{}: no instruction \"{}\"", kGameAudioPackage, spoken.clip));
    }

    // What the step checks need to know about a unit: the names its two packages contain, the
    // package names for the messages, and the record being checked. CheckUnit fills the packages
    // first and sets the record only once a game is known.
    struct UnitScope {
        std::string record;
        Names pictures, sounds;
        std::string picturePackage, soundPackage;
    };

    // Looks up one step's picture and sounds in the unit's own packages; a file present only in
    // another unit's package counts as missing. The step in the message counts from 0, as in the
    // record's list.
    void Names_(const UnitScope& u, size_t step, const std::string& image,
                const std::vector<std::string>& sounds) {
        if (!u.pictures.count(image))
            Problem(fmt::format("{}: step {}: picture \"{}\" is missing from {}", u.record, step, image,
                                u.picturePackage));
        for (const auto& s : sounds)
            if (!u.sounds.count(s))
                Problem(fmt::format("{}: step {}: sound \"{}\" is missing from {}", u.record, step, s,
                                    u.soundPackage));
    }

    // Two stages, with at most one problem: the text must parse before its position in the
    // sentence can be judged. The game is passed on because HintInsideSentence takes it into
    // account together with the sentence.
    void Hint(const UnitScope& u, size_t step, GameType game, const std::string& sentence,
              const std::string& text) {
        auto hint = ParseHint(text);
        std::string why;
        if (!hint)
            Problem(fmt::format("{}: step {}: hint \"{}\" is not three integers", u.record, step, text));
        else if (!HintInsideSentence(game, sentence, *hint, &why))
            Problem(fmt::format("{}: step {}: {} of \"{}\"", u.record, step, why, sentence));
    }

    // A book whose record does not load ends here with one problem, since the units to walk come
    // from that record. Its tracks, packages and videos are then not looked at.
    void CheckBook(BookType book) {
        auto data = data_.LoadBookData(book);
        const std::string name = EbookUtils::GetBookData(book);
        if (!data || data->book.empty()) return Problem(name + ": missing or broken");
        std::set<std::string> tracks;
        const std::string trackPackage = layout_.Packages() + "/" + TrackPackage(book);
        const Names trackClips = Members(trackPackage);
        // Parsing is asked not to throw: a missing file becomes empty text, which gives a
        // discarded value, and the loop below then runs over an empty array.
        auto list = nlohmann::json::parse(
            ReadText(layout_.Data() + "/" + BookKey(book) + "_audio_tracks.json").value_or(""), nullptr,
            false);
        for (const auto& t :
             list.is_object() ? list.value("tracks", nlohmann::json::array()) : nlohmann::json::array())
            if (t.is_string() && !trackClips.count(t.get<std::string>()))
                Problem(fmt::format("{}: track \"{}\" is missing", TrackPackage(book), t.get<std::string>()));
        const std::string level = EbookUtils::GetBookTypeFullName(book, true);
        const Names archive = Members(layout_.Server() + "/android/" + level + "/" +
                                      EbookUtils::GetAssetZipName(book, AssetZipType::ASSETBUNDLE));
        if (!archive.count(TrackPackage(book)))
            Problem(fmt::format("{}.zip: {} is not in it", level, TrackPackage(book)));
        // Units are numbered from 1 while the settings are indexed from 0, so setting[0] is unit
        // 1.
        for (size_t i = 0; i < data->setting.size(); ++i)
            CheckUnit(book, static_cast<int>(i) + 1, data->setting[i], archive);
    }

    // Checks the unit's packages and videos first, then the flash cards and the game, each only if
    // the setting names a record. The archive is the book's server zip, which must contain both
    // unit packages.
    void CheckUnit(BookType book, int unit, const BookSetting& setting, const Names& archive) {
        UnitScope u;
        u.picturePackage = UnitPackage(book, AssetBundleType::SPRITE, unit);
        u.soundPackage = UnitPackage(book, AssetBundleType::AUDIO, unit);
        u.pictures = Members(layout_.Packages() + "/" + u.picturePackage);
        u.sounds = Members(layout_.Packages() + "/" + u.soundPackage);
        for (const auto& p : {u.picturePackage, u.soundPackage})
            if (!archive.count(p))
                Problem(
                    fmt::format("{}.zip: {} is not in it", EbookUtils::GetBookTypeFullName(book, true), p));
        // The first book's tenth unit shows only its chant and story.
        const bool showsSound = !(book == BookType::L1 && unit == 10);
        // Each menu kind is paired with the zip kind that carries its videos. A video is looked
        // for twice, as a single server file and as an entry of that zip, and either can be
        // reported without the other.
        for (auto [kind, zipKind] : {std::pair{ContentsListMenuType::SOUND, AssetZipType::SOUND},
                                     std::pair{ContentsListMenuType::CHANT, AssetZipType::CHANT},
                                     std::pair{ContentsListMenuType::STORY, AssetZipType::STORY}}) {
            if (kind == ContentsListMenuType::SOUND && !showsSound) continue;
            const std::string video = VideoName(kind, book, unit);
            // Only files that exist are queued, so the motion check is not given a path already
            // reported here.
            if (!fs::exists(layout_.Video(kind, video)))
                Problem(fmt::format("server: {}.mp4 is missing", video));
            else
                videos_.push_back(layout_.Video(kind, video));
            const std::string zip = EbookUtils::GetAssetZipName(book, zipKind);
            if (!Members(layout_.Server() + "/" + zip).count(video))
                Problem(fmt::format("{}: {}.mp4 is not in it", zip, video));
        }
        if (!setting.flashcard.empty()) CheckFlashCards(setting.flashcard, u);
        // A setting without a game is valid and ends the unit's checks.
        if (setting.game.empty()) return;
        // Must be set before CheckGame, which uses it both to load the record and to name it in
        // messages.
        u.record = setting.game;
        auto game = ParseGameType(setting.gametype);
        if (!game) return Problem(fmt::format("{}: unknown gametype \"{}\"", setting.game, setting.gametype));
        CheckGame(*game, u);
    }

    // Takes the scope by value, so putting the flash card record's name in it leaves the caller's
    // scope unchanged for the game check.
    void CheckFlashCards(const std::string& name, UnitScope u) {
        u.record = name;
        auto cards = data_.LoadFlashCardData(name);
        if (!cards || cards->book.empty() || cards->data.empty())
            return Problem(name + ": missing, broken or empty");
        for (size_t i = 0; i < cards->data.size(); ++i)
            Names_(u, i, cards->data[i].image, {cards->data[i].sound});
    }

    // A record that parses but has an empty book field counts as broken, the same test the book
    // and flash card checks apply. A false result has already been reported, so callers just
    // return.
    template <class Record>
    bool Loaded(const std::optional<Record>& r, const UnitScope& u) {
        if (r && !r->book.empty()) return true;
        Problem(u.record + ": missing or broken");
        return false;
    }

    // Picks the loader and the limits by game type. GAME02 and GAME03 share one check and differ
    // in the number of different words needed, 5 against 2; GAME04 and GAME05 share the board
    // check.
    void CheckGame(GameType game, const UnitScope& u) {
        switch (game) {
            case GameType::GAME01:
                return CheckGame01(u);
            case GameType::GAME02:
                return CheckGame0203(
                    u, game, data_.LoadWordGameData<WordGameData::WordGame02Data>(GameType::GAME02, u.record),
                    kDrivingCandidates);
            case GameType::GAME03:
                return CheckGame0203(
                    u, game, data_.LoadWordGameData<WordGameData::WordGame03Data>(GameType::GAME03, u.record),
                    2);
            case GameType::GAME04:
                return CheckGrid(
                    u, game,
                    data_.LoadWordGameData<WordGameData::WordGame04Data>(GameType::GAME04, u.record));
            case GameType::GAME05:
                return CheckGrid(
                    u, game,
                    data_.LoadWordGameData<WordGameData::WordGame05Data>(GameType::GAME05, u.record));
            case GameType::GAME06:
                return CheckGame06(u);
            case GameType::GAME07:
                return CheckGame07(u);
        }
    }

    void CheckGame01(const UnitScope& u) {
        auto r = data_.LoadWordGameData<WordGameData::WordGame01Data>(GameType::GAME01, u.record);
        if (!Loaded(r, u)) return;
        for (size_t i = 0; i < r->data.size(); ++i) {
            const auto& s = r->data[i];
            // An empty keyword falls back to the word itself, which then passes only if Keyword
            // leaves that word unchanged.
            const std::string key = s.keyword.empty() ? s.word : s.keyword;
            if (key != Keyword(s.word))
                Problem(fmt::format("{}: step {}: keyword \"{}\" is not the letters of \"{}\"", u.record, i,
                                    key, s.word));
            // Counts characters, not bytes, so an accented letter is one. The upper limit is the
            // smaller of 5 and this count: a 3-letter word allows 1 to 3 blanks, a 7-letter word 1
            // to 5. With no letters the limit is 0 and any blank value is reported.
            const int letters = static_cast<int>(engine::CharacterCount(Keyword(key)));
            if (s.blank < 1 || s.blank > std::min(5, letters))
                Problem(fmt::format("{}: step {}: blank {} is outside 1..{}", u.record, i, s.blank,
                                    std::min(5, letters)));
            Names_(u, i, s.image, {s.sound});
        }
    }

    void CheckGame0203(const UnitScope& u, GameType game,
                       const std::optional<WordGameData::WordGame02Data>& r, size_t distinctWords) {
        if (!Loaded(r, u)) return;
        // Repeated words are allowed here; what matters is how many different ones remain. Steps
        // with the words cat, dog, cat count as 2, enough for GAME03 but not for GAME02.
        std::set<std::string> words;
        for (size_t i = 0; i < r->data.size(); ++i) {
            const auto& s = r->data[i];
            words.insert(s.word);
            // At the HIGH level a hint is required, so even an empty one is checked. At other
            // levels it may be left out, but one that is present must still be valid.
            if (ParseGameTypeLevel(r->level) == GameTypeLevel::HIGH || !s.hint.empty())
                Hint(u, i, game, s.sentence, s.hint);
            Names_(u, i, s.image, {s.sound});
        }
        if (words.size() < distinctWords)
            Problem(fmt::format("{}: {} different words, the game needs {}", u.record, words.size(),
                                distinctWords));
    }

    void CheckGrid(const UnitScope& u, GameType game, const std::optional<WordGameData::WordGame04Data>& r) {
        if (!Loaded(r, u)) return;
        // Too few steps is reported without returning, so the steps that do exist are still
        // checked.
        if (r->data.size() < kGridGameSteps)
            Problem(fmt::format("{}: {} steps, the game needs {}", u.record, r->data.size(), kGridGameSteps));
        size_t size = 0;
        for (size_t i = 0; i < r->data.size(); ++i) {
            const auto& s = r->data[i];
            const std::string key = s.keyword.empty() ? s.word : s.keyword;
            if (s.crossword.empty()) Problem(fmt::format("{}: step {}: no board", u.record, i));
            for (const auto& board : s.crossword) {
                // The first board with rows sets the size for the whole record, across its steps.
                // After a 6-row board, a 5-row one is reported for its size and not searched for
                // the word.
                if (size == 0) size = board.preset.size();
                std::string why;
                if (board.preset.size() != size)
                    Problem(fmt::format("{}: step {}: a {}-row board in a game of {}-row boards", u.record, i,
                                        board.preset.size(), size));
                else if (!BoardHidesWord(board.preset, key, &why))
                    Problem(fmt::format("{}: step {}: {}", u.record, i, why));
            }
            // Unlike in CheckGame0203, the hint is checked at each step whatever the level.
            Hint(u, i, game, s.sentence, s.hint);
            Names_(u, i, s.image, {s.sound});
        }
    }

    void CheckGame06(const UnitScope& u) {
        auto r = data_.LoadWordGameData<WordGameData::WordGame06Data>(GameType::GAME06, u.record);
        if (!Loaded(r, u)) return;
        std::set<std::string> words;
        for (size_t i = 0; i < r->data.size(); ++i) {
            // A word may appear once per record; insert gives false in second when it is already
            // in the set, so the later step is the one reported.
            if (!words.insert(r->data[i].word).second)
                Problem(fmt::format("{}: step {}: \"{}\" twice", u.record, i, r->data[i].word));
            Names_(u, i, r->data[i].image, {r->data[i].sound});
        }
        // The pair count cannot exceed the words available: with 6 words it may be 1 to 6. An
        // empty record fails for any value.
        if (r->pair < 1 || r->pair > r->data.size())
            Problem(fmt::format("{}: pair {} needs 1..{} words", u.record, r->pair, r->data.size()));
    }

    void CheckGame07(const UnitScope& u) {
        auto r = data_.LoadWordGameData<WordGameData::WordGame07Data>(GameType::GAME07, u.record);
        if (!Loaded(r, u)) return;
        if (r->data.size() < kGridGameSteps)
            Problem(
                fmt::format("{}: {} sentences, the game needs {}", u.record, r->data.size(), kGridGameSteps));
        std::set<std::string> sentences;
        for (size_t i = 0; i < r->data.size(); ++i) {
            const auto& s = r->data[i];
            if (!sentences.insert(s.sentence).second)
                Problem(fmt::format("{}: step {}: sentence twice", u.record, i));
            const size_t words =
                static_cast<size_t>(std::count(s.sentence.begin(), s.sentence.end(), ' ')) + 1;
            if (words > kPondMaxWords)
                Problem(fmt::format("{}: step {}: {} words, the pond holds {}", u.record, i, words,
                                    kPondMaxWords));
            // A missing list and an empty one are reported alike. The call below then gets an
            // empty list, so the step's picture is still checked.
            if (!s.sounds || s.sounds->empty()) Problem(fmt::format("{}: step {}: no sound", u.record, i));
            Names_(u, i, s.image, s.sounds.value_or(std::vector<std::string>{}));
        }
    }

    const Layout& layout_;
    bool videoMotion_;
    TobaloDataManager data_;
    // Entry names by the zip's full path, filled by Members on first use.
    std::map<std::string, Names> zips_;
    std::vector<std::string> videos_;
    std::vector<std::string> problems_;
};

}  // namespace

// Stops early without the data folder, because the directory iterator in Run throws when its
// folder does not exist. The local layout lives until Run returns, as the Checker's reference to
// it requires.
std::vector<std::string> CheckCourse(const std::string& out, bool videoMotion) {
    Layout layout{out};
    if (!fs::is_directory(layout.Data())) return {out + ": no resources/data folder"};
    return Checker(layout, videoMotion).Run();
}

}  // namespace course
