// The authored look of the correct/wrong picture.
#pragma once

#include "games/frame/game_display_correct.h"

struct GameDisplayCorrectLayout {
    static GameDisplayCorrect* Build(engine::UINode* parent, engine::Vec2 position = {0, 0});
};
