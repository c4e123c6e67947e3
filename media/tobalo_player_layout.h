// The authored look of the TobaloPlayer screen: the picture full screen, the control panel below
// the bottom edge (shown at (0, 158)), the open button in the corner.
#pragma once

#include "media/tobalo_player.h"

struct TobaloPlayerLayout {
    static TobaloPlayer* Build(engine::UINode* parent);

private:
    static void BuildPanel(TobaloPlayer* p, engine::UINode* panel);
};
