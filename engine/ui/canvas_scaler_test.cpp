/*
 * Checks the scale at both ends of the match range, halfway between and outside it, then that a
 * fitted scaler keeps the reference canvas within the screen.
 */
#include "engine/ui/canvas_scaler.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ScaleCase {
    Vec2 screen;
    float match;
    float expected;
};

TEST(CanvasScaler, MatchWidthAndHeightAreExactRatios) {
    const ScaleCase cases[] = {
        {{1920, 1080}, 0, 1.0f},         {{1920, 1080}, 1, 1.0f},          {{2560, 1080}, 0, 2560 / 1920.f},
        {{2560, 1080}, 1, 1.0f},         {{2048, 1536}, 0, 2048 / 1920.f}, {{2048, 1536}, 1, 1536 / 1080.f},
        {{1024, 768}, 0, 1024 / 1920.f}, {{1024, 768}, 1, 768 / 1080.f},
    };
    for (const ScaleCase& c : cases) {
        // Exact equality holds because both ends return the plain float division that the expected
        // values are written with.
        EXPECT_EQ((CanvasScaler{.matchWidthOrHeight = c.match}.ScaleFactor(c.screen)), c.expected)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(CanvasScaler, HalfMatchIsTheGeometricMean) {
    // 3840x540: twice as wide, half as high; both pulls cancel out.
    EXPECT_NEAR(CanvasScaler{.matchWidthOrHeight = 0.5f}.ScaleFactor({3840, 540}), 1.0f, 1e-6f);
    // The ratios are about 1.067 and 1.422, so the blend is about 1.232; it goes through log2 and
    // exp2, hence the tolerance.
    float mixed = CanvasScaler{.matchWidthOrHeight = 0.5f}.ScaleFactor({2048, 1536});
    EXPECT_NEAR(mixed, std::sqrt((2048 / 1920.f) * (1536 / 1080.f)), 1e-5f);
}

// Clamping lands on exactly 0 or 1, so these too take the unblended ratios and compare exactly.
TEST(CanvasScaler, MatchOutsideZeroToOneIsClamped) {
    EXPECT_EQ(CanvasScaler{.matchWidthOrHeight = -3}.ScaleFactor({2048, 1536}), 2048 / 1920.f);
    EXPECT_EQ(CanvasScaler{.matchWidthOrHeight = 7}.ScaleFactor({2048, 1536}), 1536 / 1080.f);
}

// The whole reference canvas stays on every screen: its scaled size never exceeds the screen.
TEST(CanvasScaler, FitWholeReferenceKeepsTheCanvasOnTheScreen) {
    // One screen of the reference's shape, one wider and three narrower. At 800x1280 the width
    // decides: scale 0.417, so the canvas is 450 pixels high.
    for (Vec2 screen :
         {Vec2{1920, 1080}, Vec2{2560, 1080}, Vec2{1024, 768}, Vec2{1280, 800}, Vec2{800, 1280}}) {
        CanvasScaler scaler;
        scaler.FitWholeReference(screen);
        const float scale = scaler.ScaleFactor(screen);
        EXPECT_LE(1920 * scale, screen.x + 0.01f) << screen.x << "x" << screen.y;
        EXPECT_LE(1080 * scale, screen.y + 0.01f) << screen.x << "x" << screen.y;
    }
}

}  // namespace
}  // namespace engine
