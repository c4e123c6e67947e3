// The authored stand-in look of the Game01Main screen.
#pragma once

#include "games/letters/game01_main.h"

struct Game01MainLayout {
    static Game01Main* Build(engine::UINode* parent) {
        return ComingSoonLayout::Build<Game01Main>(parent, "\xF0\x9F\x94\xA4",
                                                   "Letter catch: coming soon");  // abc
    }
};
