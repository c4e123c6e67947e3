// The authored layout of the navigator: back and home at the top left, the unit label at the top
// centre, and the three dialogs above everything.
#pragma once

#include "shell/tobalo_navigator.h"

struct TobaloNavigatorLayout {
    static TobaloNavigator* Build(engine::UINode* parent);
};
