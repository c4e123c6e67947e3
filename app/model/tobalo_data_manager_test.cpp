/*
 * Checks how TobaloDataManager finds, parses and reports course records, without touching real
 * files. Each test puts JSON text into a map, which the manager reads through the function it was
 * built with, and then looks at the record returned, the paths asked for and the lines logged.
 * Together the tests fix three outcomes: a good record is returned filled, a missing one comes
 * back empty with a trace, and a broken one gives nullopt and an error.
 */
#include "app/model/tobalo_data_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/core/logger.h"

namespace {

using ::testing::HasSubstr;

// GoogleTest builds a new fixture for each test, so the resources, the requests and the captured
// log lines start empty every time.
class DataManagerTest : public ::testing::Test {
protected:
    // The sink is added before Initialize so that anything logged there is caught as well. Error
    // lines go to one list and lines of every other level to the other.
    void SetUp() override {
        sink = engine::Logger::AddSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : traces).emplace_back(line);
        });
        manager.Initialize(nullptr);
    }
    // The sink's lambda holds this fixture's pointer, so it must be gone before the fixture is
    // destroyed; TearDown runs before the destructor.
    void TearDown() override { engine::Logger::RemoveSink(sink); }

    // The transparent std::less<> lets find take the string_view path without making a string of
    // it.
    std::map<std::string, std::string, std::less<>> resources;
    // Every path requested, in order, including those that are not found.
    std::vector<std::string> asked;
    std::vector<std::string> traces;
    std::vector<std::string> errors;
    int sink = 0;
    // Declared last because its reader uses the members above: they are built before it and
    // destroyed after it. The reader gives nullopt for an unknown path, which is a different case
    // from a record whose text is empty.
    TobaloDataManager manager{[this](std::string_view path) -> std::optional<std::string> {
        asked.emplace_back(path);
        const auto found = resources.find(path);
        if (found == resources.end()) return std::nullopt;
        return found->second;
    }};
};

TEST_F(DataManagerTest, BookSettingsAreReadByTheBooksRecordName) {
    // The unlisted key "extra" must be ignored, and the second entry has its keys in another order
    // and leaves three out.
    resources["data/l3_book_setting"] = R"({
        "book": "L3", "extra": [1, 2],
        "setting": [
            {"unit": 1, "flashcard": "l3_u1_flashcard", "sentencebuilder": "sb", "game": "l3_u1_game",
             "gametype": "GAME04"},
            {"gametype": "GAME02", "unit": 9}
        ]})";
    const auto book = manager.LoadBookData(BookType::L3);
    // Comparing the whole list also proves that the record was read once and no other path was
    // tried.
    EXPECT_EQ(asked, std::vector<std::string>{"data/l3_book_setting"});
    EXPECT_EQ(manager.DataPath(), "data/l3_book_setting");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->book, "L3");
    ASSERT_EQ(book->setting.size(), 2u);
    EXPECT_EQ(book->setting[0], (BookSetting{1, "l3_u1_flashcard", "sb", "l3_u1_game", "GAME04"}));
    // Entries are taken by position; absent keys stay empty.
    EXPECT_EQ(book->setting[1], (BookSetting{9, "", "", "", "GAME02"}));
    EXPECT_TRUE(errors.empty());
}

