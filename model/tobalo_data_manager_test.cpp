/*
 * Runs TobaloDataManager against record texts held in a map, and checks both the records it
 * returns and the lines it logs. A test puts JSON under "data/NAME", loads it by NAME, and then
 * compares the result with the log lines that the fixture's sink has sorted into errors and
 * traces. Three outcomes are kept apart: a missing record gives the empty record and a trace, a
 * broken one gives no value and an error, and a wrong field costs only that field.
 */
#include "model/tobalo_data_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/core/logger.h"

namespace {

using ::testing::HasSubstr;

// Owns the fake resources, the log sink and the manager under test. GoogleTest builds a new
// fixture for each test, so paths, log lines and records do not carry over.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Error lines go to errors and lines of every other level to traces, so a test can demand
        // that a load logged no error at all.
        sink = engine::Logger::AddSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : traces).emplace_back(line);
        });
        manager.Initialize(nullptr);
    }
    // The sink captures this fixture, so it must be gone before the fixture is destroyed;
    // otherwise later log lines would be written to dead vectors.
    void TearDown() override { engine::Logger::RemoveSink(sink); }

    // The transparent comparator std::less<> lets find take the string_view path without building
    // a std::string first.
    std::map<std::string, std::string, std::less<>> resources;
    std::vector<std::string> asked;
    std::vector<std::string> traces;
    std::vector<std::string> errors;
    int sink = 0;
    // The loader notes each path before looking it up, so asked also holds requests that found
    // nothing. It uses the members above only when a load calls it.
    TobaloDataManager manager{[this](std::string_view path) -> std::optional<std::string> {
        asked.emplace_back(path);
        const auto found = resources.find(path);
        if (found == resources.end()) return std::nullopt;
        return found->second;
    }};
};

TEST_F(DataManagerTest, BookSettingsAreReadByTheBooksRecordName) {
    resources["data/l3_book_setting"] = R"({
        "book": "L3", "extra": [1, 2],
        "setting": [
            {"unit": 1, "flashcard": "l3_u1_flashcard", "sentencebuilder": "sb", "game": "l3_u1_game",
             "gametype": "GAME04", "themeImage": "\ud83d\udc36"},
            {"gametype": "GAME02", "unit": 9}
        ]})";
    const auto book = manager.LoadBookData(BookType::L3);
    // Comparing the whole vector also proves that the record was looked up exactly once.
    EXPECT_EQ(asked, std::vector<std::string>{"data/l3_book_setting"});
    EXPECT_EQ(manager.DataPath(), "data/l3_book_setting");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->book, "L3");
    ASSERT_EQ(book->setting.size(), 2u);
    EXPECT_EQ(book->setting[0],
              (BookSetting{1, "l3_u1_flashcard", "sb", "l3_u1_game", "GAME04", "\xF0\x9F\x90\xB6"}));
    // Entries are taken by position; absent keys stay empty.
    EXPECT_EQ(book->setting[1], (BookSetting{9, "", "", "", "GAME02"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataManagerTest, MissingRecordsGiveTheEmptyRecordAndTheirTrace) {
    // An optional without a value does not equal a BookData, so this passes only if the empty
    // record itself comes back, not the "broken" result.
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
    // The full comparison pins the order, the two-digit game numbers and that each load leaves one
    // trace.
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
    EXPECT_EQ(manager.DataPath(), "data/nothing");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataManagerTest, AbsentOrNullKeysLeaveFieldsEmpty) {
    // A null value counts like an absent key: type stays empty. The empty object still makes a
    // second card, with all fields empty.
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

TEST_F(DataManagerTest, CardPairsAndLevelText) {
    // The record keeps the level as text, and only ParseGameTypeLevel interprets it: "High" loads
    // without trouble but means LOW.
    resources["data/pairs"] = R"({"book": "L1", "level": "High", "game": "g", "pair": 3,
                                  "data": [{"word": "dog", "image": "dog_i", "sound": "dog_s"}]})";
    resources["data/nopairs"] = R"({"book": "L1", "level": "HIGH"})";
    const auto pairs = manager.LoadWordGameData<WordGameData::WordGame06Data>(GameType::GAME06, "pairs");
    const auto noPairs = manager.LoadWordGameData<WordGameData::WordGame06Data>(GameType::GAME06, "nopairs");
    ASSERT_TRUE(pairs && noPairs);
    EXPECT_EQ(pairs->pair, 3u);
    // An absent pair reads as 0, so a caller sees the same number as for a pair written as 0.
    EXPECT_EQ(noPairs->pair, 0u);
    EXPECT_EQ(ParseGameTypeLevel(pairs->level), GameTypeLevel::LOW);
    EXPECT_EQ(ParseGameTypeLevel(noPairs->level), GameTypeLevel::HIGH);
    EXPECT_EQ(pairs->data.at(0), (WordGameData::WordGame06StepData{"dog", "dog_i", "dog_s"}));
}

TEST_F(DataManagerTest, SentenceSoundsTellAnEmptyListFromNone) {
    // The three steps cover a list that is present but empty, no list at all, and a filled list.
    // Since sounds is an optional, the first two stay distinguishable after loading.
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

TEST_F(DataManagerTest, GridStepsCarryTheirPresets) {
    // Preset entries stay texts such as "c,a", and the hint stays "10,20,300"; loading splits
    // neither of them.
    resources["data/grid"] = R"({"book": "L2", "unit": 5, "game": "grid", "data": [
        {"word": "cat", "hint": "10,20,300",
         "crossword": [{"preset": ["c,a", "x,t"]}, {"preset": []}, {}]}]})";
    const auto grid = manager.LoadWordGameData<WordGameData::WordGame05Data>(GameType::GAME05, "grid");
    ASSERT_TRUE(grid);
    const auto& step = grid->data.at(0);
    EXPECT_EQ(step.hint, "10,20,300");
    ASSERT_EQ(step.crossword.size(), 3u);
    EXPECT_EQ(step.crossword[0].preset, (std::vector<std::string>{"c,a", "x,t"}));
    // A crossword row without the preset key still takes its place in the list, with an empty
    // preset.
    EXPECT_TRUE(step.crossword[2].preset.empty());
}

