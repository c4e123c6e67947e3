// The authored layout of the exit question.
#pragma once

#include "shell/app_exit_popup.h"

struct AppExitPopupLayout {
    static AppExitPopup* Build(engine::UINode* parent);
};
