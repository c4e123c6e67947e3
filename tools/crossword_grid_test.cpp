/*
 * Checks CrosswordGrid through its public calls: making, locking, filling, copying and placing
 * words, with the refusals each of them can give. The fixture builds a fresh grid on a seeded
 * random source for each test and listens to the logger, sorting error lines from other lines.
 * Tests can therefore compare a refusal with both the log and `Refusal()`. Those that loop over
 * seeds reseed, reset and make the grid again in every round, because the filled flag outlives a
 * new make and would refuse the next lock-all or placement.
 */
#include "tools/crossword_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/logger.h"
#include "engine/core/random.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class CrosswordGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Error lines go to `errors` and lines of any other level to `traces`. The text arrives as
        // a view, so `emplace_back` stores a string of its own.
        sink = engine::Logger::AddSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : traces).emplace_back(line);
        });
    }
    // The sink captures `this`, so it must be gone before the fixture is destroyed; a later log
    // line would otherwise write into dead vectors.
    void TearDown() override { engine::Logger::RemoveSink(sink); }

    // MakeCorssword takes its fields by non-const reference, as it may write the size back. The
    // by-value parameters give it something to write to, so a test that needs to see the fields
    // afterwards calls the grid directly.
    bool Make(CrosswordGrid& g, std::string rowText, std::string colText) {
        return g.MakeCorssword(rowText, colText);
    }
    bool Make(CrosswordGrid& g, int size) { return Make(g, std::to_string(size), std::to_string(size)); }

    // Counts active cells rather than taking `Cells().size()`, which stays at the larger size
    // after a smaller make.
    static size_t ShownCount(const CrosswordGrid& g) {
        const auto& cells = g.Cells();
        return std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.active; });
    }
    static std::vector<size_t> LockedCells(const CrosswordGrid& g) {
        std::vector<size_t> locked;
        for (size_t i = 0; i < g.Cells().size(); ++i) {
            if (g.GetIsLock(i)) locked.push_back(i);
        }
        return locked;
    }
    // Compares rows and columns, since consecutive indices can lie on different rows: with size 3,
    // cell 2 is row 0, column 2 and cell 3 is row 1, column 0, so they are not neighbours. One is
    // added rather than subtracted because `size_t` would wrap around at 0.
    static bool AreNeighbours(size_t a, size_t b, size_t size) {
        const size_t ra = a / size, ca = a % size, rb = b / size, cb = b % size;
        return (ra == rb && (ca + 1 == cb || cb + 1 == ca)) || (ca == cb && (ra + 1 == rb || rb + 1 == ra));
    }

    // Declared before `grid`, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    engine::Random random{12345};
    CrosswordGrid grid{random};
    std::vector<std::string> traces;
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(CrosswordGridTest, SmallerGridHidesSurplusCellsAndClearsLetters) {
    ASSERT_TRUE(Make(grid, 6));
    EXPECT_EQ(ShownCount(grid), 36u);
    // Cell 35 is the last of the 6 x 6 grid and falls outside the 4 x 4 one, so the loop below
    // proves that hidden cells lose their letter and lock too.
    grid.SetWord(35, "z");
    grid.Lock(35);
    ASSERT_TRUE(Make(grid, 4));
    EXPECT_EQ(grid.Cells().size(), 36u);
    EXPECT_EQ(ShownCount(grid), 16u);
    for (size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(grid.GetActive(i), i < 16) << i;
        EXPECT_EQ(grid.GetWord(i), "") << i;
        EXPECT_FALSE(grid.GetIsLock(i)) << i;
    }
    EXPECT_TRUE(grid.LockWordList().empty());
    const std::string text = grid.CopyCrossword();
    // Four rows give three line breaks: the last row ends without a comma or a newline.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(text, "\",,,\",\n\",,,\",\n\",,,\",\n\",,,\"");
}

