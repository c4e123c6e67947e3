// The authored look of the driving game: sky, a ring of eight road panels, the car, the
// question box and the frame's panels.
#pragma once

#include "games/driving/game08_main.h"

class Game08BackGroundController;
class Game08ItemController;
class Game08PlayerController;

namespace engine {
class UINode;
}

struct Game08MainLayout {
    static constexpr int PANEL_COUNT = 8;
    // Four panels of road fill the reference canvas's width.
    static constexpr float ROAD_SCALE = 0.75f;
    static constexpr float GROUND_TOP = 150;
    static constexpr float ITEM_ANCHOR_Y = 380;
    static constexpr engine::Vec2 CAR_POSITION{400, 205};
    static constexpr engine::Vec2 CAR_BOX{200, 110};
    static constexpr float CAR_MASS = 0.065f;
    static constexpr float CEILING_Y = 900;

    static Game08Main* Build(engine::UINode* parent);

private:
    static Game08BackGroundController* AddPanel(engine::UINode* group, int index);
    static Game08ItemController* AddItem(engine::UINode* panel);
    static Game08PlayerController* AddCar(engine::UINode* space);
};
