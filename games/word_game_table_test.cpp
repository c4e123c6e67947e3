/*
 * Checks the game table from three sides: each row with a game type builds a hidden, correctly
 * named screen, two games open with a found and a missing record, and developer names are accepted
 * or refused with the exact message. Screens are built on the canvas of the fixture's scene, while
 * the name tests need no scene.
 */
#include "games/word_game_table.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/test_frame.h"
#include "engine/ui/test_scene.h"
#include "games/driving/game08_main.h"
#include "games/frame/word_game_screen.h"
#include "games/letters/game01_main.h"
#include "model/tobalo_data_manager.h"

namespace {

struct WordGameTableTest : ::testing::Test {
    // GoogleTest constructs the fixture, scene included, before it calls SetUp.
    void SetUp() override { engine::testkit::ResetCore(); }
    engine::testing::TestScene scene;
};

TEST_F(WordGameTableTest, EveryGameTypeHasOneScreenNamedByItsClassAndStartingHidden) {
    std::set<GameType> seen;
    for (const WordGameTableRow& row : WordGameTable()) {
        // The MOLE row has no game type, so it is not counted below.
        if (!row.gameType) continue;
        EXPECT_TRUE(seen.insert(*row.gameType).second) << row.devGameName;
        EXPECT_EQ(row.devGameName, Name(*row.gameType));
        // An assertion, because the next step calls through this pointer.
        ASSERT_TRUE(row.build) << row.devGameName;
        const WordGameScreen* screen = row.build(scene.canvas.get());
        EXPECT_EQ(screen->name, screen->ClassName());
        EXPECT_FALSE(screen->ActiveSelf()) << screen->name;
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(WordGameTableTest, GamesOpenWithTheirRecordOfTheirTypeAndCountItsQuestions) {
    // Stands in for the data files: one path has a record, all others are missing.
    TobaloDataManager records([](std::string_view path) -> std::optional<std::string> {
        if (path == "data/l1_u1_game02")
            return R"({"book":"L1","game":"l1_u1_game02","level":"LOW",
                       "data":[{"word":"sun"},{"word":"moon"},{"word":"star"},{"word":"rain"},{"word":"snow"}]})";
        return std::nullopt;
    });
    // The cast is unchecked and relies on row 1 being GAME02, which builds Game08MainLayout.
    auto* driving = static_cast<Game08Main*>(WordGameTable()[1].build(scene.canvas.get()));
    driving->Open({records, GameType::GAME02, "l1_u1_game02"});
    driving->ShowWithMotion(MotionType::LR);
    driving->Initialize();
    // One step for each of the record's five words.
    EXPECT_EQ(driving->MaxStep(), 5);
    EXPECT_FALSE(driving->CurrentAnswer().empty());

    // A missing record opens the game with the empty record; the letters game also takes the book.
    auto* letters = static_cast<Game01Main*>(WordGameTable()[0].build(scene.canvas.get()));
    letters->Open({records, GameType::GAME01, "nothing", nullptr, nullptr, nullptr, nullptr, BookType::L3});
    letters->Initialize();
    EXPECT_EQ(letters->Data(), WordGameData::WordGame01Data{});
    EXPECT_EQ(letters->GetBookType(), BookType::L3);
    EXPECT_EQ(letters->MaxStep(), 0);
}

TEST(DevGameNameTest, TheTablesNamesPassAndAnyOtherSaysWhatIsExpected) {
    for (std::string_view name : {"GAME01", "GAME04", "GAME07", "MOLE"})
        EXPECT_EQ(CheckDevGameName(name), "");
    EXPECT_EQ(CheckDevGameName("GAME08"),
              "bad value for --dev-game: 'GAME08' (expected GAME01..GAME07 or MOLE)");
    // Names match by exact case.
    EXPECT_NE(CheckDevGameName("game01"), "");
    // An assertion, since the next line dereferences the result.
    ASSERT_NE(FindDevGame("MOLE"), nullptr);
    EXPECT_EQ(FindDevGame("MOLE")->RecordGame(), GameType::GAME02);  // the mole plays GAME02's records
    EXPECT_EQ(FindDevGame("GAME03")->RecordGame(), GameType::GAME03);
    EXPECT_EQ(FindDevGame("GAME08"), nullptr);
}

}  // namespace