TEST_F(CrosswordGridTest, CopyQuotesEachRowAndDropsTheLastComma) {
    ASSERT_TRUE(Make(grid, 2));
    for (size_t i = 0; i < 4; ++i) grid.SetWord(i, std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(grid.CopyCrossword(), "\"a,b\",\n\"c,d\"");
    // The copied text is also logged, as one line that is not an error.
    EXPECT_THAT(traces, Contains("\"a,b\",\n\"c,d\""));
    EXPECT_THAT(grid.PresetRows(), ElementsAre("a,b", "c,d"));
}

// A refused make changes nothing: the size, the cells, their letters and the fields stay.
TEST_F(CrosswordGridTest, RefusedSizesChangeNothing) {
    struct Case {
        const char* row;
        const char* col;
        const char* error;
    };
    ASSERT_TRUE(Make(grid, 3));
    grid.SetWord(4, "q");
    // An empty field stands for the current size, 3 here, so the pair of "" and "5" is refused as
    // 3 against 5, and the empty field must still be empty afterwards. 1 and 65 lie just outside
    // the allowed range of 2 to 64, and "12px" shows that digits followed by other text do not
    // count as a number.
    for (const Case& c :
         {Case{"4", "5", "row and col are not same value."}, Case{"", "5", "row and col are not same value."},
          Case{"1", "1", "row and col are not enough value."},
          Case{"65", "65", "row and col are too big (at most 64)."},
          Case{"x", "3", "row and col must be whole numbers."},
          Case{"12px", "12", "row and col must be whole numbers."}}) {
        // `ElementsAre` below wants exactly one error for each case, so those of the previous case
        // have to go first.
        errors.clear();
        std::string rowText = c.row, colText = c.col;
        EXPECT_FALSE(grid.MakeCorssword(rowText, colText)) << c.row;
        EXPECT_THAT(errors, ElementsAre(c.error));
        EXPECT_EQ(grid.Refusal(), c.error);
        EXPECT_EQ(rowText, c.row);
        EXPECT_EQ(colText, c.col);
        EXPECT_EQ(grid.Row(), 3);
        EXPECT_EQ(grid.Col(), 3);
        EXPECT_EQ(ShownCount(grid), 9u);
        EXPECT_EQ(grid.GetWord(4), "q");
        // Cell 4 is row 1, column 1 of the 3 x 3 grid, hence the letter in the middle of the
        // second row.
        EXPECT_EQ(grid.CopyCrossword(), "\",,\",\n\",q,\",\n\",,\"");
    }
    // The grid still works at its made size; spaces around a size are allowed.
    EXPECT_TRUE(grid.RandomCorssword("ab"));
    // A successful action clears the text left by the last refusal.
    EXPECT_EQ(grid.Refusal(), "");
    EXPECT_TRUE(Make(grid, " 4", "4 "));
    EXPECT_EQ(ShownCount(grid), 16u);
}

// Copy writes each row as a quoted text of comma-separated cells: a letter that would end the
// quotes, split a cell or start an escape is refused, the cell keeping its letter.
TEST_F(CrosswordGridTest, ACellRefusesWhatCopyCannotWriteAsOneCell) {
    ASSERT_TRUE(Make(grid, 2));
    // "a," shows that the whole text is searched, not just its first character.
    for (const char* letter : {",", "a,", "\"", "\\"}) {
        errors.clear();
        EXPECT_FALSE(grid.SetWord(1, letter)) << letter;
        EXPECT_EQ(grid.GetWord(1), "") << letter;
        ASSERT_EQ(errors.size(), 1u) << letter;
        EXPECT_THAT(errors[0], ::testing::StartsWith("A cell cannot hold ")) << letter;
        EXPECT_EQ(grid.Refusal(), errors[0]);
    }
    // A letter outside ASCII takes several bytes in UTF-8 but is still accepted as one cell's
    // text.
    EXPECT_TRUE(grid.SetWord(1, "\u00E9"));
    EXPECT_EQ(grid.Refusal(), "");
    errors.clear();
    EXPECT_FALSE(grid.RandomCorssword("a,b"));
    EXPECT_THAT(errors, ElementsAre("RandomCorssword is refused. A cell cannot hold \",\": the copied rows "
                                    "split cells at commas."));
    // The word is checked before anything is placed: its valid first letter "a" must not be left
    // locked in a cell.
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(grid.GetIsLock(i)) << i;
}

// A placed word keeps each letter whole in its cell: an accent stays on its letter.
TEST_F(CrosswordGridTest, PlacedLettersAreWholeCharacters) {
    ASSERT_TRUE(Make(grid, 4));
    // The text has five code points, as the accent is a separate combining one, yet it must fill
    // four cells.
    ASSERT_TRUE(grid.RandomCorssword("cafe\u0301"));
    std::multiset<std::string> placed;
    for (size_t i = 0; i < 16; ++i) {
        if (grid.GetIsLock(i)) placed.insert(grid.GetWord(i));
    }
    EXPECT_EQ(placed, (std::multiset<std::string>{"c", "a", "f", "e\u0301"}));
}

TEST_F(CrosswordGridTest, EmptySizeFieldsTakeTheCurrentSize) {
    // No make has run yet, so the current size is the grid's initial 6. It is written back into
    // the empty field.
    std::string rowText, colText = "6";
    EXPECT_TRUE(grid.MakeCorssword(rowText, colText));
    EXPECT_EQ(rowText, "6");
    EXPECT_EQ(ShownCount(grid), 36u);
}

TEST_F(CrosswordGridTest, LockAllTogglesLetteredCellsAndRecordsTheirLetters) {
    ASSERT_TRUE(Make(grid, 3));
    grid.SetWord(0, "a");
    grid.SetWord(4, "b");
    grid.OnClickLock(4);  // already locked before lock-all: its letter is recorded twice
    grid.LockCrossword();
    EXPECT_TRUE(grid.IsLock());
    EXPECT_THAT(LockedCells(grid), ElementsAre(0, 4));
    // The click recorded the first "b"; lock-all then added "a" and "b" in cell order.
    EXPECT_THAT(grid.LockWordList(), ElementsAre("b", "a", "b"));
    grid.LockCrossword();
    EXPECT_FALSE(grid.IsLock());
    EXPECT_TRUE(LockedCells(grid).empty());
    // Unlocking cells 0 and 4 removes one "a" and one "b" from the three records, so a "b" remains
    // although no cell is locked.
    EXPECT_THAT(grid.LockWordList(), ElementsAre("b"));
}

TEST_F(CrosswordGridTest, FillNeverRepeatsOrUsesALockedLetter) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
        random.Seed(seed);
        grid.ResetCrossword();
        ASSERT_TRUE(Make(grid, 3));
        grid.SetWord(2, "a");
        grid.SetWord(6, "b");
        // The reset cleared the lock flag, so this press locks; a second one would unlock.
        grid.LockCrossword();
        grid.FillCorssword();
        std::set<std::string> fillers;
        for (size_t i = 0; i < 9; ++i) {
            if (i == 2 || i == 6) continue;
            fillers.insert(grid.GetWord(i));
        }
        // Nine cells less two locked ones leave seven, and a set of seven means that no two share
        // a letter.
        EXPECT_EQ(fillers.size(), 7u);
        EXPECT_THAT(fillers, Not(Contains("a")));
        EXPECT_THAT(fillers, Not(Contains("b")));
        EXPECT_EQ(grid.GetWord(2), "a");
        EXPECT_EQ(grid.GetWord(6), "b");
    }
}

