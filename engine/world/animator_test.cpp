/*
 * Drives a small idle, correct and wrong state machine and checks the visible sprite and the
 * current state. Most steps call Advance with chosen times, and the last test goes through the
 * frame clock instead. The expected frames follow from elapsed time multiplied by each state's
 * frame rate.
 */
#include "engine/world/animator.h"

#include <gtest/gtest.h>

#include "engine/core/test_frame.h"
#include "engine/render/texture.h"
#include "engine/world/sprite_renderer.h"

namespace engine {
namespace {

// The pixels are all alike; the name is what Shown compares.
std::shared_ptr<Texture> Frame(const std::string& name) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    return Texture::FromPixels(1, 1, pixel, name);
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ResetCore();
        root = Node::CreateRoot("root");
        sprite = root->AddChild<SpriteRenderer>("character");
        animator = sprite->AddChild<Animator>("charAnimator");
        // Set before the first AddState, which shows idle0 immediately; a later target would stay
        // empty until the frame changed.
        animator->target = sprite;
        animator->AddState({"idle", {Frame("idle0"), Frame("idle1")}, 4});
        animator->AddState({"correct", {Frame("correct0"), Frame("correct1"), Frame("correct2")}, 10, false});
        animator->AddState({"wrong", {Frame("wrong0")}, 10});
        animator->AddTransition({"", "correct", {{"state", AnimatorCondition::Equals, 2}}});
        animator->AddTransition({"", "wrong", {{"state", AnimatorCondition::Equals, 3}}});
        // Three frames at 10 per second, so this one can fire after 0.3 s in the state.
        animator->AddTransition({"correct", "idle", {}, true});
        animator->AddTransition({"wrong", "idle", {{"isShow", AnimatorCondition::IsFalse}}});
    }
    std::string Shown() const { return sprite->sprite ? sprite->sprite->Name() : ""; }

    std::unique_ptr<Node> root;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateFramesInLoop) {
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_EQ(Shown(), "idle0");
    animator->Advance(0.25f);
    EXPECT_EQ(Shown(), "idle1");
    // 0.5 s * 4 = frame 2, which wraps to 0.
    animator->Advance(0.25f);
    EXPECT_EQ(Shown(), "idle0");
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndSpeedScalesTime) {
    animator->SetInteger("state", 2);
    animator->Advance(0);
    EXPECT_EQ(animator->CurrentStateName(), "correct");
    EXPECT_EQ(Shown(), "correct0");
    animator->speed = 2;
    animator->Advance(0.05f);  // 0.1 s of animation
    EXPECT_EQ(Shown(), "correct1");
    // Matches neither any-state transition, so idle is not left again once it is reached.
    animator->SetInteger("state", 1);
    // Adds 0.2 s at double speed to the 0.1 s already played, reaching the full 0.3 s.
    animator->Advance(0.1f);  // played out: back to idle on its own
    EXPECT_EQ(animator->CurrentStateName(), "idle");

    animator->SetBool("isShow", true);
    animator->SetInteger("state", 3);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "wrong");
    animator->SetInteger("state", 0);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "wrong");  // isShow still true
    animator->SetBool("isShow", false);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_EQ(animator->GetInteger("unknown"), 0);
}

TEST_F(AnimatorTest, UpdatesOnTheFrameClockAndRestartsWhenReactivated) {
    testkit::RunFrame(root.get());  // 1/60 s: still the first frame
    // Sixteen frames in all make about 0.267 s, just past the change to idle1 at 0.25 s.
    for (int i = 0; i < 15; ++i) testkit::RunFrame(root.get());
    EXPECT_EQ(Shown(), "idle1");
    EXPECT_TRUE(animator->Play("wrong"));
    EXPECT_FALSE(animator->Play("missing"));
    // Switching off the parent deactivates the animator too, so its OnEnable runs again and
    // replaces wrong with the first state.
    sprite->SetActive(false);
    sprite->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

}  // namespace
}  // namespace engine
