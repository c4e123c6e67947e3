// The grid games read their step's hint as three numbers, with the spaces around each allowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "games/frame/frame_test_scene.h"
#include "games/grid/game04_main_layout.h"

namespace {

// Five words match GAME_STEPS, so the error for too few words is not logged. All steps carry the
// same hint, which makes the expected cover the same whichever record is drawn first.
WordGameData::WordGame04Data Record(const std::string& hint) {
    WordGameData::WordGame04Data record;
    record.book = "L3";
    record.unit = 1;
    record.game = "GAME04";
    for (const char* word : {"cat", "dog", "sun", "hat", "pig"}) {
        WordGameData::WordGame04StepData step;
        step.word = word;
        step.sentence = std::string("I see a ") + word + ".";
        step.hint = hint;
        step.crossword = {{{"c,a,t", "d,o,g", "s,u,n"}}};
        record.data.push_back(step);
    }
    return record;
}

TEST(LetterGridHintTest, HintNumbersAreReadWithTheirSpacesTrimmedAndUnitsRefused) {
    struct Case {
        const char* hint;
        engine::Vec2 position;
        float width;
        bool broken;
    };
    // The third case fails on a number with a unit, the fourth on having two parts; both must
    // leave a cover of width 0 at (0, 0).
    for (const Case& c : {Case{"115,-30,99", {115, -30}, 99, false}, Case{" 10, 0, 100", {10, 0}, 100, false},
                          Case{"12px,0,100", {0, 0}, 0, true}, Case{"10,0", {0, 0}, 0, true}}) {
        frame_testing::FrameScene scene;
        // Fixes the random draw, so a failing case can be repeated with the same first word.
        engine::Random::Shared().Seed(3);
        Game04Main* game = Game04MainLayout::Build(scene.canvas.get());
        game->SetData(Record(c.hint), nullptr);
        game->SetActive(true);
        game->Initialize();
        LetterGridHint* cover = game->Hint();
        EXPECT_EQ(cover->AnchoredPosition(), c.position) << c.hint;
        EXPECT_EQ(cover->SizeDelta().x, c.width) << c.hint;
        // The message must name the word drawn first. CorrectString(0) gives it, because these
        // records have no keyword and the word itself is the answer.
        const bool named = std::any_of(scene.log.begin(), scene.log.end(), [&](const std::string& line) {
            return line == std::string("GAME04: L3 unit 1 GAME04: the hint \"") + c.hint + "\" of \"" +
                               game->CorrectString(0) + "\" is not three numbers";
        });
        EXPECT_EQ(named, c.broken) << c.hint;
    }
}

}  // namespace
