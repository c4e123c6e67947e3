/*
 * Builds the background under a bare canvas, runs it for 62 * 60 = 3720 frames, and checks how
 * high one balloon swings, that a cloud changes height, and that Stop restores the positions,
 * deactivates the node and leaves nothing moving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/shell/main_bg_objects.h"
#include "app/shell/main_bg_objects_layout.h"
#include "engine/core/test_frame.h"
#include "engine/ui/canvas.h"

namespace {

TEST(MainBgObjectsTest, BalloonsBobAboveRestAndStopPutsEverythingBack) {
    engine::testkit::ResetCore();
    auto root = engine::Node::CreateRoot<engine::Canvas>("Canvas");
    MainBgObjects* background = MainBgObjectsLayout::Build(root.get());
    engine::Node* blue = root->FindChild("MainBgObjects/blueAirballoon");
    engine::Node* cloud = root->FindChild("MainBgObjects/cloud01");
    // Taken by value before Move, since the tweens change localPosition on these same nodes.
    const engine::Vec2 blueRest = blue->localPosition, cloudRest = cloud->localPosition;

    background->Move();
    float highest = blueRest.y;
    // Past a whole cloud pass (60 s), so the clouds have also stepped up or down.
    for (int frame = 0; frame < 62 * 60; ++frame) {
        engine::testkit::RunFrame(root.get());
        highest = std::max(highest, blue->localPosition.y);
    }
    // A frame may fall just beside the top of the swing, hence the tolerance; the easing is
    // slowest there, so the miss stays small.
    EXPECT_NEAR(highest, blueRest.y + 12, 0.05f);
    EXPECT_NE(cloud->localPosition.y, cloudRest.y);

    background->Stop();
    EXPECT_EQ(blue->localPosition, blueRest);
    EXPECT_EQ(cloud->localPosition, cloudRest);
    EXPECT_FALSE(background->ActiveSelf());
    engine::testkit::RunFrame(root.get());
    EXPECT_EQ(cloud->localPosition, cloudRest) << "no tween moves them after Stop";
    engine::Node::DestroyRoot(std::move(root));
}

}  // namespace
