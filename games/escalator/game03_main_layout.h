// The authored stand-in look of the Game03Main screen.
#pragma once

#include "games/escalator/game03_main.h"

struct Game03MainLayout {
    static Game03Main* Build(engine::UINode* parent) {
        return ComingSoonLayout::Build<Game03Main>(parent, "\xF0\x9F\x9B\x97",
                                                   "Word escalator: coming soon");  // elevator
    }
};
