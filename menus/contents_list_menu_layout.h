// The authored contents entry: a white card with the kind's picture on the book's colour, its
// name under it, and the download cover over all of it.
#pragma once

#include "menus/contents_list_menu.h"

struct ContentsListMenuLayout {
    static constexpr engine::Vec2 ENTRY_SIZE{320, 440};
    static constexpr float CLEARED_MARK_SIZE = 110;

    static ContentsListMenu* Build(engine::UINode* parent, int layoutIndex);
};