TEST_F(CrosswordGridTest, FillRefillsOnceEveryAllowedLetterIsUsed) {
    ASSERT_TRUE(Make(grid, 6));
    grid.SetWord(0, "q");
    grid.Lock(0);
    grid.FillCorssword();
    std::set<std::string> firstRound, all;
    for (size_t i = 1; i < 36; ++i) {
        // The fill goes through cells in index order, so cells 1 to 25 use up the 25 allowed
        // letters and cells 26 to 35 begin a second round.
        if (i <= 25) firstRound.insert(grid.GetWord(i));
        all.insert(grid.GetWord(i));
    }
    EXPECT_EQ(firstRound.size(), 25u);  // the 25 letters other than q, each once
    EXPECT_THAT(all, Not(Contains("q")));
    // The ten letters of the second round add nothing new, which also shows that the refill leaves
    // out the locked "q".
    EXPECT_EQ(all.size(), 25u);
}

TEST_F(CrosswordGridTest, FillWithEveryLetterLockedChangesNothing) {
    ASSERT_TRUE(Make(grid, 6));
    // Cells 0 to 25 lock the whole alphabet, leaving ten empty cells and no letter that may go
    // into them.
    for (size_t i = 0; i < 26; ++i) {
        grid.SetWord(i, std::string(1, static_cast<char>('a' + i)));
        grid.Lock(i);
    }
    errors.clear();
    grid.FillCorssword();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(grid.IsFill());
    for (size_t i = 26; i < 36; ++i) EXPECT_EQ(grid.GetWord(i), "") << i;
    EXPECT_TRUE(grid.RandomCorssword("ab"));  // not filled: placement still works
}

