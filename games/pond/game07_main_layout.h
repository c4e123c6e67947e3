// The authored stand-in look of the Game07Main screen.
#pragma once

#include "games/pond/game07_main.h"

struct Game07MainLayout {
    static Game07Main* Build(engine::UINode* parent) {
        return ComingSoonLayout::Build<Game07Main>(parent, "\xF0\x9F\x90\xB8",
                                                   "Frog pond: coming soon");  // frog
    }
};
