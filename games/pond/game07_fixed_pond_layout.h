// The authored lotus pond: eleven leaves around the pond, their lines from the start bank (top
// left) to the far bank (bottom right), which leaves a hop may reach, and the two flags.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/ui_node.h"
#include "games/pond/game07_fixed_pond.h"

struct Game07FixedPondLayout {
    struct Leaf {
        engine::Vec2 position;  // centre, from the pond's centre
        int lineIndex;
        std::vector<int> nearLotuses;
        bool useStartLotus;
        bool useDisableLotus;
    };
    static const std::vector<Leaf>& Leaves();
    static constexpr float LEAF_HEIGHT = 150;
    static constexpr float WORD_FONT_SIZE = 54;

    // A pond stretched over `parent`; its leaves float in the middle.
    static Game07FixedPond* Build(engine::UINode* parent);

private:
    static Game07Lotus* AddLeaf(engine::UINode* group, int index, const Leaf& leaf,
                                std::shared_ptr<engine::Texture> picture);
};