TEST_F(CrosswordGridTest, FilledGridRefusesLockAllAndPlacementUntilReset) {
    ASSERT_TRUE(Make(grid, 2));
    grid.FillCorssword();
    const auto before = grid.PresetRows();
    grid.LockCrossword();
    EXPECT_FALSE(grid.RandomCorssword("ab"));
    // One error from the lock-all and one from the placement.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(LockedCells(grid).empty());
    EXPECT_EQ(grid.PresetRows(), before);
    ASSERT_TRUE(Make(grid, 3));  // a new grid does not clear the fill
    EXPECT_TRUE(grid.IsFill());
    grid.ResetCrossword();
    EXPECT_FALSE(grid.IsFill());
    EXPECT_TRUE(grid.RandomCorssword("ab"));
}

TEST_F(CrosswordGridTest, ResetClearsLettersLocksAndFlags) {
    ASSERT_TRUE(Make(grid, 2));
    grid.SetWord(1, "k");
    grid.LockCrossword();
    // The lock and the fill set both flags, so the reset has each of them to clear.
    grid.FillCorssword();
    grid.ResetCrossword();
    EXPECT_THAT(grid.PresetRows(), ElementsAre(",", ","));
    EXPECT_TRUE(LockedCells(grid).empty());
    EXPECT_TRUE(grid.LockWordList().empty());
    EXPECT_FALSE(grid.IsLock());
    EXPECT_FALSE(grid.IsFill());
}

TEST_F(CrosswordGridTest, LongWordOnTwoByTwoStopsAfterTwoLetters) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
        random.Seed(seed);
        grid.ResetCrossword();
        ASSERT_TRUE(Make(grid, 2));
        errors.clear();
        EXPECT_FALSE(grid.RandomCorssword("hello"));
        EXPECT_THAT(errors, ElementsAre("nextEnableIndexes is ZERO"));
        // The letters placed before the path stopped stay in their cells, locked and recorded in
        // word order, although the call returned false.
        const auto locked = LockedCells(grid);
        ASSERT_EQ(locked.size(), 2u);
        EXPECT_TRUE(AreNeighbours(locked[0], locked[1], 2));
        std::multiset<std::string> letters{grid.GetWord(locked[0]), grid.GetWord(locked[1])};
        EXPECT_EQ(letters, (std::multiset<std::string>{"h", "e"}));
        EXPECT_THAT(grid.LockWordList(), ElementsAre("h", "e"));
    }
}

