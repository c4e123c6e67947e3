/*
 * Drives the real gate layout with simulated taps and checks the wording, the choice of numbers
 * and the order of callbacks. The fixture seeds the shared random source and records each callback
 * as a string in one list, so a test can compare whole sequences. Ask both sets the question and
 * shows the popup, as a caller would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/automation/node_path.h"
#include "engine/core/random.h"
#include "engine/core/test_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/parent_gate_popup.h"
#include "shell/parent_gate_popup_layout.h"

namespace {

class ParentGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testkit::ResetCore();
        // A fixed seed makes the drawn questions the same on each run, so the count of distinct
        // questions cannot fail by chance.
        engine::Random::Shared().Seed(7);
        root = engine::Node::CreateRoot<engine::Canvas>("Canvas");
        gate = ParentGatePopupLayout::Build(root.get());
        gate->ON_CLOSE = [this] { events.push_back("close"); };
        gate->ON_PLAY_EFFECT_SOUND = [this](std::string_view name) { events.push_back(std::string(name)); };
    }
    void TearDown() override { engine::Node::DestroyRoot(std::move(root)); }

    void Ask() {
        gate->Ask([this] { events.push_back("passed"); });
        gate->Show();
    }
    // The path must match at least one node, because the first match is taken without a check.
    std::string Shown(const std::string& path) {
        return static_cast<engine::Text*>(engine::FindByPath(*root, path).front())->text;
    }
    // Calls the button's click handler directly, so neither hit testing nor the dimmer takes part.
    void Tap(int index) {
        static_cast<engine::Button*>(
            engine::FindByPath(*root, "ParentGatePopup/answerButton" + std::to_string(index)).front())
            ->OnPointerClick(engine::PointerEvent{});
    }

    std::unique_ptr<engine::Canvas> root;
    ParentGatePopup* gate = nullptr;
    std::vector<std::string> events;
};

TEST_F(ParentGateTest, NumbersAreWrittenInWords) {
    EXPECT_EQ(ParentGatePopup::NumberInWords(21), "twenty-one");
    EXPECT_EQ(ParentGatePopup::NumberInWords(47), "forty-seven");
    // A round ten has no ones digit and so must end without a hyphen.
    EXPECT_EQ(ParentGatePopup::NumberInWords(70), "seventy");
    EXPECT_EQ(ParentGatePopup::NumberInWords(99), "ninety-nine");
}

TEST_F(ParentGateTest, EachQuestionOffersFourDifferentNumbersOneOfThemTheOneAskedFor) {
    std::set<std::string> questions;
    for (int i = 0; i < 40; ++i) {
        // Asks again without answering, which also exercises replacing a question that is still
        // open.
        Ask();
        const auto& numbers = gate->Numbers();
        // A set drops duplicates, so equal sizes mean the four numbers differ.
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
        for (int number : numbers) {
            EXPECT_GE(number, ParentGatePopup::SMALLEST_NUMBER);
            EXPECT_LE(number, ParentGatePopup::LARGEST_NUMBER);
        }
        EXPECT_EQ(Shown("ParentGatePopup/questionText"),
                  "Tap the number " + ParentGatePopup::NumberInWords(gate->CorrectNumber()));
        EXPECT_EQ(Shown("answerButton" + std::to_string(gate->CorrectIndex()) + "/label"),
                  std::to_string(gate->CorrectNumber()));
        questions.insert(Shown("ParentGatePopup/questionText"));
    }
    // There are 79 possible answers (21 to 99), so some repeats among 40 draws are expected; the
    // bound leaves room for them.
    EXPECT_GT(questions.size(), 20u);  // a new question each time, not one to learn
}

TEST_F(ParentGateTest, AWrongAnswerClosesTheGateAndRunsNothingTheRightOneRunsTheActionAfterClosing) {
    Ask();
    // The next button along, wrapping from 3 to 0, is a wrong one wherever the answer sits.
    Tap((gate->CorrectIndex() + 1) % ParentGatePopup::ANSWER_COUNT);
    EXPECT_EQ(events, (std::vector<std::string>{"normal_click", "close"}));
    events.clear();
    Tap(gate->CorrectIndex());  // the question is spent: a second tap passes nothing
    EXPECT_EQ(std::count(events.begin(), events.end(), "passed"), 0);
    events.clear();
    Ask();
    Tap(gate->CorrectIndex());
    // Order matters here: the action must find the gate already closed.
    EXPECT_EQ(events, (std::vector<std::string>{"normal_click", "close", "passed"}));
}

}  // namespace
