// What each game's start panel says, and the built-in clip that says it aloud in the voice of the
// course's words (made by the course build, shipped with the built-in sounds).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/enums.h"

namespace GameInstructions {

// The start panel's text ("\n" breaks the line); values outside GAME01..GAME07 get the general one.
std::string_view Text(GameType gameType);
// "instruction_game01" .. "instruction_game07": the clip that speaks Text(gameType).
std::string Clip(GameType gameType);
// The mole game shows the driving game's text, but its play differs: its voice says how it goes.
inline constexpr std::string_view MOLE_CLIP = "instruction_mole";
inline constexpr std::string_view MOLE_SPOKEN = "Tap the mole that holds up the correct word.";

struct Spoken {
    std::string clip;
    std::string text;  // as spoken: one line
};
// Every instruction clip: each game's text without its line break, then the mole game's.
std::vector<Spoken> AllSpoken();

}  // namespace GameInstructions
