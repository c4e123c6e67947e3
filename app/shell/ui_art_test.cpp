#include "app/shell/ui_art.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
