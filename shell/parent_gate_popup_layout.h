// The authored gate: a white panel over the dimmed screen, the question, four numbers to tap.
#pragma once

#include "shell/parent_gate_popup.h"

struct ParentGatePopupLayout {
    static ParentGatePopup* Build(engine::UINode* parent);
};
