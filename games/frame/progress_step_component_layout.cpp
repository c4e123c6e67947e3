/*
 * Creates the step row with its template icon, pictures and spacing; the other icons come later,
 * when the component is initialized with a step count.
 */
#include "games/frame/progress_step_component_layout.h"

#include "shell/ui_art.h"

ProgressStepComponent* ProgressStepComponentLayout::Build(engine::UINode* parent, engine::Vec2 position) {
    auto* row = parent->AddChild<ProgressStepComponent>("progressStepComponent");
    row->SetSizeDelta({640, 110});
    row->SetAnchoredPosition(position);
    row->activeSprite = UiArt::Load("game_step_on");
    row->deactiveSprite = UiArt::Load("game_step_off");
    row->iconSpacing = 124;
    // Has to stay the row's first child, because lit steps are counted in child order.
    row->stepIcon = row->AddChild<engine::Image>("stepIcon0");
    row->stepIcon->SetSizeDelta({110, 110});
    row->stepIcon->sprite = row->deactiveSprite;
    row->stepIcon->raycastTarget = false;
    return row;
}