// A missing record is not a failure: the optional must hold a value, equal to a default-made
// record. A nullopt would not compare equal here.
TEST_F(DataManagerTest, MissingRecordsGiveTheEmptyRecordAndTheirTrace) {
    EXPECT_EQ(manager.LoadBookData(BookType::L1), BookData{});
    EXPECT_EQ(manager.LoadFlashCardData("nothing"), FlashCardData{});
    EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame01Data>(GameType::GAME01, "nothing"),
              WordGameData::WordGame01Data{});
    EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame02Data>(GameType::GAME02, "nothing"),
              WordGameData::WordGame02Data{});
    EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame03Data>(GameType::GAME03, "nothing"),
              WordGameData::WordGame03Data{});
    EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame04Data>(GameType::GAME04, "nothing"),
              WordGameData::WordGame04Data{});
    EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame05Data>(GameType::GAME05, "nothing"),
              WordGameData::WordGame05Data{});
    EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame06Data>(GameType::GAME06, "nothing"),
              WordGameData::WordGame06Data{});
    EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame07Data>(GameType::GAME07, "nothing"),
              WordGameData::WordGame07Data{});
    // The exact list fixes one trace for each load, in call order, with the game's number in the
    // method name. Any further line, even one from Initialize, would fail it.
    EXPECT_EQ(traces, (std::vector<std::string>{
                          "TobaloDataManager.LoadBookData >> book data is missing.",
                          "TobaloDataManager.LoadFlashCardData >> flashcard data is missing.",
                          "TobaloDataManager.LoadWordGame01Data >> word game01 data is missing.",
                          "TobaloDataManager.LoadWordGame02Data >> word game02 data is missing.",
                          "TobaloDataManager.LoadWordGame03Data >> word game03 data is missing.",
                          "TobaloDataManager.LoadWordGame04Data >> word game04 data is missing.",
                          "TobaloDataManager.LoadWordGame05Data >> word game05 data is missing.",
                          "TobaloDataManager.LoadWordGame06Data >> word game06 data is missing.",
                          "TobaloDataManager.LoadWordGame07Data >> word game07 data is missing.",
                      }));
    // DataPath gives the path of the last request even though nothing was found there.
    EXPECT_EQ(manager.DataPath(), "data/nothing");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataManagerTest, AbsentOrNullKeysLeaveFieldsEmpty) {
    // Covers both ways to be empty: "book" is absent and "type" is null. The second card has no
    // keys at all but must still count as an entry.
    resources["data/cards"] = R"({"unit": 4, "type": null, "data": [{"word": "cat", "sound": "cat_s"}, {}]})";
    const auto cards = manager.LoadFlashCardData("cards");
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->book, "");  // callers treat this like a missing record
    EXPECT_EQ(cards->unit, 4u);
    EXPECT_EQ(cards->type, "");
    ASSERT_EQ(cards->data.size(), 2u);
    EXPECT_EQ(cards->data[0], (FlashCardWordData{"cat", "", "", "cat_s"}));
    EXPECT_EQ(cards->data[1], FlashCardWordData{});
}

// The level text is matched with its case: "HIGH" gives HIGH, while "High" is not recognised and
// falls back to LOW. An absent "pair" reads as 0.
TEST_F(DataManagerTest, CardPairsAndLevelText) {
    resources["data/pairs"] = R"({"book": "L1", "level": "High", "game": "g", "pair": 3,
                                  "data": [{"word": "dog", "image": "dog_i", "sound": "dog_s"}]})";
    resources["data/nopairs"] = R"({"book": "L1", "level": "HIGH"})";
    const auto pairs = manager.LoadWordGameData<WordGameData::WordGame06Data>(GameType::GAME06, "pairs");
    const auto noPairs = manager.LoadWordGameData<WordGameData::WordGame06Data>(GameType::GAME06, "nopairs");
    ASSERT_TRUE(pairs && noPairs);
    EXPECT_EQ(pairs->pair, 3u);
    EXPECT_EQ(noPairs->pair, 0u);
    EXPECT_EQ(ParseGameTypeLevel(pairs->level), GameTypeLevel::LOW);
    EXPECT_EQ(ParseGameTypeLevel(noPairs->level), GameTypeLevel::HIGH);
    EXPECT_EQ(pairs->data.at(0), (WordGameData::WordGame06StepData{"dog", "dog_i", "dog_s"}));
}

