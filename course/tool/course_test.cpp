// The course build's rules, the authored course, and the check on good and broken courses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "course/tool/boards.h"
#include "course/tool/check.h"
#include "course/tool/course_source.h"
#include "course/tool/files.h"
#include "course/tool/hints.h"
#include "course/tool/jobs.h"
#include "course/tool/records.h"
#include "engine/core/random.h"
#include "engine/storage/zip_reader.h"
#include "engine/storage/zip_writer.h"
#include "tools/crossword_grid.h"

namespace course {
namespace fs = std::filesystem;
namespace {

std::string SourceDir() {
    return COURSE_SOURCE_DIR;
}
std::string FixtureDir() {
    return COURSE_FIXTURE_DIR;
}

// The process id keeps test programs running at the same time apart. Within one program a second
// call with the same name empties the first one's folder, so each test uses its own.
fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("course_test_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(CourseNames, KeywordsItemsAndBlanks) {
    struct Case {
        // An empty `item` leaves the item name unchecked. `blank` is the answer expected of
        // BlankCount for the keyword, which goes by letters and not bytes: "cafécrème" is 9
        // letters in 11 bytes.
        std::string word, keyword, item;
        BookType book;
        int blank;
    };
    for (const auto& c :
         std::vector<Case>{{"cat", "cat", "cat", BookType::L1, 1},
                           {"ice cream", "icecream", "ice_cream", BookType::L1, 2},
                           {"yo-yo", "yoyo", "yo_yo", BookType::L1, 1},
                           {"thermometer", "thermometer", "thermometer", BookType::L4, 3},
                           {"up", "up", "up", BookType::L2, 1},
                           // Letters outside ASCII count once, apostrophes never.
                           {"don\u2019t", "dont", "don_t", BookType::L2, 1},
                           {"caf\u00E9 cr\u00E8me", "caf\u00E9cr\u00E8me", "", BookType::L2, 3},
                           {"cafe\u0301", "cafe\u0301", "", BookType::L4, 1}}) {
        EXPECT_EQ(Keyword(c.word), c.keyword);
        if (!c.item.empty()) {
            EXPECT_EQ(ItemName(c.word), c.item);
        }
        EXPECT_EQ(BlankCount(c.book, c.keyword), c.blank) << c.word;
    }
}

TEST(CourseHints, CoverTheWordInsideItsLine) {
    struct Case {
        GameType game;
        std::string sentence, word;
    };
    for (const auto& c :
         std::vector<Case>{{GameType::GAME04, "I can run fast.", "run"},
                           {GameType::GAME04, "Run, run, run!", "Run"},
                           {GameType::GAME02, "The octopus has eight legs.", "legs"},
                           {GameType::GAME03, "This is my book.", "book"},
                           {GameType::GAME05, "Show me your passport please, and your ticket.", "ticket"}}) {
        // The hint is measured and then checked for the same game, so both functions have to agree
        // on how that game sets its line. Punctuation right after the word, as in "ticket.", must
        // not stop the match.
        auto hint = MeasureHint(c.game, c.sentence, c.word);
        ASSERT_TRUE(hint) << c.sentence;
        std::string why;
        EXPECT_TRUE(HintInsideSentence(c.game, c.sentence, *hint, &why)) << c.sentence << ": " << why;
        EXPECT_GT(hint->width, 2 * kHintMargin);
    }
    // The first word sits left of the centre, the last right of it.
    EXPECT_LT(MeasureHint(GameType::GAME04, "cat dog bird", "cat")->x, 0);
    EXPECT_GT(MeasureHint(GameType::GAME04, "cat dog bird", "bird")->x, 0);
}

// What follows the letters decides whether a word is whole. An accented letter or a combining
// accent carries it on, so "caf" and "cafe" are not found in the two spellings of "café". An
// apostrophe does too, so "don" is refused where "don’t" is found.
TEST(CourseHints, WholeWordsOnlyAndBadHints) {
    EXPECT_FALSE(MeasureHint(GameType::GAME04, "A caterpillar can crawl.", "cat"));
    EXPECT_FALSE(MeasureHint(GameType::GAME04, "I see a dog.", "cat"));
    EXPECT_FALSE(MeasureHint(GameType::GAME04, "I like caf\u00E9 au lait.", "caf"));
    EXPECT_FALSE(MeasureHint(GameType::GAME04, "I like cafe\u0301 au lait.", "cafe"));
    EXPECT_TRUE(MeasureHint(GameType::GAME04, "I don\u2019t like rain.", "don\u2019t"));
    EXPECT_FALSE(MeasureHint(GameType::GAME04, "I don\u2019t like rain.", "don"));
    ASSERT_TRUE(ParseHint(" 10, 0, 100"));
    EXPECT_EQ(ParseHint(" 10, 0, 100")->Text(), "10,0,100");
    EXPECT_FALSE(ParseHint("12px,0,100"));
    // In turn: nothing at all, too few numbers, too many, no numbers, and the wrong separator.
    for (const char* bad : {"", "1,2", "1,2,3,4", "a,b,c", "1;2;3"}) EXPECT_FALSE(ParseHint(bad)) << bad;
    std::string why;
    // Each of these two hints has a single number pushed far out, 900 and then 200, so each has to
    // be refused for that alone.
    EXPECT_FALSE(HintInsideSentence(GameType::GAME04, "I can run fast.", {900, 0, 100}, &why));
    EXPECT_FALSE(HintInsideSentence(GameType::GAME04, "I can run fast.", {0, 200, 100}, &why));
}

TEST(CourseBoards, EveryBoardHidesItsWordAndRepeats) {
    for (const std::string word : {"run", "ladybug", "hospital", "passport"}) {
        auto boards = MakeBoards(word, kBoardSize, kBoardsPerStep, 7);
        ASSERT_TRUE(boards) << word;
        ASSERT_EQ(boards->size(), static_cast<size_t>(kBoardsPerStep));
        for (const auto& rows : *boards) {
            ASSERT_EQ(rows.size(), static_cast<size_t>(kBoardSize));
            std::string why;
            EXPECT_TRUE(BoardHidesWord(rows, word, &why)) << why;
        }
        // The same word, sizes and seed have to give the same boards, or every build would write
        // new records for an unchanged course.
        EXPECT_EQ(boards, MakeBoards(word, kBoardSize, kBoardsPerStep, 7));
    }
    std::string why;
    // c is at row 0, column 0 and a at row 1, column 1, so they touch only at a corner, which does
    // not join them. On the next board the path goes right from c to a, then down to t.
    EXPECT_FALSE(BoardHidesWord({"c,x", "t,a"}, "cat", &why));  // c and a are not neighbours
    EXPECT_TRUE(BoardHidesWord({"c,a", "x,t"}, "cat", &why));
    EXPECT_FALSE(BoardHidesWord({"c,a", "t"}, "cat", &why));  // a short row
}

TEST(CourseSource, TheAuthoredCourse) {
    std::vector<std::string> errors;
    auto course = LoadCourse(SourceDir() + "/books", false, &errors);
    ASSERT_TRUE(course) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(course->books.size(), 4u);
    std::set<GameType> games;
    std::set<std::string> levels;
    for (const auto& book : course->books) {
        ASSERT_EQ(book.units.size(), 10u);
        for (const auto& unit : book.units) {
            EXPECT_GE(unit.words.size(), 6u) << unit.theme;
            EXPECT_LE(unit.words.size(), 8u) << unit.theme;
            // Holds for just one unit of the course, the tenth of the first book. It must be a
            // review, and no other may be.
            EXPECT_EQ(unit.review, book.type == BookType::L1 && unit.number == 10) << unit.theme;
            if (unit.game) games.insert(*unit.game);
            if (unit.game == GameType::GAME02 || unit.game == GameType::GAME03 ||
                unit.game == GameType::GAME06)
                levels.insert(unit.level);
            // ParseUnit sets `pair` to 0 when the source leaves it out, so this finds a GAME06
            // unit whose author forgot it.
            if (unit.game == GameType::GAME06) {
                EXPECT_GE(unit.pair, 1) << unit.theme;
            }
        }
    }
    EXPECT_EQ(games.size(), 7u);
    EXPECT_EQ(levels, (std::set<std::string>{"HIGH", "LOW"}));
    MakeRecords(*course, &errors);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(CourseSource, BrokenSourcesAreReported) {
    fs::path dir = TempDir("source");
    // All four files are copied so that only the two overwritten below are at fault. Level 2 is
    // cut off in the middle, while level 3 is valid JSON with two faults in one unit. The three
    // messages expected from one load show that LoadCourse goes on after an error.
    for (int n = 1; n <= 4; ++n)
        fs::copy_file(SourceDir() + "/books/level" + std::to_string(n) + ".json",
                      dir / ("level" + std::to_string(n) + ".json"));
    ASSERT_TRUE(WriteFileAtomic((dir / "level2.json").string(), "{\"units\": [", nullptr));
    ASSERT_TRUE(WriteFileAtomic((dir / "level3.json").string(),
                                R"({"units": [{"theme": "X", "game": "GAME09", "words": [["a"]]}]})",
                                nullptr));
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadCourse(dir.string(), false, &errors));
    // Looks for a part of the message, since each error starts with the path of the temporary
    // folder, which differs from run to run.
    auto mentions = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("level2.json: not valid JSON"));
    EXPECT_TRUE(mentions("level3.json unit 1: \"game\" must be GAME01 .. GAME07"));
    EXPECT_TRUE(mentions("level3.json unit 1: a word is [word, picture, sentence]"));
    fs::remove_all(dir);
}

TEST(CourseJobs, SecondRunSkipsAndChangesRerun) {
    fs::path dir = TempDir("jobs");
    int runs = 0;
    std::string key = "one";
    const std::string out = (dir / "out.txt").string();
    // The functions hold `key` and `runs` by reference, so one list serves all four runs and a new
    // `key` is seen at once. The work is done at first, skipped, done for the new key and done for
    // the lost file, which makes 3 runs.
    std::vector<Job> jobs = {{"write",
                              {out},
                              [&] { return key; },
                              [&](std::string* e) {
                                  ++runs;
                                  return WriteFileAtomic(out, key, e);
                              }}};
    EXPECT_EQ(RunJobs(jobs, (dir / "stamps").string(), 2).ran, 1);
    EXPECT_EQ(RunJobs(jobs, (dir / "stamps").string(), 2).skipped, 1);
    key = "two";
    EXPECT_EQ(RunJobs(jobs, (dir / "stamps").string(), 2).ran, 1);
    fs::remove(out);  // a lost output is made again
    EXPECT_EQ(RunJobs(jobs, (dir / "stamps").string(), 2).ran, 1);
    EXPECT_EQ(runs, 3);
    std::vector<Job> failing = {{"fail",
                                 {(dir / "never").string()},
                                 [] { return "k"; },
                                 [](std::string* e) {
                                     *e = "no";
                                     return false;
                                 }}};
    EXPECT_EQ(RunJobs(failing, (dir / "stamps").string(), 1).failed, 1);
    EXPECT_EQ(RunJobs(failing, (dir / "stamps").string(), 1).failed, 1);  // no stamp was left
    fs::remove_all(dir);
}

// A copy of the fixture's resources (the server is shared read-only through a link).
fs::path CopyFixture(const std::string& name) {
    fs::path dir = TempDir(name);
    fs::copy(fs::path(FixtureDir()) / "resources", dir / "resources", fs::copy_options::recursive);
    // Nothing may be written below `server` in the copy, as it would land in the fixture itself.
    // remove_all at a test's end deletes the link and not what it points to.
    fs::create_directory_symlink(fs::path(FixtureDir()) / "server", dir / "server");
    return dir;
}

// Both texts have to be in the same problem; one in each of two problems does not count.
bool Mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find(a) != std::string::npos && p.find(b) != std::string::npos;
    });
}

