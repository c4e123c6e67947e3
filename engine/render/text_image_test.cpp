#include "engine/render/text_image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {
namespace {

TextStyle Big() {
    TextStyle style;
    style.fontSize = 300;
    return style;
}

// Each line about 2 MB of picture at 300 px.
const char* const kLines[] = {"WWWWWWW", "MMMMMMM", "QQQQQQQ", "GGGGGGG", "OOOOOOO",
                              "HHHHHHH", "KKKKKKK", "NNNNNNN", "DDDDDDD"};

// One new text per frame: the pictures held stay within the budget (plus the one just drawn),
// and a text whose picture was let go draws the same pixels when it is needed again.
TEST(RenderedTextTest, PicturesPastTheBudgetAreLetGoOldestFirstAndComeBackTheSame) {
    std::vector<std::unique_ptr<RenderedText>> texts;
    std::vector<std::vector<uint8_t>> first;
    for (const char* line : kLines) {
        RenderedText::NewFrame();
        texts.push_back(std::make_unique<RenderedText>());
        const TextImage& image = texts.back()->Update(line, Big());
        ASSERT_TRUE(image.texture);
        first.push_back(image.texture->Pixels());
        const int64_t drawn = static_cast<int64_t>(first.back().size());
        EXPECT_LE(RenderedText::HeldBytes(), RenderedText::kBudgetBytes + drawn) << line;
    }
    ASSERT_GT(static_cast<int64_t>(first.size() * first.front().size()), RenderedText::kBudgetBytes)
        << "the lines must pass the budget";
    RenderedText::NewFrame();
    const TextImage& again = texts.front()->Update(kLines[0], Big());
    ASSERT_TRUE(again.texture);
    EXPECT_EQ(again.texture->Pixels(), first.front());
    texts.clear();
    EXPECT_EQ(RenderedText::HeldBytes(), 0);
}

// Within one frame nothing is let go, however much the frame's text takes; a copy of a label
// draws a picture of its own.
TEST(RenderedTextTest, TheFrameBeingDrawnKeepsAllItsText) {
    RenderedText::NewFrame();
    std::vector<RenderedText> texts(std::size(kLines));
    int64_t drawn = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const TextImage& image = texts[i].Update(kLines[i], Big());
        ASSERT_TRUE(image.texture);
        drawn += static_cast<int64_t>(image.texture->Pixels().size());
    }
    EXPECT_EQ(RenderedText::HeldBytes(), drawn);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(texts[i].Update(kLines[i], Big()).texture);

    RenderedText copy = texts[0];
    const TextImage& copied = copy.Update(kLines[0], Big());
    ASSERT_TRUE(copied.texture);
    EXPECT_NE(copied.texture, texts[0].Update(kLines[0], Big()).texture);
    EXPECT_EQ(copied.texture->Pixels(), texts[0].Update(kLines[0], Big()).texture->Pixels());
}

}  // namespace
}  // namespace engine
