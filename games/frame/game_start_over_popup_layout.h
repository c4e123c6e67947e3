// The authored look of the start and end panels.
#pragma once

#include "games/frame/game_start_over_popup.h"

struct GameStartOverPopupLayout {
    // Full screen over `parent`, built last so that it covers the game.
    static GameStartOverPopup* Build(engine::UINode* parent);
};
