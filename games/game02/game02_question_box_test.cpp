/*
 * Checks the question box as its layout really builds it, with taps sent through a test scene, and
 * the candidate draw on small word lists. Nodes are found by name, so renaming one in the layout
 * breaks these tests.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/game02/game02_examples.h"
#include "games/game02/game02_question_box.h"
#include "games/game02/game02_question_box_layout.h"
#include "games/game02/game02_test_scene.h"

namespace {

using game02_testing::DrivingScene;
using game02_testing::FindNamed;

TEST(Game02QuestionBoxTest, LongWordsAreSetTighterFromElevenCharacters) {
    DrivingScene scene;
    Game02QuestionBox* box = Game02QuestionBoxLayout::Build(scene.canvas.get(), 0);
    auto* word = dynamic_cast<engine::Text*>(FindNamed(box, "lowLevelExampleText"));
    struct Case {
        const char* word;
        float spacing;
    };
    // The short word after the long ones shows that the tight spacing is taken back.
    for (Case c :
         {Case{"strawberry", 0}, Case{"watermelons", -4}, Case{"grasshoppers", -4}, Case{"cat", 0}}) {
        box->SetLowLevelExampleText(c.word);
        EXPECT_EQ(word->characterSpacing, c.spacing) << c.word;
    }
}

TEST(Game02QuestionBoxTest, ShownPassButtonsCallBackUntilReleased) {
    DrivingScene scene;
    Game02QuestionBox* box = Game02QuestionBoxLayout::Build(scene.canvas.get(), 0);
    int passes = 0;
    box->ON_CLICK_PASS_BUTTON = [&] { ++passes; };
    auto tap = [&](const char* name) {
        auto* button = dynamic_cast<engine::Button*>(FindNamed(box, name));
        // A hidden button is not tapped at all, so the counts below also tell which buttons the
        // box has shown.
        if (button->ActiveInHierarchy()) scene.Tap(button->RectInWorld().Center());
    };
    box->SetLowLevelExampleImage(nullptr);
    tap("lowLevelPassButton");
    tap("lowLevelPassButton2");
    tap("highLevelPassButton");  // in the hidden group
    EXPECT_EQ(passes, 2);
    box->SetHighLevelExampleImage(nullptr);
    box->SetHighLevelExampleImage(nullptr);  // set up twice, still one call a click
    tap("highLevelPassButton");
    EXPECT_EQ(passes, 3);
    box->ReleaseButtonEvent();
    EXPECT_FALSE(scene.Shown("highLevelPassButton"));
    // The listeners are counted directly, since a tap on the hidden button would prove nothing.
    EXPECT_EQ(dynamic_cast<engine::Button*>(FindNamed(box, "highLevelPassButton"))->ListenerCount(), 0u);
}

TEST(Game02ExamplesTest, CandidatesSkipTheAnswerAndRunOutRatherThanLoop) {
    engine::Random random(3);
    const std::vector<std::string> words = {"sun", "moon", "sun", "star", "rain", "snow"};
    // Without the two "sun" entries exactly four words remain, just enough for five candidates, so
    // the result does not depend on the seed. The list without "snow" leaves three and must fail.
    auto candidates = Game02Examples::DrawCandidates(words, "sun", 5, random);
    ASSERT_TRUE(candidates);
    EXPECT_EQ((*candidates)[0], "sun");
    EXPECT_EQ(std::count(candidates->begin(), candidates->end(), "sun"), 1);
    EXPECT_FALSE(Game02Examples::DrawCandidates({"sun", "moon", "sun", "star", "rain"}, "sun", 5, random));
    EXPECT_FALSE(Game02Examples::DrawCandidates({}, "", 5, random));
}

}  // namespace
