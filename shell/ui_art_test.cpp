#include "shell/ui_art.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

TEST(UiArtTest, AnSvgGivesItsSizeFromItsRootElement) {
    struct Case {
        std::string_view document;
        std::optional<UiArt::Size> size;
    };
    const Case cases[] = {
        {R"(<?xml version="1.0"?><svg xmlns="x" width="140" height="90" viewBox="0 0 140 90">)", {{140, 90}}},
        {"<svg height='30px' width='20px'>", {{20, 30}}},
        {R"(<svg stroke-width="3" width="50" height="60">)", {{50, 60}}},  // not the stroke's
        {R"(<svgx width="1" height="1"><svg width="8" height="9">)", {{8, 9}}},
        {R"(<svg width="10mm" height="10mm">)", std::nullopt},  // not pixels: decoded to learn it
        {R"(<svg width="100%" height="100%">)", std::nullopt},
        {R"(<svg viewBox="0 0 10 10">)", std::nullopt},
        {R"(<svg width="10" height="0">)", std::nullopt},
        {"<svg width=\"10\" height=\"10\"", std::nullopt},  // never closed
        {"no drawing", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<UiArt::Size> size = UiArt::SvgSize(c.document);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.document;
        if (!size) continue;
        EXPECT_EQ(size->width, c.size->width) << c.document;
        EXPECT_EQ(size->height, c.size->height) << c.document;
    }
}

// Loading costs no decoding: a screen built at start-up and never shown never makes its pictures.
TEST(UiArtTest, ADrawingIsLoadedAtItsSizeAndMadeOnlyWhenDrawn) {
    auto cloud = UiArt::Load("cloud");
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(cloud->IsDeferred());
    EXPECT_EQ(cloud->Width(), 420);
    EXPECT_EQ(cloud->Height(), 200);
    EXPECT_TRUE(cloud->Pixels().empty());
    EXPECT_EQ(UiArt::Load("cloud"), cloud);  // shared while held
    cloud->WantDrawnSize(210, 100);
    cloud->Decode();
    EXPECT_EQ(cloud->PixelWidth(), 210);
    EXPECT_EQ(cloud->PixelHeight(), 100);
    EXPECT_EQ(cloud->Pixels().size(), 210u * 100u * 4u);
    EXPECT_EQ(UiArt::Load("no_such_picture"), nullptr);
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
        ASSERT_TRUE(picture) << name;
        picture->Decode();  // at its own size: nothing asked for a drawn size
        ASSERT_FALSE(picture->Pixels().empty()) << name;
        const auto shade = [&](int row) {  // the left pixel's channels added up
            const uint8_t* p =
                picture->Pixels().data() + static_cast<size_t>(row) * 4 * picture->PixelWidth();
            return p[0] + p[1] + p[2];
        };
        EXPECT_EQ(shade(1), shade(0)) << name;  // no line along the top
        EXPECT_GT(std::abs(shade(picture->PixelHeight() / 3) - shade(1)), 6) << name;
    }
    EXPECT_GE(pictures, 1);
}

}  // namespace