// The videos' motion is checked by course_fixture_check; these look at the records.
TEST(CourseCheck, TheFixturePasses) {
    // The ground for the tests below: as the untouched fixture has no problems, whatever they find
    // comes from their own edit.
    auto problems = CheckCourse(FixtureDir(), false);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(CourseCheck, AMissingPictureIsNamedWithItsRecords) {
    fs::path dir = CopyFixture("picture");
    const std::string package = (dir / "resources/android/level1_u1_sprite").string();
    // The package is read into memory before it is removed, then written again under the same name
    // with each entry but cat.png.
    auto bytes = ReadBytes(package);
    ASSERT_TRUE(bytes);
    auto zip = engine::ZipReader::Open(*bytes);
    ASSERT_TRUE(zip);
    fs::remove(package);
    engine::ZipWriter writer(package);
    for (size_t i = 0; i < zip->Entries().size(); ++i) {
        if (zip->Entries()[i].name == "cat.png") continue;
        std::vector<uint8_t> entry;
        ASSERT_TRUE(zip->ReadEntry(i, entry));
        writer.AddFile(zip->Entries()[i].name, entry);
    }
    ASSERT_TRUE(writer.Close());
    auto problems = CheckCourse(dir.string(), false);
    // One lost picture has to be reported for each record that uses it, here the flashcards and
    // the word game.
    EXPECT_TRUE(Mentions(problems, "l1_u1_flashcard", "picture \"cat\" is missing from level1_u1_sprite"));
    EXPECT_TRUE(Mentions(problems, "l1_u1_wordgame", "picture \"cat\" is missing"));
    fs::remove_all(dir);
}

TEST(CourseCheck, AHintOutsideItsSentenceIsNamed) {
    fs::path dir = CopyFixture("hint");
    const std::string record = (dir / "resources/data/l3_u1_wordgame.json").string();
    auto json = nlohmann::ordered_json::parse(*ReadText(record));
    // Steps count from 0, so index 2 is the "step 2" looked for below. Its hint keeps the right
    // form and is only out of place, so it parses and fails on where it lies.
    json["data"][2]["hint"] = "900,0,100";
    ASSERT_TRUE(WriteFileAtomic(record, json.dump(), nullptr));
    auto problems = CheckCourse(dir.string(), false);
    EXPECT_TRUE(Mentions(problems, "l3_u1_wordgame: step 2", "leaves its line"));
    fs::remove_all(dir);
}

TEST(CourseCheck, BrokenRecordsAndLimitsAreNamed) {
    // Three records are spoilt in three different files, so that one fault does not keep another
    // from being found: the broken JSON of l1_u2 must not end the check before l4_u1 is read.
    fs::path dir = CopyFixture("limits");
    ASSERT_TRUE(WriteFileAtomic((dir / "resources/data/l1_u2_wordgame.json").string(), "{ broken", nullptr));
    const std::string cards = (dir / "resources/data/l1_u1_wordgame.json").string();
    auto json = nlohmann::ordered_json::parse(*ReadText(cards));
    json["pair"] = 40;
    ASSERT_TRUE(WriteFileAtomic(cards, json.dump(), nullptr));
    const std::string grid = (dir / "resources/data/l4_u1_wordgame.json").string();
    json = nlohmann::ordered_json::parse(*ReadText(grid));
    // Leaves the first step alone, 1 where the game needs 5, and the next line then gives that
    // step's second board only 2 rows. Both faults of the one record have to be named.
    json["data"].erase(json["data"].begin() + 1, json["data"].end());
    json["data"][0]["crossword"][1]["preset"] = {"a,b", "c,d"};
    ASSERT_TRUE(WriteFileAtomic(grid, json.dump(), nullptr));
    auto problems = CheckCourse(dir.string(), false);
    EXPECT_TRUE(Mentions(problems, "l1_u2_wordgame", "missing or broken"));
    EXPECT_TRUE(Mentions(problems, "l1_u1_wordgame", "pair 40"));
    EXPECT_TRUE(Mentions(problems, "l4_u1_wordgame", "1 steps, the game needs 5"));
    EXPECT_TRUE(Mentions(problems, "l4_u1_wordgame: step 0", "2-row board"));
    fs::remove_all(dir);
}

// An author's board: the word typed along a snaking path, locked, the rest filled, copied, and
// the copied lines pasted as the `preset` of a step.
TEST(CourseCheck, ABoardCopiedFromTheLayoutToolIsAccepted) {
    fs::path dir = CopyFixture("pasted");
    const std::string record = (dir / "resources/data/l4_u1_wordgame.json").string();
    auto json = nlohmann::ordered_json::parse(*ReadText(record));
    auto& step = json["data"][0];
    // A step may come without a `keyword`; the word itself is then what the board has to hide.
    const std::string keyword =
        step.contains("keyword") ? step["keyword"].get<std::string>() : step["word"].get<std::string>();
    const size_t size = step["crossword"][0]["preset"].size();
    ASSERT_LE(keyword.size(), size * size);
    engine::Random random(3);
    CrosswordGrid grid(random);
    std::string rowText = std::to_string(size), colText = rowText;
    ASSERT_TRUE(grid.MakeCorssword(rowText, colText));
    // Even rows run to the right and odd rows back to the left, so that each letter lies next to
    // the one before. With size 4 the letters 0 to 3 take cells 0 to 3, letter 4 takes 4 + 3 = 7,
    // right below cell 3, and letter 5 takes cell 6.
    for (size_t i = 0; i < keyword.size(); ++i) {
        const size_t row = i / size, along = i % size;
        const size_t cell = row * size + (row % 2 == 0 ? along : size - 1 - along);
        grid.SetWord(cell, keyword.substr(i, 1));
    }
    // Has to come before the filling, which would otherwise be free to write over the word.
    grid.LockCrossword();
    grid.FillCorssword();
    // The copied text is a run of quoted lines with commas between them; the brackets make it a
    // JSON array of rows.
    auto pasted = nlohmann::ordered_json::parse("[" + grid.CopyCrossword() + "]");
    // Replaces all the step's boards with one. The inner braces make an object with the key
    // "preset", and array() wraps it in a list.
    step["crossword"] = nlohmann::ordered_json::array({{{"preset", pasted}}});
    ASSERT_TRUE(WriteFileAtomic(record, json.dump(), nullptr));
    // The records alone: the videos are the fixture's, which course_fixture_check decodes.
    EXPECT_EQ(CheckCourse(dir.string(), false), std::vector<std::string>{});
    fs::remove_all(dir);
}

}  // namespace
}  // namespace course
