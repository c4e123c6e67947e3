// The authored look of the sentence pond: the water between the start bank (top left) and the far
// bank (bottom right), ripples, the leaves, the frog, the question box (top right), the hint tab
// (bottom right) and the frame's panels over them.
#pragma once

#include "engine/ui/ui_node.h"
#include "games/pond/game07_main.h"

struct Game07MainLayout {
    // Named by its class, hidden.
    static Game07Main* Build(engine::UINode* parent);

private:
    static void BuildWater(Game07Main* game);
    static void BuildFrog(Game07Main* game);
    static void BuildQuestionBox(Game07Main* game);
    static void BuildHint(Game07Main* game);
};
