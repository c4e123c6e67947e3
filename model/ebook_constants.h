// Numeric and key constants shared across the app.
#pragma once

#include <string_view>

#include "model/enums.h"

struct EbookConstants {
    EbookConstants() = delete;

    static constexpr int CANVAS_WIDTH = 1920;
    static constexpr int CANVAS_HEIGHT = 1080;
    static constexpr int MAIN_CAMEAR_SIZE = 5;
    static constexpr int ASSETBUNDLE_DOWNLOADED = 1;
    static constexpr int EBOOK_MAX_UNIT = 10;
    static constexpr int EBOOK_SWIPE_DISTANCE = 260;
    static constexpr int GAME_MAX_SCORE = 5;
    static constexpr int GAME01_HIT_DISTANCE = 150;
    // Positions of x, y and width inside a grid game step's comma-separated hint.
    static constexpr int GAME04_HINT_POSX = 0;
    static constexpr int GAME04_HINT_POSY = 1;
    static constexpr int GAME04_HINT_WIDTH = 2;
    static constexpr float GAME04_CHECK_DISTANCE = 0.4f;
    static constexpr int GAME05_HINT_POSX = 0;
    static constexpr int GAME05_HINT_POSY = 1;
    static constexpr int GAME05_HINT_WIDTH = 2;
    static constexpr float GAME05_CHECK_DISTANCE = 0.4f;
    static constexpr float GAME07_CHECK_DISTANCE = 0.6f;
    static constexpr std::string_view CONTENTS_DATA_KEY = "contents_data";
    // Book download steps; each equals the archive kind it fetches.
    static constexpr int DOWNLOAD_ASSETBUNDLE = static_cast<int>(AssetZipType::ASSETBUNDLE);
    static constexpr int DOWNLOAD_VIDEO_SOUND = static_cast<int>(AssetZipType::SOUND);
    static constexpr int DOWNLOAD_VIDEO_CHANT = static_cast<int>(AssetZipType::CHANT);
    static constexpr int DOWNLOAD_VIDEO_STORY = static_cast<int>(AssetZipType::STORY);
};
