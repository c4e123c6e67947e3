// The authored look of the mole game: a meadow with five holes under the question box.
#pragma once

#include "games/mole/game02_main.h"

class Game02Mole;

namespace engine {
class UINode;
}

struct Game02MainLayout {
    // The hole, the mole and its sign are drawn this much larger than their own units.
    static constexpr float MOLE_SCALE = 1.5f;

    static Game02Main* Build(engine::UINode* parent);
    // One mole with its hole, body, eyes, arms and sign, hidden.
    static Game02Mole* BuildMole(engine::UINode* moleGroup, int index);
};
