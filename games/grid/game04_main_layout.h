// The authored stand-in look of the Game04Main screen.
#pragma once

#include "games/grid/game04_main.h"

struct Game04MainLayout {
    static Game04Main* Build(engine::UINode* parent) {
        return ComingSoonLayout::Build<Game04Main>(parent, "\xF0\x9F\x94\xA0",
                                                   "Word grid: coming soon");  // ABCD
    }
};
