// Builds the frame pieces on a game screen, over whatever the game's layout built before: the
// step row at `stepsPosition`, the correct/wrong picture at `displayPosition`, the panels on top.
#pragma once

#include "engine/core/math.h"
#include "games/frame/word_game_frame.h"

namespace engine {
class UINode;
}

struct WordGameFrameLayout {
    static constexpr engine::Vec2 STEPS_TOP_CENTRE{0, 470};
    static WordGameFrame Build(engine::UINode* screen, engine::Vec2 stepsPosition = STEPS_TOP_CENTRE,
                               engine::Vec2 displayPosition = {0, 0});
};
