/*
 * Checks the pixel and world mapping over several resolutions and view sizes, then how the main
 * camera is chosen as cameras are switched off and destroyed.
 */
#include "engine/world/camera.h"

#include <gtest/gtest.h>

#include "engine/core/test_frame.h"

namespace engine {
namespace {

TEST(CameraTest, MapsTheScreenForEachResolutionAndSize) {
    // The last two columns follow from the first three: at 1920x1080 and size 5.6, half the width
    // is 5.6 * 1920 / 1080 = 9.955556 and the scale is 1080 / 11.2 = 96.428571.
    struct Case {
        float width, height, size;
        float halfWidth, pixelsPerUnit;
    } cases[] = {
        {1920, 1080, 5, 8.888889f, 108},    {1920, 1080, 5.6f, 9.955556f, 96.428571f},
        {2560, 1080, 5, 11.851852f, 108},   {2560, 1080, 5.6f, 13.274074f, 96.428571f},
        {2048, 1536, 5, 6.666667f, 153.6f}, {2048, 1536, 5.6f, 7.466667f, 137.142857f},
        {1024, 768, 5, 6.666667f, 76.8f},   {1024, 768, 5.6f, 7.466667f, 68.571429f},
    };
    auto root = Node::CreateRoot("root");
    auto* camera = root->AddChild<Camera>("mainCamera");
    // Away from the origin, so that a mapping which ignored the camera's position would fail.
    camera->localPosition = {2, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " size " << c.size);
        Camera::SetScreenSize({c.width, c.height});
        camera->orthographicSize = c.size;
        EXPECT_NEAR(camera->Aspect(), c.width / c.height, 1e-6);
        EXPECT_NEAR(camera->PixelsPerUnit(), c.pixelsPerUnit, 1e-3);

        Vec2 bottomLeft = camera->ScreenToWorld({0, 0});
        Vec2 topRight = camera->ScreenToWorld({c.width, c.height});
        Vec2 centre = camera->ScreenToWorld({c.width / 2, c.height / 2});
        EXPECT_NEAR(bottomLeft.x, 2 - c.halfWidth, 1e-4);
        EXPECT_NEAR(bottomLeft.y, -1 - c.size, 1e-4);
        EXPECT_NEAR(topRight.x, 2 + c.halfWidth, 1e-4);
        EXPECT_NEAR(topRight.y, -1 + c.size, 1e-4);
        EXPECT_NEAR(centre.x, 2, 1e-5);
        EXPECT_NEAR(centre.y, -1, 1e-5);

        // Mapping there and back must return the same pixel, within rounding.
        Vec2 back = camera->WorldToScreen(camera->ScreenToWorld({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
    // The screen size is static and would carry over into other tests.
    Camera::SetScreenSize({1920, 1080});
}

TEST(CameraTest, MainIsTheFirstActiveCamera) {
    auto root = Node::CreateRoot("root");
    auto* first = root->AddChild<Camera>("first");
    auto* second = root->AddChild<Camera>("second");
    EXPECT_EQ(Camera::Main(), first);
    first->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    // Destroying the tree destroys both cameras, whose destructors take them off the shared list.
    root.reset();
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
