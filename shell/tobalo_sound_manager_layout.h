// The authored channel set-up of the sound manager: music, words and four effect channels.
#pragma once

#include "shell/tobalo_sound_manager.h"

struct TobaloSoundManagerLayout {
    static constexpr int EFFECT_CHANNEL_COUNT = 4;

    static TobaloSoundManager* Build(engine::Node* parent);
};
