/*
 * Plays the menu background on a canvas frame by frame and checks that motion starts from the
 * authored places and that stopping returns to them. Both tests build the layout, note anchored
 * positions before Move, run frames, then compare after Stop. The first also measures the height
 * of the balloon's bob, while the second repeats the round trip at several screen sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/test_frame.h"
#include "engine/ui/canvas.h"
#include "shell/main_bg_objects.h"
#include "shell/main_bg_objects_layout.h"

namespace {

TEST(MainBgObjectsTest, BalloonsBobAboveRestAndStopPutsEverythingBack) {
    engine::testkit::ResetCore();
    engine::Canvas::SetScreenSize({1920, 1080});
    auto root = engine::Node::CreateRoot<engine::Canvas>("Canvas");
    MainBgObjects* background = MainBgObjectsLayout::Build(root.get());
    auto* blue = dynamic_cast<engine::UINode*>(root->FindChild("MainBgObjects/blueAirballoon"));
    auto* cloud = dynamic_cast<engine::UINode*>(root->FindChild("MainBgObjects/cloud01"));
    // Read before Move, since afterwards the tweens own these positions and the authored values
    // could no longer be told apart from animated ones.
    const engine::Vec2 blueRest = blue->AnchoredPosition(), cloudRest = cloud->AnchoredPosition();

    background->Move();
    float highest = blue->localPosition.y;
    const float restY = highest;
    // Past a whole cloud pass (60 s), so the clouds have also stepped up or down.
    for (int frame = 0; frame < 62 * 60; ++frame) {
        engine::testkit::RunFrame(root.get());
        highest = std::max(highest, blue->localPosition.y);
    }
    // The peak is sampled once a frame and may fall just beside the true top, hence the tolerance
    // around the 12 units of bob.
    EXPECT_NEAR(highest, restY + 12, 0.05f);
    // Only y is compared: the sideways drift changes x anyway, so x would say nothing about the
    // vertical step.
    EXPECT_NE(cloud->AnchoredPosition().y, cloudRest.y);

    background->Stop();
    EXPECT_EQ(blue->AnchoredPosition(), blueRest);
    EXPECT_EQ(cloud->AnchoredPosition(), cloudRest);
    EXPECT_FALSE(background->ActiveSelf());
    engine::testkit::RunFrame(root.get());
    EXPECT_EQ(cloud->AnchoredPosition(), cloudRest) << "no tween moves them after Stop";
    engine::Node::DestroyRoot(std::move(root));
}

// The background is stretched over the canvas after it joins the tree, and the screen may change
// size while it moves: every object still comes back to its authored place.
TEST(MainBgObjectsTest, StopRestoresTheAuthoredPlacesAtEveryScreenSize) {
    struct Case {
        engine::Vec2 screen, resizedTo;
    };
    // The first two cases keep one size throughout; the third grows from 1024x768 to 2560x1080
    // halfway through the motion.
    for (const Case& c : {Case{{1920, 1080}, {1920, 1080}}, Case{{2560, 1080}, {2560, 1080}},
                          Case{{1024, 768}, {2560, 1080}}}) {
        engine::testkit::ResetCore();
        engine::Canvas::SetScreenSize(c.screen);
        auto root = engine::Node::CreateRoot<engine::Canvas>("Canvas");
        MainBgObjects* background = MainBgObjectsLayout::Build(root.get());
        const char* names[] = {"blueAirballoon", "greenAirballoon", "yellowAirballoon", "cloud01", "cloud02"};
        std::vector<std::pair<engine::UINode*, engine::Vec2>> authored;
        for (const char* name : names) {
            auto* object = dynamic_cast<engine::UINode*>(background->FindChild(name));
            authored.emplace_back(object, object->AnchoredPosition());
        }
        background->Move();
        for (int frame = 0; frame < 30; ++frame) engine::testkit::RunFrame(root.get());
        engine::Canvas::SetScreenSize(c.resizedTo);
        for (int frame = 0; frame < 30; ++frame) engine::testkit::RunFrame(root.get());
        background->Stop();
        for (auto& [object, place] : authored)
            EXPECT_EQ(object->AnchoredPosition(), place)
                << object->name << " at " << c.screen.x << "x" << c.screen.y;
        engine::Node::DestroyRoot(std::move(root));
    }
    // The screen size is set through a static call and outlives the canvas, so it is put back for
    // tests that run later in the same process.
    engine::Canvas::SetScreenSize({1920, 1080});
}

}  // namespace