TEST_F(CrosswordGridTest, PlacedWordFollowsNeighbouringCells) {
    int cornerStarts = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        random.Seed(seed);
        grid.ResetCrossword();
        ASSERT_TRUE(Make(grid, 3));
        ASSERT_TRUE(grid.RandomCorssword("go"));
        // 9 is one past the last cell and means that the letter was not found.
        size_t first = 9, second = 9;
        for (size_t i = 0; i < 9; ++i) {
            if (grid.GetWord(i) == "g") first = i;
            if (grid.GetWord(i) == "o") second = i;
        }
        ASSERT_LT(first, 9u);
        ASSERT_LT(second, 9u);
        EXPECT_TRUE(AreNeighbours(first, second, 3)) << first << " " << second;
        if (first == 0) {
            ++cornerStarts;
            // From corner 0 of a 3 x 3 grid the only steps are right to 1 and down to 3.
            EXPECT_TRUE(second == 1 || second == 3) << second;
        }
    }
    // Makes sure that the corner check above ran for at least one seed.
    EXPECT_GT(cornerStarts, 0);
}

TEST_F(CrosswordGridTest, LongPathNeverRevisitsACell) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
        random.Seed(seed);
        grid.ResetCrossword();
        ASSERT_TRUE(Make(grid, 6));
        // The result is ignored, as the path may run into a dead end before the eighth letter.
        grid.RandomCorssword("abcdefgh");
        std::vector<size_t> path;
        for (char letter = 'a'; letter <= 'h'; ++letter) {
            const auto& cells = grid.Cells();
            const auto found = std::find_if(cells.begin(), cells.end(),
                                            [&](const auto& c) { return c.word == std::string(1, letter); });
            if (found == cells.end()) break;
            path.push_back(found - cells.begin());
        }
        ASSERT_GE(path.size(), 2u);
        // A second visit to a cell would overwrite its earlier letter. The search above would then
        // stop at the missing letter, and the path would come out shorter than the number of
        // locked cells.
        EXPECT_EQ(LockedCells(grid).size(), path.size());
        for (size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(AreNeighbours(path[i - 1], path[i], 6));
    }
}

TEST_F(CrosswordGridTest, PlacedLettersStayOutOfTheFill) {
    ASSERT_TRUE(Make(grid, 3));
    ASSERT_TRUE(grid.RandomCorssword("cat"));
    grid.FillCorssword();
    std::set<std::string> fillers;
    for (size_t i = 0; i < 9; ++i) {
        if (!grid.GetIsLock(i)) fillers.insert(grid.GetWord(i));
    }
    // Nine cells less the three of "cat", again with no repeats.
    EXPECT_EQ(fillers.size(), 6u);
    for (const char* letter : {"c", "a", "t"}) EXPECT_THAT(fillers, Not(Contains(letter)));
}

TEST_F(CrosswordGridTest, EmptyWordAndUnmadeGridAreRefused) {
    EXPECT_FALSE(grid.RandomCorssword("ab"));  // no grid yet
    ASSERT_TRUE(Make(grid, 3));
    EXPECT_FALSE(grid.RandomCorssword(""));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(LockedCells(grid).empty());
}

TEST_F(CrosswordGridTest, CheckEnableIndexCountsFreeNeighbours) {
    ASSERT_TRUE(Make(grid, 3));
    EXPECT_TRUE(grid.CheckEnableIndex(4, 9, {1, 3, 5, 7}));
    // Cells 4 and 8 lie diagonally from 0; only its side neighbours 1 and 3 would count.
    EXPECT_FALSE(grid.CheckEnableIndex(0, 9, {4, 8}));
    EXPECT_TRUE(grid.CheckEnableIndex(2, 9, {5}));
    EXPECT_FALSE(grid.CheckEnableIndex(2, 9, {3}));  // 3 is the next row's first cell, not 2's right
    // `traces` holds every non-error line since the fixture was set up, so an extra line logged by
    // the make would fail this as well.
    EXPECT_THAT(traces, ElementsAre("checkIndex : 4,  checkCount : 4", "checkIndex : 0,  checkCount : 0",
                                    "checkIndex : 2,  checkCount : 1", "checkIndex : 2,  checkCount : 0"));
}

}  // namespace
