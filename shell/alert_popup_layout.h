// The authored layout of the one-button alert.
#pragma once

#include "shell/alert_popup.h"

struct AlertPopupLayout {
    static AlertPopup* Build(engine::UINode* parent);
};
