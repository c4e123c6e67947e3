/*
 * Turns enum values into their identifiers and back by position in constant tables. Each Name
 * overload hands its own table to NameIn, which does the range check for all of them. Game names
 * sit in one shared table, so writing and parsing cannot disagree. A table's order must follow the
 * numbers in model/enums.h.
 */
#include "model/enums.h"

#include <algorithm>
#include <array>

namespace {

// Looks up a value's identifier in a table indexed by the value; out-of-range values give "".
template <class Enum, size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, Enum value) {
    // The signed value is tested for being negative before the cast to size_t. BookType(-1)
    // therefore gives "", and L3 (2) gives names[2].
    const auto index = static_cast<int32_t>(value);
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : std::string_view{};
}

constexpr std::array<std::string_view, 7> kGameNames = {"GAME01", "GAME02", "GAME03", "GAME04",
                                                        "GAME05", "GAME06", "GAME07"};

}  // namespace

std::string_view Name(BookType value) {
    static constexpr std::array<std::string_view, 4> names = {"L1", "L2", "L3", "L4"};
    return NameIn(names, value);
}

std::string_view Name(ContentsListMenuType value) {
    static constexpr std::array<std::string_view, 6> names = {"NONE",  "FLASH_CARD", "SOUND",
                                                              "CHANT", "STORY",      "WORD_GAME"};
    return NameIn(names, value);
}

std::string_view Name(GameType value) {
    return NameIn(kGameNames, value);
}

std::string_view Name(GameTypeLevel value) {
    static constexpr std::array<std::string_view, 2> names = {"LOW", "HIGH"};
    return NameIn(names, value);
}

std::string_view Name(AssetBundleType value) {
    static constexpr std::array<std::string_view, 3> names = {"SPRITE", "AUDIO", "AUDIO_TRACK"};
    return NameIn(names, value);
}

std::string_view Name(AssetZipType value) {
    static constexpr std::array<std::string_view, 5> names = {"DATA", "ASSETBUNDLE", "SOUND", "CHANT",
                                                              "STORY"};
    return NameIn(names, value);
}

std::optional<GameType> ParseGameType(std::string_view text) {
    for (size_t i = 0; i < kGameNames.size(); ++i) {
        // The table position is the enum value: "GAME07" is found at index 6, which is GAME07.
        if (kGameNames[i] == text) return static_cast<GameType>(i);
    }
    return std::nullopt;
}

GameTypeLevel ParseGameTypeLevel(std::string_view text) {
    return text == Name(GameTypeLevel::HIGH) ? GameTypeLevel::HIGH : GameTypeLevel::LOW;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // Taking unsigned char keeps bytes from 0x80 up positive, so UTF-8 bytes pass through
    // unchanged, whatever the locale.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}
