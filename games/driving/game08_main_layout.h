// The authored stand-in look of the Game08Main screen.
#pragma once

#include "games/driving/game08_main.h"

struct Game08MainLayout {
    static Game08Main* Build(engine::UINode* parent) {
        return ComingSoonLayout::Build<Game08Main>(parent, "\xF0\x9F\x9A\x97",
                                                   "Word drive: coming soon");  // car
    }
};
