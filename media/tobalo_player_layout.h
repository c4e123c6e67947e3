// The authored stand-in look of the TobaloPlayer screen.
#pragma once

#include "media/tobalo_player.h"

struct TobaloPlayerLayout {
    static TobaloPlayer* Build(engine::UINode* parent);
};
