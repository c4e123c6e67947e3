#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/memory_account.h"
#include "engine/render/text_image.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

std::vector<uint8_t> Drawn(const char* text, int pixelSize) {
    TextStyle style;
    style.fontSize = static_cast<float>(pixelSize);
    const TextImage image = RenderText(TextLayout::Layout(text, style));
    return image.texture ? image.texture->Pixels() : std::vector<uint8_t>{};
}

// More sizes than the cap: the faces open (and counted) never pass it, the size used last stays,
// and a size whose face was closed draws its text exactly as before.
TEST(FontCacheTest, SizesPastTheCapCloseTheOneUsedLongestAgoAndComeBackTheSame) {
    FontCache& fonts = FontCache::Instance();
    const std::vector<uint8_t> before = Drawn("Ag 🍎", 21);
    ASSERT_FALSE(before.empty());
    const int firstSize = 100;
    for (int i = 0; i < static_cast<int>(FontCache::kMaxTextFaces) * 2; ++i) {
        ASSERT_NE(fonts.Text(firstSize + i), nullptr);
        ASSERT_NE(fonts.Text(firstSize), nullptr);  // kept in use all along
        const size_t open = fonts.OpenTextSizes().size();
        ASSERT_LE(open, FontCache::kMaxTextFaces);
        EXPECT_EQ(MemoryAccount::Of(MemoryKind::FontFaces).items,
                  static_cast<int64_t>(open) + (fonts.Emoji() != nullptr ? 1 : 0))
            << "every open face is counted, the emoji face too";
    }
    const std::vector<int> open = fonts.OpenTextSizes();
    EXPECT_EQ(open.front(), firstSize);
    EXPECT_EQ(std::count(open.begin(), open.end(), 21), 0) << "size 21 was used longest ago";
    EXPECT_EQ(Drawn("Ag 🍎", 21), before);
    EXPECT_EQ(fonts.OpenTextSizes().front(), 21);
}

}  // namespace
}  // namespace engine
