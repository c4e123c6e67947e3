// Names of the built-in music and effects (the clips' own names in GameAudioClips).
#pragma once

#include <string_view>

// Gives the built-in sounds compile-time names, so callers share one spelling of each clip. The
// values are lookup keys and must match the clips' names character for character, including the
// mixed case of the car sounds. The type only groups constants and cannot be constructed.
struct SoundConstants {
    SoundConstants() = delete;

    // Static constexpr members are implicitly inline, so this header can be included in many
    // sources without a separate definition.
    static constexpr std::string_view CARD_CLCIK = "card_click";
    static constexpr std::string_view NORMAL_CLCIK = "normal_click";
    static constexpr std::string_view CORRECT = "correct";
    static constexpr std::string_view WRONG = "wrong";
    static constexpr std::string_view GAME_OVER = "gameover";
    static constexpr std::string_view MISSION_CLEAR = "mission_clear";
    static constexpr std::string_view HIT_ITEM = "hit_item";
    static constexpr std::string_view SHOW_HINT = "show_hint";
    static constexpr std::string_view GAME_START = "gamestart";
    static constexpr std::string_view CAR_BREAK = "carEffSound_01_break";
    static constexpr std::string_view CAR_STANDBY = "carEffSound_02_warming";
    static constexpr std::string_view CAR_GONE = "carEffSound_03_start_gone";
    static constexpr std::string_view GAME_BGM_01 = "bgm_game01";
    static constexpr std::string_view GAME_BGM_02 = "bgm_game02";
    static constexpr std::string_view GAME_BGM_03 = "bgm_game03";
    static constexpr std::string_view GAME_BGM_04 = "bgm_game04";
    static constexpr std::string_view GAME_BGM_06 = "bgm_game06";
};
