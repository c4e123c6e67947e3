/*
 * Turns the course's books and units into JSON texts keyed by record name. MakeRecords walks the
 * units, has FlashCards and WordGame build each unit's records, and closes each book with a
 * settings record that points to them by name. WordGame calls Step once per word, and Step picks
 * the fields its game needs. Problems with hints and boards are added to a shared error list while
 * the work goes on, so one run reports them together and the caller must look at that list before
 * using the records.
 */
#include "course/tool/records.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "course/tool/boards.h"
#include "course/tool/files.h"
#include "course/tool/hints.h"
#include "course/tool/names.h"
#include "engine/render/utf8.h"
#include "model/word_letters.h"

namespace course {

namespace {

using Json = nlohmann::ordered_json;

// Refers to the book and unit without owning them, so it must not outlive the loop pass that made
// it. `where` serves as the game's record name, the prefix of error messages and the source of
// board seeds.
struct UnitContext {
    const Book& book;
    const Unit& unit;
    std::vector<std::string>* errors;
    std::string where;
};

Json Header(const UnitContext& u, const char* type) {
    Json j;
    j["book"] = std::string(Name(u.book.type));
    j["unit"] = u.unit.number;
    j["type"] = type;
    return j;
}

Json FlashCards(const UnitContext& u) {
    Json j = Header(u, "flashcard");
    // Set before the loop so that a unit without words still has an empty array here.
    j["data"] = Json::array();
    for (const auto& w : u.unit.words)
        j["data"].push_back(
            {{"word", w.word}, {"keyword", Keyword(w.word)}, {"image", w.item}, {"sound", w.item}});
    return j;
}

std::string HintOf(const UnitContext& u, GameType game, const Word& w) {
    auto hint = MeasureHint(game, w.sentence, w.word);
    if (!hint)
        u.errors->push_back(
            fmt::format("{}: \"{}\" is not in its sentence \"{}\"", u.where, w.word, w.sentence));
    // An empty hint keeps the field in the record; the failure itself is told only through the
    // error list.
    return hint ? hint->Text() : "";
}

Json Step(const UnitContext& u, GameType game, const Word& w, size_t index) {
    switch (game) {
        case GameType::GAME01:
            return {{"word", w.word},
                    {"keyword", Keyword(w.word)},
                    {"blank", BlankCount(u.book.type, Keyword(w.word))},
                    {"image", w.item},
                    {"sound", w.item}};
        case GameType::GAME02:
        case GameType::GAME03:
            return {{"word", w.word},
                    {"sentence", w.sentence},
                    {"image", w.item},
                    {"sound", w.item},
                    {"hint", HintOf(u, game, w)}};
        case GameType::GAME04:
        case GameType::GAME05: {
            Json boards = Json::array();
            // The seed depends only on the record name and the word's position, so an unchanged
            // unit asks for its boards with the same seeds on each build, while moving a word
            // within the unit changes its seed.
            const unsigned seed = static_cast<unsigned>(Hash(u.where) + index);
            auto made = MakeBoards(Keyword(w.word), kBoardSize, kBoardsPerStep, seed);
            if (!made)
                u.errors->push_back(
                    fmt::format("{}: no {}x{} board holds \"{}\"", u.where, kBoardSize, kBoardSize, w.word));
            // When no board could be made, the loop runs over an empty list and the step gets an
            // empty "crossword" array.
            for (const auto& rows : made.value_or(std::vector<std::vector<std::string>>{}))
                boards.push_back({{"preset", rows}});
            return {
                {"word", w.word},  {"keyword", Keyword(w.word)}, {"sentence", w.sentence}, {"image", w.item},
                {"sound", w.item}, {"hint", HintOf(u, game, w)}, {"crossword", boards}};
        }
        case GameType::GAME06:
            return {{"word", w.word}, {"image", w.item}, {"sound", w.item}};
        case GameType::GAME07:
            // The two sound names become a JSON array, because a brace list turns into an object
            // only when its elements are key and value pairs.
            return {{"sentence", w.sentence},
                    {"hintsize", MeasureGame07HintSize(w.sentence)},
                    {"image", w.item},
                    {"sounds", {SentenceSound(w.item), SlowSentenceSound(w.item)}}};
    }
    return {};
}

Json WordGame(const UnitContext& u, GameType game) {
    Json j = Header(u, "wordgame");
    if (game == GameType::GAME02 || game == GameType::GAME03 || game == GameType::GAME06)
        j["level"] = u.unit.level;
    j["game"] = std::string(Name(game));
    if (game == GameType::GAME06) j["pair"] = u.unit.pair;
    j["data"] = Json::array();
    for (size_t i = 0; i < u.unit.words.size(); ++i) j["data"].push_back(Step(u, game, u.unit.words[i], i));
    return j;
}

}  // namespace

std::string Keyword(const std::string& word) {
    return WordLetters::Keyword(word);
}

// One blank for every 4 characters in L1 and every 3 elsewhere, from 1 to 5 and no more than the
// keyword has: 9 characters give 2 in L1 and 3 in other books, 3 characters in L1 give 0 raised to
// 1, and 20 elsewhere give 6 cut to 5. The keyword must have at least one character, since
// std::clamp needs its lower bound not to exceed its upper one.
int BlankCount(BookType book, const std::string& keyword) {
    const int length = static_cast<int>(engine::CharacterCount(keyword));
    const int perBlank = book == BookType::L1 ? 4 : 3;
    return std::clamp(length / perBlank, 1, std::min(5, length));
}

std::map<std::string, std::string> MakeRecords(const Course& course, std::vector<std::string>* errors) {
    std::map<std::string, std::string> records;
    for (const auto& book : course.books) {
        Json setting = Json::array();
        for (const auto& unit : book.units) {
            UnitContext u{book, unit, errors, GameRecordName(book.type, unit.number)};
            // Fields start as empty strings, so a unit lacking flashcards or a game still has
            // every key.
            Json entry = {{"unit", unit.number}, {"flashcard", ""}, {"sentencebuilder", ""},
                          {"game", ""},          {"gametype", ""},  {"themeImage", unit.picture}};
            if (!unit.review) {
                entry["flashcard"] = FlashCardRecordName(book.type, unit.number);
                // The name just stored in the entry is read back as the map key, which keeps the
                // reference and the record in step.
                records[entry["flashcard"]] = FlashCards(u).dump(2);
            }
            if (unit.game) {
                entry["game"] = u.where;
                entry["gametype"] = std::string(Name(*unit.game));
                records[u.where] = WordGame(u, *unit.game).dump(2);
            }
            // Review units and units without a game are listed too.
            setting.push_back(entry);
        }
        Json data = {{"book", std::string(Name(book.type))}, {"setting", setting}};
        records[EbookUtils::GetBookData(book.type)] = data.dump(2);
    }
    return records;
}

}  // namespace course
