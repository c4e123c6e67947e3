// The authored stand-in look of the Game05Main screen.
#pragma once

#include "games/grid/game05_main.h"

struct Game05MainLayout {
    static Game05Main* Build(engine::UINode* parent) {
        return ComingSoonLayout::Build<Game05Main>(parent, "\xF0\x9F\xA7\xA9",
                                                   "Word search: coming soon");  // puzzle
    }
};
