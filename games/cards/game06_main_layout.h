// The authored look of the pairs game: the level's background, the step icons at the top, the
// card grid in the middle and the frame's panels over them.
#pragma once

#include "engine/ui/ui_node.h"
#include "games/cards/game06_main.h"

struct Game06MainLayout {
    // Named by its class, hidden.
    static Game06Main* Build(engine::UINode* parent);
};
