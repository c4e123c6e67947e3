// The authored look of the crossword layout tool: the grid on a white board at the left, the
// size and word fields and the six buttons on a panel at the right, over a soft sky.
#pragma once

#include "tools/crossword_tool_main.h"

namespace engine {
class Application;
}

struct CrosswordComponentLayout {
    static CrosswordComponent* Build(engine::GridLayout* parent, size_t index);
};

struct CrosswordToolMainLayout {
    static CrosswordToolMain* Build(engine::UINode* parent, engine::Random& random);
};

// The scene of `tobalo --tool crossword`: a canvas holding the tool alone.
void BuildCrosswordToolScene(engine::Application& app);
