/*
 * Runs a table of markup strings through the parser and compares both the plain text and the runs.
 * The cases cover nesting, unclosed and stray tags, alpha digits and input that only resembles a
 * tag.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Color kTagRed = Color::FromRGBA8(0xFF, 0, 0);
constexpr Color kNavy = Color::FromRGBA8(0x1A, 0x2B, 0x4C);

// Run offsets count bytes of the plain text, not of the markup: in "a<color #FF0000>bc</color>d"
// the coloured part is 1..3.
struct Case {
    const char* markup;
    const char* plain;
    std::vector<ColorRun> runs;
};

TEST(RichTextTest, TagsBecomeRunsOverThePlainText) {
    const Case cases[] = {
        {"plain", "plain", {}},
        {"a<color #FF0000>bc</color>d", "abcd", {{1, 3, kTagRed}}},
        {"<color=#1A2B4C>navy</color>", "navy", {{0, 4, kNavy}}},
        {"<color #000000>_</color>", "_", {{0, 1, Color::Black()}}},
        {"<color #FF000080>half</color>", "half", {{0, 4, Color::FromRGBA8(0xFF, 0, 0, 0x80)}}},
        // Inner runs win; the outer colour resumes after them.
        {"<color #1A2B4C>a<color #FF0000>b</color>c</color>",
         "abc",
         {{0, 1, kNavy}, {1, 2, kTagRed}, {2, 3, kNavy}}},
        {"<color #FF0000>open to the end", "open to the end", {{0, 15, kTagRed}}},
        {"stray</color> close", "stray close", {}},
        // Not colour tags: kept as typed.
        {"<color #GG0000>x</color>", "<color #GG0000>x", {}},
        {"<color #FF00>x", "<color #FF00>x", {}},
        {"1 < 2 and <b>bold</b>", "1 < 2 and <b>bold</b>", {}},
        {"<color #FF0000", "<color #FF0000", {}},
        {"<color #FF0000></color>", "", {}},
    };
    // The markup is added to each failure message, since the line number alone would not tell
    // which row failed.
    for (const Case& c : cases) {
        RichText rich = ParseRichText(c.markup);
        EXPECT_EQ(rich.plain, c.plain) << c.markup;
        EXPECT_EQ(rich.runs, c.runs) << c.markup;
    }
}

}  // namespace
}  // namespace engine
