#include "shell/sky_gradient.h"

#include <gtest/gtest.h>

namespace {

// The sky darkens towards the top in every channel, from the authored stops' colours.
TEST(SkyGradientTest, DeepBlueAtTheTopFadingToAlmostWhite) {
    auto sky = SkyGradient::Texture();
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky, SkyGradient::Texture());  // made once while shown
    const auto& pixels = sky->Pixels();
    const size_t rowBytes = static_cast<size_t>(sky->Width()) * 4;
    auto at = [&](int row, int channel) { return pixels[static_cast<size_t>(row) * rowBytes + channel]; };
    const int bottom = sky->Height() - 1;
    EXPECT_EQ(at(0, 0), 0x5C);
    EXPECT_EQ(at(0, 1), 0xB8);
    EXPECT_EQ(at(0, 2), 0xF0);
    EXPECT_EQ(at(bottom, 0), 0xE4);
    EXPECT_EQ(at(bottom, 1), 0xF6);
    EXPECT_EQ(at(bottom, 2), 0xFF);
    for (int row = 1; row <= bottom; ++row) {
        for (int channel = 0; channel < 3; ++channel) ASSERT_GE(at(row, channel), at(row - 1, channel));
        ASSERT_EQ(at(row, 3), 0xFF);
    }
}

}  // namespace