// The sounds field is an optional list, so [] gives a list with nothing in it and an absent key
// gives no list. A parser that merged the two would fail here. The hint size is signed, so -2 is
// kept as it stands.
TEST_F(DataManagerTest, SentenceSoundsTellAnEmptyListFromNone) {
    resources["data/pond"] = R"({"data": [
        {"sentence": "I can swim.", "hintsize": -2, "sounds": []},
        {"sentence": "I run."},
        {"sounds": ["a", "b"]}]})";
    const auto pond = manager.LoadWordGameData<WordGameData::WordGame07Data>(GameType::GAME07, "pond");
    ASSERT_TRUE(pond);
    ASSERT_EQ(pond->data.size(), 3u);
    EXPECT_EQ(pond->data[0].hintsize, -2);
    ASSERT_TRUE(pond->data[0].sounds.has_value());
    EXPECT_TRUE(pond->data[0].sounds->empty());
    EXPECT_FALSE(pond->data[1].sounds.has_value());
    EXPECT_EQ(pond->data[2].sounds, (std::vector<std::string>{"a", "b"}));
}

// Presets and hints stay as written: "c,a" is one string and is not split at the comma. A
// crossword entry without a preset still takes its place, so three entries are read.
TEST_F(DataManagerTest, GridStepsCarryTheirPresets) {
    resources["data/grid"] = R"({"book": "L2", "unit": 5, "game": "grid", "data": [
        {"word": "cat", "hint": "10,20,300",
         "crossword": [{"preset": ["c,a", "x,t"]}, {"preset": []}, {}]}]})";
    const auto grid = manager.LoadWordGameData<WordGameData::WordGame05Data>(GameType::GAME05, "grid");
    ASSERT_TRUE(grid);
    const auto& step = grid->data.at(0);
    EXPECT_EQ(step.hint, "10,20,300");
    ASSERT_EQ(step.crossword.size(), 3u);
    EXPECT_EQ(step.crossword[0].preset, (std::vector<std::string>{"c,a", "x,t"}));
    EXPECT_TRUE(step.crossword[2].preset.empty());
}

// Every case uses the same record name, and a good text under that name must load at the end, so
// an earlier failure must leave nothing behind in the manager.
TEST_F(DataManagerTest, BrokenRecordsFailThatLoadOnly) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each entry names Case because the loop must deduce one element type from the braced list.
    // The empty text is a record that exists but cannot be parsed, so it is broken, not missing.
    // 4294967296 is one more than a 32-bit unsigned number can hold. In data[1].blank the index
    // counts from 0, and the first entry passes because an absent "blank" is allowed.
    for (const Case& c : {
             Case{R"({"book": "L1", "data": [)", "not valid JSON"},
             Case{"", "not valid JSON"},
             Case{R"(["book"])", "the record must be an object"},
             Case{R"({"unit": -1})", "unit must be a whole number"},
             Case{R"({"unit": 4294967296})", "unit must be a whole number"},
             Case{R"({"unit": 1.5})", "unit must be a whole number"},
             Case{R"({"book": 5})", "book must be a text"},
             Case{R"({"data": {}})", "data must be an array"},
             Case{R"({"data": [{"word": "a"}, {"blank": "2"}]})", "data[1].blank must be a whole number"},
             Case{R"({"data": [5]})", "data[0] must be an object"},
         }) {
        // Emptied for each case so that the count below covers this load alone.
        errors.clear();
        resources["data/game01"] = c.text;
        EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame01Data>(GameType::GAME01, "game01"),
                  std::nullopt)
            << c.text;
        // Must stop the test when it fails, since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_THAT(errors[0], HasSubstr("TobaloDataManager.LoadWordGame01Data >> data/game01 is broken: "));
        EXPECT_THAT(errors[0], HasSubstr(c.reason));
    }
    resources["data/game01"] = R"({"book": "L1", "data": [{"word": "sun", "blank": 2}]})";
    const auto good = manager.LoadWordGameData<WordGameData::WordGame01Data>(GameType::GAME01, "game01");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->data.at(0).blank, 2);
}

}  // namespace
