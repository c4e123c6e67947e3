#include "engine/render/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Characters = std::vector<std::string>;

// Words as the games take them apart: one entry per letter a reader sees.
TEST(Utf8Test, WordsSplitIntoTheCharactersAReaderSees) {
    struct Case {
        const char* text;
        Characters characters;
    };
    for (const Case& c : {
             Case{"cat", {"c", "a", "t"}},
             Case{"don't", {"d", "o", "n", "'", "t"}},
             Case{"don\u2019t", {"d", "o", "n", "\u2019", "t"}},
             Case{"caf\u00E9", {"c", "a", "f", "\u00E9"}},
             Case{"cafe\u0301", {"c", "a", "f", "e\u0301"}},
             Case{"na\u00EFve", {"n", "a", "\u00EF", "v", "e"}},
             Case{"ice cream", {"i", "c", "e", " ", "c", "r", "e", "a", "m"}},
             // Emoji with a skin tone, a keycap, a family joined by U+200D, two flags.
             Case{"\U0001F44B\U0001F3FD1\uFE0F\u20E3", {"\U0001F44B\U0001F3FD", "1\uFE0F\u20E3"}},
             Case{"\U0001F469\u200D\U0001F467!", {"\U0001F469\u200D\U0001F467", "!"}},
             Case{"\U0001F1EC\U0001F1E7\U0001F1EB\U0001F1F7",
                  {"\U0001F1EC\U0001F1E7", "\U0001F1EB\U0001F1F7"}},
             // Broken bytes stand alone, one character each.
             Case{"a\xE9"
                  "b\xC3",
                  {"a", "\xE9", "b", "\xC3"}},
             Case{"", {}},
         }) {
        EXPECT_EQ(SplitCharacters(c.text), c.characters) << c.text;
        EXPECT_EQ(CharacterCount(c.text), c.characters.size()) << c.text;
    }
}

TEST(Utf8Test, IllFormedBytesAreReplacedOneByOne) {
    struct Case {
        const char* text;
        bool valid;
        const char* replaced;
    };
    for (const Case& c : {
             Case{"caf\u00E9 \U0001F600", true, "caf\u00E9 \U0001F600"},
             Case{"caf\xE9", false, "caf\uFFFD"},  // Latin-1
             Case{"caf\xC3", false, "caf\uFFFD"},  // cut at the end
             Case{"\x80"
                  "a",
                  false,
                  "\uFFFD"
                  "a"},                                                    // a stray continuation byte
             Case{"\xC0\xAF", false, "\uFFFD\uFFFD"},                      // overlong "/"
             Case{"\xED\xA0\x80", false, "\uFFFD\uFFFD\uFFFD"},            // a surrogate
             Case{"\xF4\x90\x80\x80", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
             Case{"\xE2\x80"
                  "x",
                  false,
                  "\uFFFD\uFFFD"
                  "x"},  // a cut three-byte sequence
         }) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
        EXPECT_EQ(ReplaceInvalidUtf8(c.text), c.replaced) << c.text;
        EXPECT_TRUE(IsValidUtf8(ReplaceInvalidUtf8(c.text))) << c.text;
    }
}

}  // namespace
}  // namespace engine
