#include "app/shell/ui_art.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Pictures decoded by the warm-up are the ones the screens get; after it ends, only what is held
// stays.
TEST(UiArtTest, WarmUpDecodesAheadAndEndLetsTheUnheldGo) {
    constexpr std::string_view names[] = {"cloud", "home", "no_such_picture"};
    UiArt::WarmUp(names);
    const uint64_t afterWarmUp = engine::Texture(1, 1, "probe").Revision();
    auto cloud = UiArt::Load("cloud");
    ASSERT_TRUE(cloud);
    EXPECT_LT(cloud->Revision(), afterWarmUp);  // not decoded again
    const uint64_t homeRevision = UiArt::Load("home")->Revision();
    UiArt::EndWarmUp();
    EXPECT_EQ(UiArt::Load("cloud"), cloud);                    // still held here
    EXPECT_NE(UiArt::Load("home")->Revision(), homeRevision);  // let go, decoded anew
}

// The SVG rasteriser reads a gradient's 0..1 ends as pixels unless its units say otherwise: such a
// picture came out flat, with a line of the first colour along its top row. Every gradient of the
// UI art must shade its picture from its left column's top to well below it.
TEST(UiArtTest, GradientsShadeThePictureNotItsFirstPixelRow) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(UiArt::Folder())) {
        if (entry.path().extension() != ".svg") continue;
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        if (text.str().find("linearGradient") == std::string::npos) continue;
        ++pictures;
        const std::string name = entry.path().stem().string();
        auto picture = UiArt::Load(name);
        ASSERT_TRUE(picture && !picture->Pixels().empty()) << name;
        const auto shade = [&](int row) {  // the left pixel's channels added up
            const uint8_t* p = picture->Pixels().data() + static_cast<size_t>(row) * 4 * picture->Width();
            return p[0] + p[1] + p[2];
        };
        EXPECT_EQ(shade(1), shade(0)) << name;  // no line along the top
        EXPECT_GT(std::abs(shade(picture->Height() / 3) - shade(1)), 6) << name;
    }
    EXPECT_GE(pictures, 1);
}

}  // namespace
