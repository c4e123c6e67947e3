/*
 * Pins the exact results of EbookUtils and of the name and parse functions in model/enums.h:
 * strings, colours, megabytes, positions and letter widths. Several tests walk a table of cases in
 * one loop, so a new rule often needs only a new row. The tests that depend on the display set
 * engine::Screen before they ask, and run on ScreenTest, which puts the resolution back
 * afterwards. Values outside an enum are made by casts to pin what the fallback answers are.
 */
#include "model/ebook_utils.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    // The resolution is shared by the whole test process, so a size left behind would reach later
    // tests through the screen rules. TearDown also runs after a failed expectation.
    void TearDown() override { engine::Screen::SetResolution(1920, 1080); }
};

TEST(EbookUtilsNames, RecordPackageAndArchiveNames) {
    EXPECT_EQ(EbookUtils::GetBookData(BookType::L2), "l2_book_setting");
    // The unit goes into the name as given, without padding: 3 gives u3, and 10 below gives u10.
    EXPECT_EQ(EbookUtils::GetAssetBundleName(BookType::L2, AssetBundleType::SPRITE, 3), "level2_u3_sprite");
    EXPECT_EQ(EbookUtils::GetAssetBundleName(BookType::L1, AssetBundleType::AUDIO, 10), "level1_u10_audio");
    EXPECT_EQ(EbookUtils::GetMovieFileName(ContentsListMenuType::STORY, BookType::L4, 10), "story_l4_u10");
    EXPECT_EQ(EbookUtils::GetAudioTrackAssetBundleName(BookType::L3, AssetBundleType::AUDIO_TRACK),
              "level3_audio_track");
    // DATA has no archive name. ASSETBUNDLE takes the long level form (level1.zip), while the
    // media kinds join their own name to the short book name (sound_l2_video.zip).
    EXPECT_EQ(EbookUtils::GetAssetZipName(BookType::L1, AssetZipType::DATA), "");
    EXPECT_EQ(EbookUtils::GetAssetZipName(BookType::L1, AssetZipType::ASSETBUNDLE), "level1.zip");
    EXPECT_EQ(EbookUtils::GetAssetZipName(BookType::L2, AssetZipType::SOUND), "sound_l2_video.zip");
    EXPECT_EQ(EbookUtils::GetAssetZipName(BookType::L2, AssetZipType::CHANT), "chant_l2_video.zip");
    EXPECT_EQ(EbookUtils::GetAssetZipName(BookType::L4, AssetZipType::STORY), "story_l4_video.zip");
    EXPECT_EQ(EbookUtils::GetBookTypeFullName(BookType::L4, false), "Level4");
    EXPECT_EQ(EbookUtils::GetBookTypeFullName(BookType::L4, true), "level4");
}

TEST(EbookUtilsNames, UnknownBookGivesEmptyNames) {
    // BookType has a fixed underlying type, so this cast is well defined although no enumerator is
    // 7.
    const auto unknown = static_cast<BookType>(7);
    EXPECT_EQ(EbookUtils::GetAssetBundleName(unknown, AssetBundleType::SPRITE, 1), "");
    EXPECT_EQ(EbookUtils::GetAudioTrackAssetBundleName(unknown, AssetBundleType::AUDIO_TRACK), "");
    EXPECT_EQ(EbookUtils::GetBookTypeFullName(unknown, true), "");
    EXPECT_EQ(EbookUtils::GetDownloadSize(unknown), 0);
    const auto white = EbookUtils::GetBookTypeColor(unknown);
    // A channel tops out at 255, so the sum reaches 765 only when all three are full.
    EXPECT_EQ(white.R8() + white.G8() + white.B8(), 3 * 255);
}

TEST(EbookUtilsNames, ContentsNames) {
    EXPECT_EQ(EbookUtils::GetContentsListMenuName(ContentsListMenuType::NONE), "");
    EXPECT_EQ(EbookUtils::GetContentsListMenuName(ContentsListMenuType::FLASH_CARD), "Flash Card");
    EXPECT_EQ(EbookUtils::GetContentsListMenuName(ContentsListMenuType::WORD_GAME), "Word Game");
    EXPECT_EQ(EbookUtils::GetContentsListMenuName(static_cast<ContentsListMenuType>(9)), "");
}

TEST(EbookUtilsBooks, ColoursAndDownloadSizes) {
    struct Case {
        BookType book;
        int r, g, b, megabytes;
    };
    for (const Case& c : {Case{BookType::L1, 246, 45, 173, 222}, Case{BookType::L2, 82, 198, 14, 207},
                          Case{BookType::L3, 11, 159, 223, 231}, Case{BookType::L4, 243, 109, 45, 225}}) {
        const auto color = EbookUtils::GetBookTypeColor(c.book);
        EXPECT_EQ(color.R8(), c.r);
        EXPECT_EQ(color.G8(), c.g);
        EXPECT_EQ(color.B8(), c.b);
        EXPECT_EQ(color.A8(), 255);
        EXPECT_EQ(EbookUtils::GetDownloadSize(c.book), c.megabytes);
    }
}

