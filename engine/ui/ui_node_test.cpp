/*
 * Checks where UINode puts its rectangle on a canvas, and that the place holds when parents
 * resize, nodes change parent, transforms are moved directly or the canvas is scaled. The fixture
 * makes a new canvas for each of its tests on a 1920x1080 screen, so one canvas unit is one pixel
 * until a test changes the screen. Layout runs on demand: tests set properties and then read
 * RectInWorld, Size or AnchoredPosition, which bring the cached layout up to date first.
 */
#include "engine/ui/ui_node.h"

#include <gtest/gtest.h>

#include "engine/core/at_freed_address.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// Compares within a thousandth of a pixel, because positions pass through float matrices and may
// differ in the last digits.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-3f) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-3f) << what;
}

class UINodeTest : public ::testing::Test {
protected:
    void SetUp() override { Canvas::SetScreenSize({1920, 1080}); }
    void TearDown() override { Node::DestroyRoot(std::move(canvas)); }

    // Built with the fixture object, before SetUp runs, so the tests rely on the canvas taking up
    // the screen size after its creation.
    std::unique_ptr<Canvas> canvas = Node::CreateRoot<Canvas>("Canvas");
};

TEST_F(UINodeTest, NewChildSitsAtTheCentreOfItsParent) {
    auto* panel = canvas->AddChild<UINode>("panel");
    // The canvas centre is (960, 540); half of the default 100x100 size to the left and down gives
    // (910, 490).
    ExpectRect(panel->RectInWorld(), {910, 490, 100, 100}, "default anchors, pivot and size");
    EXPECT_EQ(panel->AnchoredPosition(), (Vec2{0, 0}));
}

TEST_F(UINodeTest, AnchoredPositionIsKeptWhenTheParentResizes) {
    auto* panel = canvas->AddChild<UINode>("panel");
    panel->SetSize({800, 400});
    auto* corner = panel->AddChild<UINode>("corner");
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    // Both anchors are one point, so their span is zero and the size delta becomes 50x50 itself.
    corner->SetSize({50, 50});
    corner->SetAnchoredPosition({-10, -10});
    auto* fill = panel->AddChild<UINode>("fill");
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({-20, -20});

    // The centred panel ends at (1360, 740). The offset puts the pivot at (1350, 730), and the
    // 50x50 square hangs to its lower left, from (1300, 680).
    ExpectRect(corner->RectInWorld(), {1300, 680, 50, 50}, "top-right corner of 800x400 panel");
    panel->SetSize({1000, 600});
    ExpectRect(corner->RectInWorld(), {1400, 780, 50, 50}, "follows the grown corner");
    EXPECT_EQ(corner->AnchoredPosition(), (Vec2{-10, -10}));
    // These anchors span the whole panel, so the size is 1000 - 20 by 600 - 20.
    EXPECT_EQ(fill->Size(), (Vec2{980, 580}));
}

TEST_F(UINodeTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* node = canvas->AddChild<UINode>("node");
    node->SetAnchors({0, 0}, {0, 0});
    node->SetAnchoredPosition({100, 200});
    node->localPosition += Vec2{5, -5};  // as a position tween would
    EXPECT_EQ(node->AnchoredPosition(), (Vec2{105, 195}));
    node->SetPivot({0, 0});  // keeps the anchored position: the rectangle moves
    // With the centred pivot the rectangle began at (55, 145); now its corner lies on the pivot at
    // (105, 195).
    ExpectRect(node->RectInWorld(), {105, 195, 100, 100}, "pivot at the bottom left");
}

TEST_F(UINodeTest, SetParentKeepsTheWorldPlace) {
    auto* left = canvas->AddChild<UINode>("left");
    left->SetAnchors({0, 0.5f}, {0, 0.5f});
    left->SetAnchoredPosition({300, 0});
    auto* right = canvas->AddChild<UINode>("right");
    right->SetAnchors({1, 0.5f}, {1, 0.5f});
    right->SetAnchoredPosition({-300, 0});
    auto* item = left->AddChild<UINode>("item");
    item->SetAnchoredPosition({40, 0});
    Rect before = item->RectInWorld();
    item->SetParent(right);
    ExpectRect(item->RectInWorld(), before, "same place after the move");
    // The item stays at x = 300 + 40 = 340, while its anchor is now the centre of right, at 1920 -
    // 300 = 1620. The anchored position absorbs the difference.
    EXPECT_EQ(item->AnchoredPosition(), (Vec2{40 + 300 - 1620, 0}));
}

// The layout remembers the parent it last laid a node out in: a new parent made at the address of
// a freed one is a new parent all the same, and the move keeps the node where it was.
TEST_F(UINodeTest, ANewParentAtTheAddressOfAFreedOneIsAMoveToAnotherParent) {
    using Parent = testkit::AtFreedAddress<UINode>;
    // Pivots at the bottom left: the two parents' centres, where the item is anchored, differ.
    auto* first = canvas->AddChild<Parent>("first");
    first->SetPivot({0, 0});
    first->SetSize({200, 200});
    auto* holder = canvas->AddChild<UINode>("holder");
    auto* item = first->AddChild<UINode>("item");
    item->SetAnchoredPosition({40, 0});
    const Rect before = item->RectInWorld();
    item->SetParent(holder);
    first->Destroy();
    Node::FlushDestroyed();

    auto* second = canvas->AddChild<Parent>("second");
    // The case under test exists only if the address really was reused, so the test stops here
    // otherwise.
    ASSERT_EQ(static_cast<UINode*>(second), static_cast<UINode*>(first));
    second->SetPivot({0, 0});
    second->SetSize({600, 400});
    second->SetAnchoredPosition({-500, 100});
    item->SetParent(second);
    // Were the two parents taken for one, the layout would add the change of anchor reference,
    // from (100, 100) to (300, 200), and the item would jump by (200, 100).
    ExpectRect(item->RectInWorld(), before, "same place after the move");
}

