#include "media/audio_player_popup_layout.h"

AudioPlayerPopup* AudioPlayerPopupLayout::Build(engine::UINode* parent) {
    return ComingSoonLayout::Build<AudioPlayerPopup>(parent, "\xF0\x9F\x8E\xA7",
                                                     "Audio tracks: coming soon");  // headphones
}
