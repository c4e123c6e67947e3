// The authored row of contents entries, centred on the screen.
#pragma once

#include "menus/contents_list_component.h"

struct ContentsListComponentLayout {
    static ContentsListComponent* Build(engine::UINode* parent);
};