TEST_F(ScreenTest, TransitionWidthIsAtLeastTheCanvas) {
    engine::Screen::SetResolution(1280, 720);
    // 1280 is narrower than the 1920 canvas, so the canvas width is the answer; at 2560 the
    // screen's own width is.
    EXPECT_EQ(EbookUtils::GetScreenWidthForTransition(), 1920);
    engine::Screen::SetResolution(2560, 1440);
    EXPECT_EQ(EbookUtils::GetScreenWidthForTransition(), 2560);
    EXPECT_EQ(EbookUtils::GetScreenWidth(), 2560);
    EXPECT_EQ(EbookUtils::GetScreenHeight(), 1440);
}

TEST_F(ScreenTest, OutScreenPositions) {
    struct Case {
        int height;
        float match;
        float ruleA;  // with addPointY 100
        float ruleB;
    };
    // For ruleA, height 1440 with match 0 gives 1440 / 2 + 100 = 820, while match 1 gives the bare
    // half, 720. At 1080 and at 720 the match value makes no difference.
    for (const Case& c : {Case{1080, 0, 640, 1280}, Case{1080, 1, 640, 1280}, Case{1440, 1, 720, 1240},
                          Case{1440, 0, 820, 1600}, Case{720, 0, 720, 1250}, Case{720, 1, 720, 1250},
                          Case{1200, 1, 600, 1000}, Case{1200, 0, 700, 1360}}) {
        engine::Screen::SetResolution(1920, c.height);
        EXPECT_FLOAT_EQ(EbookUtils::GetOutScreenHeightPosition(c.match, 100), c.ruleA)
            << c.height << " " << c.match;
        EXPECT_FLOAT_EQ(EbookUtils::GetOutScreenHeightPositionForGame03(c.match), c.ruleB)
            << c.height << " " << c.match;
    }
}

TEST(EbookUtilsLetters, WidthsMatchWholeSingleCharacters) {
    struct Case {
        const char* letter;
        int game01, game02, game07;
    };
    // The match is on the whole text and its case: "m" is 110 wide in game 1 but "M" is 70. Two
    // letters, an empty text and an unlisted letter such as "v" all get the default widths 70, 36
    // and 42. Game 7 has widths of its own for "?", "Q" and "Z", which the other two games leave
    // at the default.
    for (const Case& c :
         {Case{" ", 40, 17, 20}, Case{"f", 55, 24, 32}, Case{"t", 55, 24, 30}, Case{"i", 30, 16, 20},
          Case{"m", 110, 56, 62}, Case{"w", 110, 56, 56}, Case{"o", 75, 36, 42}, Case{"M", 70, 36, 58},
          Case{"P", 70, 36, 42}, Case{"W", 70, 36, 70}, Case{"ab", 70, 36, 42}, Case{"", 70, 36, 42},
          Case{"?", 70, 36, 40}, Case{"Q", 70, 36, 50}, Case{"Z", 70, 36, 52}, Case{"v", 70, 36, 42}}) {
        EXPECT_EQ(EbookUtils::GetWordWidthForGame01(c.letter), c.game01) << '"' << c.letter << '"';
        EXPECT_EQ(EbookUtils::GetWordWidthForGame02(c.letter), c.game02) << '"' << c.letter << '"';
        EXPECT_EQ(EbookUtils::GetWordWidthForGame07(c.letter), c.game07) << '"' << c.letter << '"';
    }
}

TEST(Enumerations, NamesAndParsing) {
    EXPECT_EQ(Name(AssetBundleType::AUDIO_TRACK), "AUDIO_TRACK");
    EXPECT_EQ(ToLower(Name(ContentsListMenuType::WORD_GAME)), "word_game");
    EXPECT_EQ(Name(static_cast<BookType>(-1)), "");
    EXPECT_EQ(ParseGameType("GAME07"), GameType::GAME07);
    // Parsing is case-sensitive, so a name that went through ToLower no longer parses.
    EXPECT_EQ(ParseGameType("game07"), std::nullopt);
    EXPECT_EQ(ParseGameTypeLevel("HIGH"), GameTypeLevel::HIGH);
    // The trailing space in "HIGH " matters: the text is compared as it stands, without trimming.
    for (const char* low : {"High", "high", "", "LOW", "HIGH "}) {
        EXPECT_EQ(ParseGameTypeLevel(low), GameTypeLevel::LOW) << low;
    }
}

}  // namespace
