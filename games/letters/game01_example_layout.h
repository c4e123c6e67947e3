// The authored look of a falling letter: a round item picture with a big letter on it.
#pragma once

#include <string>

#include "games/letters/game01_example.h"

struct Game01ExampleLayout {
    static constexpr float SIZE = 170;
    static Game01Example* Build(engine::UINode* parent, std::string name);
};
