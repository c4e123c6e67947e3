// The authored layout of the main background: the sky, two clouds and three balloons.
#pragma once

#include "shell/main_bg_objects.h"

struct MainBgObjectsLayout {
    static MainBgObjects* Build(engine::UINode* parent);
};
