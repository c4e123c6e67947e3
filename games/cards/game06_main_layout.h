// The authored stand-in look of the Game06Main screen.
#pragma once

#include "games/cards/game06_main.h"

struct Game06MainLayout {
    static Game06Main* Build(engine::UINode* parent) {
        return ComingSoonLayout::Build<Game06Main>(parent, "\xF0\x9F\x96\xBC\xEF\xB8\x8F",
                                                   "Picture pairs: coming soon");  // framed picture
    }
};
