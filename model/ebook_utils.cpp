/*
 * Derives names, colours, screen positions and text widths from enum values, the screen size or
 * letters. The functions keep no state, and the file, bundle and archive names are assembled from
 * the same few enum names, so renaming an enumerator changes what is looked up. Most functions
 * answer an unknown enum value with an empty text or a neutral default.
 */
#include "model/ebook_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>

#include "engine/platform/screen.h"
#include "engine/render/utf8.h"

namespace {

// Name gives an empty text for a value outside the listed books, which serves as the validity
// test.
bool IsKnownBook(BookType type) {
    return !Name(type).empty();
}

struct LetterWidth {
    std::string_view letters;  // each byte is one single-character key
    int width;
};

// The whole argument must be one of the listed single characters; anything else gets the default.
int LookUpWidth(std::string_view letter, std::initializer_list<LetterWidth> table, int defaultWidth) {
    // A character of several UTF-8 bytes fails this test and gets the default width, as does an
    // empty text.
    if (letter.size() != 1) return defaultWidth;
    // Entries are tried in order, so a letter listed twice would take its first width.
    for (const auto& entry : table) {
        if (entry.letters.find(letter[0]) != std::string_view::npos) return entry.width;
    }
    return defaultWidth;
}

}  // namespace

int EbookUtils::GetScreenWidth() {
    return engine::Screen::Width();
}

int EbookUtils::GetScreenHeight() {
    return engine::Screen::Height();
}

int EbookUtils::GetScreenWidthForTransition() {
    // A 1280 wide screen still gives 1920, the canvas width; a 2560 wide one gives 2560.
    return std::max(GetScreenWidth(), 1920);
}

float EbookUtils::GetOutScreenHeightPosition(float matchWidthOrHeight, int addPointY) {
    const int h = GetScreenHeight();
    // addPointY counts only in the next case. With addPointY 100, height 1440 gives 720 when
    // matching by height and 820 at match 0, height 1080 gives 640 at either, and height 720 gives
    // 720.
    if (h > 1080 && matchWidthOrHeight > 0) return h * 0.5f;
    if (h >= 1080) return h * 0.5f + addPointY;
    return static_cast<float>(h);
}

float EbookUtils::GetOutScreenHeightPositionForGame03(float matchWidthOrHeight) {
    const int h = GetScreenHeight();
    // Height 1440 gives 1240 or 1600 depending on the match value, 1080 gives 1280 and 720 gives
    // 1250.
    if (h > 1080) return static_cast<float>(matchWidthOrHeight > 0 ? h - 200 : h + 160);
    if (h == 1080) return static_cast<float>(h + 200);
    return static_cast<float>(h + 530);
}

// These are display texts; file names use the enumerator's own name, so a label can change without
// affecting them.
std::string EbookUtils::GetContentsListMenuName(ContentsListMenuType type) {
    switch (type) {
        case ContentsListMenuType::FLASH_CARD:
            return "Flash Card";
        case ContentsListMenuType::SOUND:
            return "Sound";
        case ContentsListMenuType::CHANT:
            return "Chant";
        case ContentsListMenuType::STORY:
            return "Story";
        case ContentsListMenuType::WORD_GAME:
            return "Word Game";
        default:
            return "";
    }
}

engine::Color EbookUtils::GetBookTypeColor(BookType type) {
    switch (type) {
        case BookType::L1:
            return engine::Color::FromRGBA8(246, 45, 173);
        case BookType::L2:
            return engine::Color::FromRGBA8(82, 198, 14);
        case BookType::L3:
            return engine::Color::FromRGBA8(11, 159, 223);
        case BookType::L4:
            return engine::Color::FromRGBA8(243, 109, 45);
        default:
            return engine::Color::FromRGBA8(255, 255, 255);
    }
}

std::string EbookUtils::GetBookData(BookType type) {
    return fmt::format("{0}_book_setting", ToLower(Name(type)));
}