TEST_F(DataManagerTest, RecordsThatAreNotAJsonObjectFailThatLoadOnly) {
    // The four texts are an object cut short, an empty text, an array and a bare number. The last
    // two are valid JSON, but a record must be an object.
    for (const char* text : {R"({"book": "L1", "data": [)", "", R"(["book"])", "5"}) {
        // The log lists grow over the whole test, so they are emptied for each text to make the
        // count below hold.
        errors.clear();
        resources["data/game01"] = text;
        EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame01Data>(GameType::GAME01, "game01"),
                  std::nullopt)
            << text;
        // The check a developer screen makes before it opens anything says the same.
        EXPECT_FALSE(manager.IsWordGameDataReadable(GameType::GAME01, "game01")) << text;
        // One line comes from the load and one from the check. Their equality below shows that
        // both name the same operation, path and reason.
        ASSERT_EQ(errors.size(), 2u) << text;
        EXPECT_THAT(errors[0], HasSubstr("TobaloDataManager.LoadWordGame01Data >> data/game01 is broken: "));
        EXPECT_EQ(errors[1], errors[0]);
    }
    EXPECT_TRUE(manager.IsWordGameDataReadable(GameType::GAME01, "missing")) << "missing reads as empty";
    resources["data/game01"] = R"({"book": "L1", "data": [{"word": "sun", "blank": 2}]})";
    // The same manager reads the repaired text, so an earlier failure leaves nothing behind that
    // blocks a later load.
    EXPECT_TRUE(manager.IsWordGameDataReadable(GameType::GAME01, "game01"));
    const auto good = manager.LoadWordGameData<WordGameData::WordGame01Data>(GameType::GAME01, "game01");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->data.at(0).blank, 2);
}

// Bytes that are not UTF-8 (a cut "é", a Latin-1 "é", a stray continuation byte) read as U+FFFD
// with one error line naming the record; the record's other texts load as they stand.
TEST_F(DataManagerTest, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
    resources["data/game01"] =
        "{\"book\": \"L1\", \"data\": [{\"word\": \"caf\xC3\"}, {\"word\": \"caf\xE9\"},"
        " {\"word\": \"\x80sun\"}, {\"word\": \"don\u2019t\"}]}";
    const auto record = manager.LoadWordGameData<WordGameData::WordGame01Data>(GameType::GAME01, "game01");
    ASSERT_TRUE(record);
    ASSERT_EQ(record->data.size(), 4u);
    EXPECT_EQ(record->data[0].word, "caf\uFFFD");
    EXPECT_EQ(record->data[1].word, "caf\uFFFD");
    EXPECT_EQ(record->data[2].word, "\uFFFDsun");
    EXPECT_EQ(record->data[3].word, "don\u2019t");
    // Three bad bytes give one line, because the whole text is checked and repaired once, before
    // parsing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("TobaloDataManager.LoadWordGame01Data >> data/game01 holds bytes that "
                                     "are not UTF-8"));
}

