// The authored look of the step row: its first icon, the two pictures and the spacing.
#pragma once

#include "games/frame/progress_step_component.h"

struct ProgressStepComponentLayout {
    static ProgressStepComponent* Build(engine::UINode* parent, engine::Vec2 position);
};
