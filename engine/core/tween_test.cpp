/*
 * Steps the shared TweenManager by chosen amounts and compares node fields and callback counts
 * with values worked out by hand. Steps go straight to the manager and not through RunFrame, so
 * the Time clock stands still and no node update or routine runs in between; deferred destroys
 * happen where a test asks for them. SetUp kills tweens left over from earlier tests, since the
 * manager outlives them, and builds a new tree.
 */
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/test_frame.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// Keeps its opacity in a plain field, so a test can set the start value and read the result.
class Faded : public Node {
public:
    float Opacity() const override { return alpha; }
    void SetOpacity(float a) override { alpha = a; }
    float alpha = 1;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ResetCore();
        root = Node::CreateRoot("root");
        node = root->AddChild("node");
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) TweenManager::Main().Step(kFrame);
    }
    TweenManager& tweens = TweenManager::Main();
    std::unique_ptr<Node> root;
    Node* node = nullptr;
};

TEST_F(TweenTest, EveryEaseAtStartQuarterMiddleAndEnd) {
    struct Case {
        Ease ease;
        float quarter, middle;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InQuart, 0.00390625f, 0.0625f},
        {Ease::OutQuart, 0.68359375f, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f},
        {Ease::InCirc, 0.0317542f, 0.1339746f},
        {Ease::OutCirc, 0.6614378f, 0.8660254f},
        {Ease::InOutCirc, 0.0669873f, 0.5f},
        {Ease::InBounce, 0.0273438f, 0.234375f},
        {Ease::OutBounce, 0.4726563f, 0.765625f},
        {Ease::InOutBounce, 0.1171875f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The previous case left x at 100, and the start value is read from here.
        node->localPosition = {0, 0};
        Tween tween = Tweens::MoveLocalX(node, 100, 1).Ease(c.ease);
        // A step of no time still starts the tween and reads its start value, so the later steps
        // fall exactly on a quarter, a half and the end.
        tweens.Step(0);
        EXPECT_NEAR(node->localPosition.x, 0, 1e-3);
        tweens.Step(0.25f);
        // For InQuad a quarter of the time gives 0.25 squared, 0.0625, so x is 6.25.
        EXPECT_NEAR(node->localPosition.x, 100 * c.quarter, 1e-3);
        tweens.Step(0.25f);
        EXPECT_NEAR(node->localPosition.x, 100 * c.middle, 1e-3);
        tweens.Step(0.5f);
        EXPECT_FLOAT_EQ(node->localPosition.x, 100);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, YoyoTurnsAtTheEndAndCallsBackAtEveryPass) {
    node->localPosition = {3, 0};
    int passes = 0, completions = 0;
    Tweens::MoveLocalY(node, 10, 1)
        .Ease(Ease::InOutQuad)
        .Loops(-1, LoopType::Yoyo)
        .OnStepComplete([&] { ++passes; })
        .OnComplete([&] { ++completions; });
    StepFrames(60);
    EXPECT_FLOAT_EQ(node->localPosition.y, 10);
    EXPECT_EQ(passes, 1);
    StepFrames(15);  // a quarter of the way back: the ease mirrored
    EXPECT_NEAR(node->localPosition.y, 10 - 10 * 0.125f, 1e-3);
    StepFrames(45);
    EXPECT_NEAR(node->localPosition.y, 0, 1e-4);
    EXPECT_EQ(node->localPosition.x, 3);  // one axis only
    EXPECT_EQ(passes, 2);
    // Half of the third pass, which runs forwards again.
    StepFrames(30);
    EXPECT_NEAR(node->localPosition.y, 5, 1e-3);
    // 750 frames in all are 12.5 s: twelve passes have ended and the thirteenth is half done.
    StepFrames(600);
    EXPECT_EQ(passes, 12);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, RestartLoopsJumpBackAndCompleteOnce) {
    int passes = 0, completions = 0;
    Tween tween = Tweens::MoveLocalX(node, 100, 1)
                      .Loops(3, LoopType::Restart)
                      .OnStepComplete([&] { ++passes; })
                      .OnComplete([&] { ++completions; });
    // 1.5 s: the first pass is over and the second, back at 0, is half done.
    StepFrames(90);
    EXPECT_NEAR(node->localPosition.x, 50, 1e-3);
    EXPECT_EQ(passes, 1);
    StepFrames(90);
    // The last pass leaves the end value in place; the jump back belongs to a pass that follows.
    EXPECT_FLOAT_EQ(node->localPosition.x, 100);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompletesOnTheFrameItsTimeIsUp) {
    int frame = 0, completedOn = 0;
    Tweens::Scale(node, 2.0f, 0.5f).OnComplete([&] { completedOn = frame; });
    // The callback reads frame during Step, before the increment, so it records the frame being
    // stepped. 0.5 s is 30 frames; the bound of 40 ends the loop if completion never comes.
    for (frame = 1; frame <= 40 && completedOn == 0; ++frame) tweens.Step(kFrame);
    EXPECT_EQ(completedOn, 30);
    EXPECT_EQ(node->localScale, Vec2(2, 2));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    bool started = false;
    Tweens::MoveLocalX(node, 100, 1).Delay(0.5f).OnStart([&] { started = true; });
    tweens.Step(0.4f);
    EXPECT_FALSE(started);
    EXPECT_EQ(node->localPosition.x, 0);
    node->localPosition.x = 50;  // moved during the delay
    tweens.Step(0.2f);           // 0.1 s past the delay
    EXPECT_TRUE(started);
    // From 50, a tenth of the remaining 50 adds 5. A start value read at creation would give 10.
    EXPECT_NEAR(node->localPosition.x, 55, 1e-3);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsRunning) {
    Node* other = root->AddChild("other");
    Tween move = Tweens::MoveLocalX(node, 100, 1);
    Tweens::Rotate(node, 90, 1);
    Tweens::MoveLocalX(other, 100, 1);
    tweens.Step(0.5f);
    // Both tweens of the node are halfway, at 50 and 45 degrees, and must stay there while the
    // other node goes on to 75.
    EXPECT_EQ(Tweens::Kill(node), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(TweenManager::IsTweening(node));
    tweens.Step(0.25f);
    EXPECT_NEAR(node->localPosition.x, 50, 1e-3);
    EXPECT_NEAR(node->localRotation, 45, 1e-3);
    EXPECT_NEAR(other->localPosition.x, 75, 1e-3);
}

TEST_F(TweenTest, TweensDieWithTheirNode) {
    Node* child = node->AddChild("child");
    int calls = 0;
    Tween onChild = Tweens::MoveLocal(child, {1, 1}, 1).OnComplete([&] { ++calls; });
    Tweens::Value(
        0, 1, 1, [&](float) { ++calls; }, node);
    node->Destroy();  // the subtree's tweens die at once, before the deferred removal
    EXPECT_FALSE(onChild.IsActive());
    // 70 frames outlast both tweens of 1 s, so a survivor would have raised calls.
    StepFrames(70);
    EXPECT_EQ(calls, 0);
    Node::FlushDestroyed();

    Node* deleted = root->AddChild("deleted");
    Tween onDeleted = Tweens::Scale(deleted, 3.0f, 1);
    // Here the tree goes without Destroy or FlushDestroyed, and its tweens must go with it.
    Node::DestroyRoot(std::move(root));
    EXPECT_FALSE(onDeleted.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayGoesOn) {
    Tween tween = Tweens::MoveLocalX(node, 100, 1);
    tweens.Step(0.25f);
    tween.Pause();
    // Time that passes during the pause is not made up: 0.25 s before and 0.25 s after give 50.
    tweens.Step(0.5f);
    EXPECT_NEAR(node->localPosition.x, 25, 1e-3);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    tweens.Step(0.25f);
    EXPECT_NEAR(node->localPosition.x, 50, 1e-3);
}

TEST_F(TweenTest, FadeAndPlainValueTweens) {
    auto* image = root->AddChild<Faded>("image");
    image->alpha = 0.8f;
    Tweens::Fade(image, 0.2f, 0.3f).Ease(Ease::InCirc);
    // Outside 10 to 20, so a callback that never ran would show.
    float seen = -1;
    Tweens::Value(10, 20, 1, [&](float v) { seen = v; });
    tweens.Step(0.3f);
    EXPECT_NEAR(image->alpha, 0.2f, 1e-5);
    EXPECT_NEAR(seen, 13, 1e-4);
}

TEST_F(TweenTest, CallbacksMayChainAndKillTweens) {
    // A completion that starts the next move on the same node, and one that kills everything.
    Tweens::MoveLocalX(node, 10, 0.5f).OnComplete([this] {
        // Runs while Step is still in its pass, so the new tween waits for the next one. It starts
        // on frame 31, reads 10 as its start and ends on frame 60.
        Tweens::MoveLocalX(node, 20, 0.5f).OnComplete([this] { Tweens::Kill(node); });
    });
    // The rotation is older than the second move and advances before it. On frame 60 it therefore
    // still sees x below 20, and the move's completion then kills it.
    Tween looping = Tweens::Rotate(node, 360, 0.25f).Loops(-1).OnStepComplete([&] {
        if (node->localPosition.x >= 20) Tweens::Kill(node);
    });
    StepFrames(30);
    EXPECT_FLOAT_EQ(node->localPosition.x, 10);
    StepFrames(30);
    EXPECT_FLOAT_EQ(node->localPosition.x, 20);
    // Frames after the kill must find nothing left to advance.
    StepFrames(30);
    EXPECT_FALSE(looping.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