TEST_F(UINodeTest, ScreenToLocalFollowsScaleAndRotation) {
    Canvas::SetScreenSize({1024, 768});
    canvas->scaler.matchWidthOrHeight = 0;  // scale 1024 / 1920
    auto* dial = canvas->AddChild<UINode>("dial");
    dial->SetAnchors({0, 0}, {0, 0});
    dial->SetAnchoredPosition({960, 720});
    dial->localRotation = 90;
    dial->localScale = {2, 2};
    canvas->UpdateLayout();
    float s = 1024.0f / 1920.0f;
    Vec2 centre{960 * s, 720 * s};
    // One canvas unit to the right on screen is half a unit down the dial's own y axis, turned.
    Vec2 local = dial->ScreenToLocal(centre + Vec2{20 * s, 0});
    EXPECT_NEAR(local.x, 0, 1e-3f);
    // 20 canvas units to the right, turned back by 90 degrees, are (0, -20); dividing by the scale
    // of 2 leaves (0, -10).
    EXPECT_NEAR(local.y, -10, 1e-3f);
    // Half the default height is 50, doubled by the scale to 100 canvas units, so 99 lies inside
    // and 101 outside.
    EXPECT_TRUE(dial->ContainsScreenPoint(centre + Vec2{0, 99 * s}));
    EXPECT_FALSE(dial->ContainsScreenPoint(centre + Vec2{0, 101 * s}));
}

// A turn about the vertical axis narrows the node by the cosine; edge-on it covers nothing.
TEST_F(UINodeTest, TurningAboutTheVerticalAxisSquashesAndEdgeOnIsNeverHit) {
    canvas->UpdateLayout();
    // An Image, because a plain UINode has raycastTarget off and would not be found by the
    // raycast.
    auto* card = canvas->AddChild<Image>("card");
    card->SetAnchors({0, 0}, {0, 0});
    card->SetAnchoredPosition({960, 540});
    card->SetSizeDelta({400, 200});
    // Shared by all the raycasts below, so the checks for no hit also need RaycastAll to drop
    // earlier results.
    std::vector<UINode*> hits;
    const struct {
        float degrees;
        float halfWidth;  // on screen
    } cases[] = {{0, 200}, {60, 100}, {-60, 100}, {-90, 0}, {90, 0}};
    for (const auto& c : cases) {
        card->localRotationY = c.degrees;
        EXPECT_NEAR(card->RectInWorld().w / 2, c.halfWidth, 1e-2f) << c.degrees;
        EventSystem::RaycastAll({960, 540}, hits);
        EXPECT_EQ(!hits.empty(), c.halfWidth > 0) << c.degrees;
        // Only the unturned card, 200 pixels to each side, reaches a point 150 pixels from the
        // centre; at 60 degrees it reaches 200 * 0.5 = 100.
        EventSystem::RaycastAll({960 + 150, 540}, hits);
        EXPECT_EQ(!hits.empty(), c.halfWidth > 150) << c.degrees;
    }
}

TEST(CanvasTest, SizeAndScaleForCommonScreens) {
    struct Case {
        Vec2 screen;
        float match;
        Vec2 canvasSize;
    };
    // Match 0 keeps the canvas 1920 units wide, match 1 keeps it 1080 high. For 2560x1080 at match
    // 0 the scale is 2560 / 1920 = 4/3, so the height is 1080 / (4/3) = 810.
    const Case cases[] = {
        {{1920, 1080}, 0, {1920, 1080}}, {{1920, 1080}, 1, {1920, 1080}}, {{2560, 1080}, 1, {2560, 1080}},
        {{2560, 1080}, 0, {1920, 810}},  {{2048, 1536}, 0, {1920, 1440}}, {{2048, 1536}, 1, {1440, 1080}},
        {{1024, 768}, 0, {1920, 1440}},  {{1024, 768}, 1, {1440, 1080}},
    };
    auto canvas = Node::CreateRoot<Canvas>("Canvas");
    auto* topRight = canvas->AddChild<UINode>("topRight");
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetPivot({1, 1});
    for (const Case& c : cases) {
        Canvas::SetScreenSize(c.screen);
        canvas->scaler.matchWidthOrHeight = c.match;
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-2f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-2f) << c.screen.x << "x" << c.screen.y;
        // The corner piece stays in the screen's corner, in pixels.
        Rect r = topRight->RectInWorld();
        EXPECT_NEAR(r.x + r.w, c.screen.x, 1e-2f);
        EXPECT_NEAR(r.y + r.h, c.screen.y, 1e-2f);
    }
    Node::DestroyRoot(std::move(canvas));
    // The screen size is set through a static call and outlives this canvas, so it is put back for
    // later tests.
    Canvas::SetScreenSize({1920, 1080});
}

}  // namespace
}  // namespace engine
