// Naming, colour, screen-position and letter-width rules. Stateless; screen rules read the
// display resolution afresh on every call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "model/enums.h"

class EbookUtils {
public:
    EbookUtils() = delete;

    static int GetScreenWidth();
    static int GetScreenHeight();
    static int GetScreenWidthForTransition();
    // A vertical start position outside the visible area.
    static float GetOutScreenHeightPosition(float matchWidthOrHeight, int addPointY);
    static float GetOutScreenHeightPositionForGame03(float matchWidthOrHeight);

    static std::string GetContentsListMenuName(ContentsListMenuType type);
    // The book's colour (built from 8-bit components, alpha 255); white for an unknown book.
    static engine::Color GetBookTypeColor(BookType type);

    static std::string GetBookData(BookType type);
    // Unit numbers count from 1: callers pass the zero-based unit index plus 1.
    static std::string GetAssetBundleName(BookType type, AssetBundleType bundleType, uint32_t unit);
    // A unit's video file name without extension ("sound_l1_u3"), the same on the server and here.
    static std::string GetMovieFileName(ContentsListMenuType kind, BookType type, int unit);
    static std::string GetAudioTrackAssetBundleName(BookType type, AssetBundleType bundleType);
    static std::string GetBookTypeFullName(BookType type, bool toLower);
    static std::string GetAssetZipName(BookType type, AssetZipType zipType);

    static int GetWordWidthForGame01(std::string_view letter);
    static int GetWordWidthForGame02(std::string_view letter);
    static int GetWordWidthForGame07(std::string_view letter);
    // The sum of one of the three letter widths over the text's characters (a letter with its
    // accents counts once, as engine::SplitCharacters splits it).
    static int GetTextWidth(std::string_view text, int (*letterWidth)(std::string_view letter));

    // Megabytes shown before a book download.
    static int GetDownloadSize(BookType type);
};