std::string EbookUtils::GetAssetBundleName(BookType type, AssetBundleType bundleType, uint32_t unit) {
    if (!IsKnownBook(type)) return "";
    // For book value 0 and unit 3 the name starts with "level1_u3_", followed by the bundle type
    // in lower case.
    return fmt::format("{}_u{}_{}", GetBookTypeFullName(type, true), unit, ToLower(Name(bundleType)));
}

std::string EbookUtils::GetMovieFileName(ContentsListMenuType kind, BookType type, int unit) {
    return fmt::format("{}_{}_u{}", ToLower(Name(kind)), ToLower(Name(type)), unit);
}

std::string EbookUtils::GetAudioTrackAssetBundleName(BookType type, AssetBundleType bundleType) {
    if (!IsKnownBook(type)) return "";
    return fmt::format("{}_{}", GetBookTypeFullName(type, true), ToLower(Name(bundleType)));
}

std::string EbookUtils::GetBookTypeFullName(BookType type, bool toLower) {
    if (!IsKnownBook(type)) return "";
    // Relies on the enumerators running from 0 in level order: value 0 is level 1.
    const int level = static_cast<int>(type) + 1;
    return toLower ? fmt::format("level{}", level) : fmt::format("Level{}", level);
}

std::string EbookUtils::GetAssetZipName(BookType type, AssetZipType zipType) {
    switch (zipType) {
        case AssetZipType::ASSETBUNDLE:
            return fmt::format("{0}.zip", GetBookTypeFullName(type, true));
        case AssetZipType::SOUND:
        case AssetZipType::CHANT:
        case AssetZipType::STORY:
            // The numbered placeholders put the kind before the book, the reverse of the argument
            // order. These archives carry the book's enum name, while the bundle archive uses the
            // "level" form.
            return fmt::format("{1}_{0}_video.zip", ToLower(Name(type)), ToLower(Name(zipType)));
        default:
            return "";  // the content data archive has a fixed name of its own
    }
}

int EbookUtils::GetWordWidthForGame01(std::string_view letter) {
    // Each letter of a group has the width by itself: "f", "r" and "t" are 55 each. Capitals are
    // not listed and take 70.
    return LookUpWidth(letter, {{" ", 40}, {"frt", 55}, {"il", 30}, {"mw", 110}, {"o", 75}}, 70);
}

int EbookUtils::GetWordWidthForGame02(std::string_view letter) {
    return LookUpWidth(letter, {{" ", 17}, {"frt", 24}, {"il", 16}, {"mw", 56}}, 36);
}

int EbookUtils::GetWordWidthForGame07(std::string_view letter) {
    // Matching is case-sensitive, so "w" is 56 and "W" is 70; unlisted characters such as "a" or
    // "0" take 42.
    return LookUpWidth(letter,
                       {{" !.Iil", 20},
                        {"r", 28},
                        {"jt", 30},
                        {"f", 32},
                        {"s", 36},
                        {"?JL", 40},
                        {"EF", 44},
                        {"OQ", 50},
                        {"ABCDGHKNRSTUVXYZ", 52},
                        {"w", 56},
                        {"M", 58},
                        {"m", 62},
                        {"W", 70}},
                       42);
}

int EbookUtils::GetTextWidth(std::string_view text, int (*letterWidth)(std::string_view letter)) {
    int width = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = engine::CharacterEnd(text, pos);
        // Passes whole characters, so an accented letter adds one default width rather than one
        // for each byte. With the Game01 widths "mil" is 110 + 30 + 30 = 170; no spacing is added
        // between letters, and an empty text gives 0.
        width += letterWidth(text.substr(pos, end - pos));
        pos = end;
    }
    return width;
}

// Fixed figures for each book, not measured from the archives, so they have to be updated by hand
// when the content changes size.
int EbookUtils::GetDownloadSize(BookType type) {
    switch (type) {
        case BookType::L1:
            return 222;
        case BookType::L2:
            return 207;
        case BookType::L3:
            return 231;
        case BookType::L4:
            return 225;
        default:
            return 0;
    }
}
