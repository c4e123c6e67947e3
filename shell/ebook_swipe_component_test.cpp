/*
 * Drives the swipe surface by calling its pointer handlers directly and records which callback
 * fires. The parameterized test covers both sides of the threshold at two screen widths; the
 * others check the scaled threshold and releases without a press.
 */
#include "shell/ebook_swipe_component.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/test_frame.h"
#include "engine/platform/screen.h"
#include "engine/ui/test_scene.h"

namespace {

// One press and release with the expected result; only the x positions vary from case to case.
struct SwipeCase {
    int screenWidth;
    float pressX, releaseX;
    std::optional<EbookSwipeType> swipe;  // nullopt: a tap
};

class EbookSwipeComponentTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(EbookSwipeComponentTest, TellsSwipesFromTapsByHorizontalDistance) {
    const SwipeCase c = GetParam();
    engine::testkit::ResetCore();
    engine::testing::TestScene scene;
    // Set before the surface is initialized, since the threshold is worked out from the screen
    // width.
    engine::Screen::SetResolution(c.screenWidth, 1080);
    auto* surface = scene.canvas->AddChild<EbookSwipeComponent>("swipe");
    surface->Initialize(260);
    // Stays empty unless a swipe is reported, so it compares directly with the expected optional.
    std::optional<EbookSwipeType> swiped;
    int taps = 0;
    surface->ON_SWIPE_ACTION = [&](EbookSwipeType type) { swiped = type; };
    surface->ON_NONE_SWIPE_ACTION = [&](const engine::PointerEvent&) { ++taps; };

    // Vertical motion does not count.
    surface->OnPointerDown({.position = {c.pressX, 100}});
    // The finger also travels 600 px vertically, more than either threshold, and the tap cases
    // must still be taps.
    surface->OnPointerUp({.position = {c.releaseX, 700}});

    EXPECT_EQ(swiped, c.swipe);
    // Together with the check above, this makes sure a release reports a swipe or a tap, not both.
    EXPECT_EQ(taps, c.swipe ? 0 : 1);
}

// At 1920 the threshold is 260: 1000 - 739 = 261 swipes, 1000 - 740 = 260 does not. At 1280 it is
// 173, so 827 (173 px) is a tap and 826 (174 px) a swipe.
INSTANTIATE_TEST_SUITE_P(Distances, EbookSwipeComponentTest,
                         ::testing::Values(SwipeCase{1920, 1000, 739, EbookSwipeType::RIGHT},  // finger left
                                           SwipeCase{1920, 1000, 740, std::nullopt},  // exactly the threshold
                                           SwipeCase{1920, 1000, 1260, std::nullopt},
                                           SwipeCase{1920, 1000, 1261, EbookSwipeType::LEFT},  // finger right
                                           SwipeCase{1280, 1000, 827, std::nullopt},  // 173 px on 1280
                                           SwipeCase{1280, 1000, 826, EbookSwipeType::RIGHT}));

TEST(EbookSwipeComponent, ThresholdFollowsTheScreenWidthTruncated) {
    engine::testkit::ResetCore();
    engine::testing::TestScene scene;
    engine::Screen::SetResolution(1280, 720);
    EbookSwipeComponent surface;
    surface.Initialize(260);
    // 260 * 1280 / 1920 = 173.33, and the fraction is dropped.
    EXPECT_EQ(surface.CheckDistance(), 173);
}

TEST(EbookSwipeComponent, ReleaseWithoutPressAndExitChangeNothing) {
    engine::testkit::ResetCore();
    engine::testing::TestScene scene;
    auto* surface = scene.canvas->AddChild<EbookSwipeComponent>("swipe");
    surface->Initialize(260);
    // Both callbacks add to one counter, so the test counts reports of either kind.
    int calls = 0;
    surface->ON_SWIPE_ACTION = [&](EbookSwipeType) { ++calls; };
    surface->ON_NONE_SWIPE_ACTION = [&](const engine::PointerEvent&) { ++calls; };
    surface->OnPointerUp({.position = {0, 0}});
    EXPECT_EQ(calls, 0);

    // A press that leaves the surface still ends with its release, and only once.
    surface->OnPointerDown({.position = {1500, 500}});
    surface->OnPointerExit({.position = {100, 500}});
    surface->OnPointerUp({.position = {100, 500}});
    // The release before this one ended the press, so this one adds nothing.
    surface->OnPointerUp({.position = {100, 500}});
    EXPECT_EQ(calls, 1);
}

}  // namespace
