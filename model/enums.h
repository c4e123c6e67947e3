// The shared vocabulary of books, contents, games and directions. The identifiers are part of
// record, package and server names, so they must stay exactly as spelled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class BookType : int32_t { L1 = 0, L2 = 1, L3 = 2, L4 = 3 };

enum class ContentsListMenuType : int32_t {
    NONE = 0,
    FLASH_CARD = 1,
    SOUND = 2,
    CHANT = 3,
    STORY = 4,
    WORD_GAME = 5
};

enum class GameType : int32_t {
    GAME01 = 0,
    GAME02 = 1,
    GAME03 = 2,
    GAME04 = 3,
    GAME05 = 4,
    GAME06 = 5,
    GAME07 = 6
};

enum class GameTypeLevel : int32_t { LOW = 0, HIGH = 1 };

enum class AssetBundleType : int32_t { SPRITE = 0, AUDIO = 1, AUDIO_TRACK = 2 };

enum class AssetZipType : int32_t { DATA = 0, ASSETBUNDLE = 1, SOUND = 2, CHANT = 3, STORY = 4 };

// Direction of a popup change: LR moves forward (the new popup comes from the right), RL moves back.
enum class MotionType : int32_t { LR = 0, RL = 1 };

enum class MoveDirection : int32_t { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

enum class EbookSwipeType : int32_t { NONE = 0, LEFT = 1, RIGHT = 2 };

// The identifier of a value exactly as declared ("L1", "AUDIO_TRACK"); "" for a value outside the enum.
std::string_view Name(BookType value);
std::string_view Name(ContentsListMenuType value);
std::string_view Name(GameType value);
std::string_view Name(GameTypeLevel value);
std::string_view Name(AssetBundleType value);
std::string_view Name(AssetZipType value);

// Lower-cased names are parts of file and server names ("audio_track"); ASCII only.
std::string ToLower(std::string_view text);

// Records name their game by identifier ("GAME01"); any other text names no game.
std::optional<GameType> ParseGameType(std::string_view text);

// Only the exact text "HIGH" selects the high variant; anything else (also "High" or "") is LOW.
GameTypeLevel ParseGameTypeLevel(std::string_view text);
