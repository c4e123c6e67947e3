// The authored stand-in look of the AudioPlayerPopup screen.
#pragma once

#include "media/audio_player_popup.h"

struct AudioPlayerPopupLayout {
    static AudioPlayerPopup* Build(engine::UINode* parent);
};
