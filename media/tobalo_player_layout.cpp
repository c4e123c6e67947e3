#include "media/tobalo_player_layout.h"

TobaloPlayer* TobaloPlayerLayout::Build(engine::UINode* parent) {
    return ComingSoonLayout::Build<TobaloPlayer>(parent, "\xF0\x9F\x8E\xAC",
                                                 "Videos: coming soon");  // clapper
}