// A value of the wrong type costs only its own field: one error line names the record and the
// field, and everything else of the record loads.
TEST_F(DataManagerTest, AFieldOfTheWrongTypeTakesItsDefaultAndTheRestLoads) {
    struct Case {
        const char* text;
        const char* field;
        WordGameData::WordGame01Data expected;
    };
    using Step = WordGameData::WordGame01StepData;
    // unit is a uint32_t: -1 is below its range and 4294967296 is 2^32, one above its maximum.
    // Both must be refused and give 0 rather than wrap round. The text "2" is not converted to a
    // number either. In the last case the entry 5 becomes a default step, so the step after it
    // keeps its position.
    for (const Case& c : {
             Case{R"({"book": "L1", "unit": -1})", "unit must be a whole number", {"L1", 0, "", "", {}}},
             Case{R"({"book": "L1", "unit": 4294967296})",
                  "unit must be a whole number",
                  {"L1", 0, "", "", {}}},
             Case{R"({"book": "L1", "unit": 1.5, "game": "g"})",
                  "unit must be a whole number",
                  {"L1", 0, "", "g", {}}},
             Case{R"({"book": 5, "unit": 2})", "book must be a text", {"", 2, "", "", {}}},
             Case{R"({"book": "L1", "data": {}})", "data must be an array", {"L1", 0, "", "", {}}},
             Case{R"({"book": "L1", "data": [{"word": "a"}, {"word": "b", "blank": "2"}]})",
                  "data[1].blank must be a whole number",
                  {"L1", 0, "", "", {Step{"a", "", 0, "", ""}, Step{"b", "", 0, "", ""}}}},
             Case{R"({"book": "L1", "data": [5, {"word": "c"}]})",
                  "data[0] must be an object",
                  {"L1", 0, "", "", {Step{}, Step{"c", "", 0, "", ""}}}},
         }) {
        errors.clear();
        resources["data/game01"] = c.text;
        EXPECT_EQ(manager.LoadWordGameData<WordGameData::WordGame01Data>(GameType::GAME01, "game01"),
                  c.expected)
            << c.text;
        // Exactly one line is allowed, so a wrong field must not cause further errors in the
        // fields around it.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // The field is named by its path in the record, such as data[1].blank, which leads
        // straight to the entry to correct.
        EXPECT_THAT(
            errors[0],
            HasSubstr(std::string("TobaloDataManager.LoadWordGame01Data >> data/game01: ") + c.field));
    }
}

TEST_F(DataManagerTest, AMistypedUnitNumberKeepsTheWholeBookOpen) {
    // Each entry has one wrong field: a unit written as text falls back to 0, and a gametype
    // written as an array falls back to "".
    resources["data/l2_book_setting"] = R"({"book": "L2", "setting": [
        {"unit": "5", "flashcard": "l2_u1_flashcard", "game": "l2_u1_game", "gametype": "GAME01"},
        {"unit": 2, "gametype": ["GAME02"], "game": "l2_u2_game"}]})";
    const auto book = manager.LoadBookData(BookType::L2);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->book, "L2");
    ASSERT_EQ(book->setting.size(), 2u);
    EXPECT_EQ(book->setting[0], (BookSetting{0, "l2_u1_flashcard", "", "l2_u1_game", "GAME01"}));
    EXPECT_EQ(book->setting[1], (BookSetting{2, "", "", "l2_u2_game", ""}));
    // ElementsAre also checks number and order: two lines, with the first entry's fault before the
    // second's.
    EXPECT_THAT(errors,
                ::testing::ElementsAre(HasSubstr("data/l2_book_setting: setting[0].unit must be"),
                                       HasSubstr("data/l2_book_setting: setting[1].gametype must be")));
}

}  // namespace
