/*
 * Checks the layout's numbers directly, then the pixels that RenderedText and RenderText draw from
 * such layouts. Many expected values come from a second layout of related text or from the
 * result's own fields, so those checks do not depend on the exact widths in the font. Picture
 * tests count classes of pixels instead of comparing with a stored image.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/text_image.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// The box stays at zero, so nothing wraps unless a test sets a width and wordWrap.
TextStyle Style(float size = 40, float spacing = 0) {
    TextStyle style;
    style.fontSize = size;
    style.characterSpacing = spacing;
    return style;
}

// Adds bare advances over all lines, so it equals a line's width only for one line without
// spacing.
float SumOfAdvances(const TextLayoutResult& layout) {
    float sum = 0;
    for (const LaidOutGlyph& glyph : layout.glyphs) sum += glyph.advance;
    return sum;
}

// Eleven characters have ten gaps, so a spacing of 4 adds 40 to the width and -5 takes 50 away.
TEST(TextLayoutTest, CharacterSpacingAddsBetweenCharactersOnly) {
    const TextLayoutResult plain = TextLayout::Layout("HELLO WORLD", Style());
    ASSERT_EQ(plain.glyphs.size(), 11u);
    EXPECT_FLOAT_EQ(plain.lines[0].width, SumOfAdvances(plain));
    for (float spacing : {4.0f, -5.0f, 12.5f}) {
        const TextLayoutResult spaced = TextLayout::Layout("HELLO WORLD", Style(40, spacing));
        EXPECT_FLOAT_EQ(spaced.lines[0].width, plain.lines[0].width + spacing * 10) << spacing;
        EXPECT_FLOAT_EQ(TextLayout::Measure("HELLO WORLD", Style(40, spacing)).x, spaced.lines[0].width);
        for (size_t i = 1; i < spaced.glyphs.size(); ++i) {
            EXPECT_FLOAT_EQ(spaced.glyphs[i].x,
                            spaced.glyphs[i - 1].x + spaced.glyphs[i - 1].advance + spacing);
        }
    }
    // One character: no spacing at all.
    EXPECT_FLOAT_EQ(TextLayout::Measure("W", Style(40, 9)).x, TextLayout::Measure("W", Style()).x);
}

// Ratios are checked with a tolerance because widths and heights need not double exactly between
// two pixel sizes. Empty text has no lines and so measures zero in both directions.
TEST(TextLayoutTest, SizesScaleWithTheFont) {
    const Vec2 small = TextLayout::Measure("apple", Style(40));
    const Vec2 large = TextLayout::Measure("apple", Style(80));
    EXPECT_GT(small.x, 40);
    EXPECT_NEAR(large.x / small.x, 2.0f, 0.1f);
    EXPECT_NEAR(large.y / small.y, 2.0f, 0.1f);
    EXPECT_EQ(TextLayout::Measure("", Style()), Vec2(0, 0));
}

// The offset of the coloured letter is 1, its place in "cat"; the tag before it does not count.
TEST(TextLayoutTest, ColourTagsColourTheirCharactersAndTakeNoSpace) {
    TextStyle style = Style();
    style.color = Color::White();
    const TextLayoutResult rich = TextLayout::Layout("c<color #FF0000>a</color>t", style);
    const TextLayoutResult plain = TextLayout::Layout("cat", style);
    EXPECT_EQ(rich.text, "cat");
    ASSERT_EQ(rich.glyphs.size(), 3u);
    EXPECT_EQ(rich.glyphs[0].color, Color::White());
    EXPECT_EQ(rich.glyphs[1].color, Color::FromRGBA8(255, 0, 0));
    EXPECT_EQ(rich.glyphs[2].color, Color::White());
    EXPECT_FLOAT_EQ(rich.lines[0].width, plain.lines[0].width);
    EXPECT_EQ(rich.glyphs[1].byteOffset, 1u);
}

// The final '\n' opens a third, empty line, which still counts in the height: three line heights
// and two gaps. A newline makes no glyph, so glyph 2 is the 'c'.
TEST(TextLayoutTest, LineBreaksStackLinesDownwards) {
    TextStyle style = Style();
    style.lineSpacing = 6;
    const TextLayoutResult layout = TextLayout::Layout("ab\ncd\n", style);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[1].glyphCount, 2u);
    EXPECT_EQ(layout.lines[2].glyphCount, 0u);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline - layout.lines[1].baseline, layout.lineHeight + 6);
    EXPECT_FLOAT_EQ(layout.box.y, 3 * layout.lineHeight + 2 * 6);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, layout.box.y - layout.ascent);
    EXPECT_EQ(layout.glyphs[2].line, 1);
    EXPECT_FLOAT_EQ(layout.glyphs[2].x, 0);
}

TEST(TextLayoutTest, WordWrapBreaksAtSpacesAndSlashesNeverInsideAWord) {
    const float word = TextLayout::Measure("apple", Style()).x;
    TextStyle style = Style();
    style.wordWrap = true;
    // One pixel less than the whole text needs, which forces exactly one break.
    style.box = {TextLayout::Measure("apple pie", Style()).x - 1, 0};
    const TextLayoutResult wrapped = TextLayout::Layout("apple pie", style);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_FLOAT_EQ(wrapped.lines[0].width, word);  // the space at the break takes no width
    EXPECT_EQ(wrapped.lines[1].glyphCount, 3u);
    // Glyph 5 is the space, which stays on the first line, so glyph 6 is the 'p' that starts the
    // second.
    EXPECT_FLOAT_EQ(wrapped.glyphs[6].x, 0);
    EXPECT_EQ(wrapped.glyphs[6].line, 1);

    // A word wider than the box is never cut: it stays whole on a line of its own.
    style.box.x = word * 0.6f;
    // "an " stays on the first line, "apple" moves down whole although it is too wide, and "pie"
    // follows on a third.
    const TextLayoutResult narrow = TextLayout::Layout("an apple pie", style);
    ASSERT_EQ(narrow.lines.size(), 3u);
    EXPECT_FLOAT_EQ(narrow.lines[1].width, word);
    // A path breaks after its slashes.
    style.box.x = TextLayout::Measure("/home/", Style()).x + 1;
    // The first line keeps its closing slash, unlike a space at a break, so the box is measured
    // with it.
    EXPECT_EQ(TextLayout::Layout("/home/child/", style).lines.size(), 2u);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    // Shares of the space left over: text 100 wide centred in 600 has 500 free and starts at 250.
    // As y points up, text at the top has all the free height below it, a share of 1.
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float expectLeftShare;    // of the free width
        float expectBottomShare;  // of the free height
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 1},
        {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 0},
    };
    for (const Case& c : cases) {
        TextStyle style = Style();
        style.box = {600, 300};
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const TextLayoutResult layout = TextLayout::Layout("Sound", style);
        // Measured with the same 600 wide box, yet this gives the text's own width, since Measure
        // returns the extent of the lines.
        const Vec2 size = TextLayout::Measure("Sound", style);
        EXPECT_FLOAT_EQ(layout.content.x, (600 - size.x) * c.expectLeftShare);
        EXPECT_FLOAT_EQ(layout.content.y, (300 - size.y) * c.expectBottomShare);
        EXPECT_FLOAT_EQ(layout.glyphs[0].x, layout.content.x);
    }
}

TEST(TextLayoutTest, EmojiComeFromTheColourFontAsOneCharacter) {
    // U+1F34E red apple; a ZWJ family sequence; a keycap digit.
    const TextLayoutResult layout = TextLayout::Layout(
        "a\xF0\x9F\x8D\x8E"
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
        "1\xEF\xB8\x8F\xE2\x83\xA3",
        Style(40));
    // The letter, the apple, the family and the keycap: joined sequences count as one glyph each.
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_FALSE(layout.glyphs[0].emoji);
    EXPECT_TRUE(layout.glyphs[1].emoji);
    EXPECT_TRUE(layout.glyphs[2].emoji);
    EXPECT_TRUE(layout.glyphs[3].emoji);
    // Three emoji of 4 bytes and two joiners of 3 bytes make 18.
    EXPECT_EQ(layout.glyphs[2].byteLength, 18u);
    // Scaled to the text's line: about one line high, a little wider than high.
    EXPECT_NEAR(layout.glyphs[1].advance, layout.lineHeight * 136.0f / 128.0f, 1.0f);
}

TEST(TextImageTest, DrawsRunColoursAndEmojiColoursAndCachesUntilChanged) {
    TextStyle style = Style(60);
    style.color = Color::Black();
    RenderedText text;
    const TextImage& image = text.Update("I<color #FF0000>I</color>\xF0\x9F\x8D\x8E", style);
    ASSERT_NE(image.texture, nullptr);
    // Holding a reference keeps the first picture alive, so its address cannot be reused and a
    // later unequal pointer really means another texture.
    const std::shared_ptr<Texture> first = image.texture;
    EXPECT_GE(image.rect.w, text.Layout().content.w);
    EXPECT_LE(image.rect.x, text.Layout().content.x);

    int black = 0, red = 0, other = 0;
    const auto& pixels = image.texture->Pixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Half-transparent edge pixels are left out, so only nearly solid ones are sorted by
        // colour.
        if (pixels[i + 3] < 250) continue;
        const bool isBlack = pixels[i] < 10 && pixels[i + 1] < 10 && pixels[i + 2] < 10;
        const bool isRed = pixels[i] > 245 && pixels[i + 1] < 10 && pixels[i + 2] < 10;
        (isBlack ? black : isRed ? red : other)++;
    }
    EXPECT_GT(black, 50);
    EXPECT_GT(red, 50);
    EXPECT_GT(other, 50);  // the apple's own shades

    // The same pointer shows that the text was not drawn again; below, a change of spacing alone
    // is enough for a new picture.
    EXPECT_EQ(text.Update("I<color #FF0000>I</color>\xF0\x9F\x8D\x8E", style).texture, first);
    style.characterSpacing = 3;
    EXPECT_NE(text.Update("I<color #FF0000>I</color>\xF0\x9F\x8D\x8E", style).texture, first);
    EXPECT_EQ(text.Update("", style).texture, nullptr);
}

// The emoji font has one small bitmap strike: an emoji drawn far larger is resampled smoothly, not
// in blocks of repeated pixels (which read as jagged edges).
TEST(TextImageTest, AnEnlargedEmojiHasSmoothEdges) {
    const TextImage image = RenderText(TextLayout::Layout("\xF0\x9F\x8D\x8E", Style(480)));
    ASSERT_NE(image.texture, nullptr);
    const auto& pixels = image.texture->Pixels();
    const int width = image.texture->Width();
    int edgePairs = 0, repeated = 0;
    // Starts at the second pixel because each one is compared with its left neighbour: pixels[i -
    // 1] is that neighbour's alpha, byte 7 for i = 8.
    for (size_t i = 4; i < pixels.size(); i += 4) {
        if (static_cast<int>(i / 4) % width == 0) continue;  // no pair across rows
        const uint8_t alpha = pixels[i + 3], left = pixels[i - 1];
        // Solid and empty areas repeat their alpha by nature, so only pairs with both pixels
        // partly transparent say anything about the edge.
        if (alpha == 0 || alpha == 255 || left == 0 || left == 255) continue;
        ++edgePairs;
        if (alpha == left) ++repeated;
    }
    // Enough pairs are required first to give the ratio meaning. With 400 pairs, at most 99 may
    // repeat.
    ASSERT_GT(edgePairs, 200);
    EXPECT_LT(repeated, edgePairs / 4) << "edge pixels repeat as in a blown-up bitmap";
}

}  // namespace
}  // namespace engine
