// The authored look of the escalator game: a hall with an up escalator on the left and a down
// escalator on the right (whose lower part passes behind the floor's railing), a sign over each,
// the question at the top and the character in its car.
#pragma once

#include "games/escalator/game03_main.h"

struct Game03MainLayout {
    static Game03Main* Build(engine::UINode* parent);

private:
    static Game03Player* BuildPlayer(Game03Main* game, engine::UINode* frontLayer, engine::UINode* backLayer);
    static Game03QuestionBox* BuildQuestionBox(engine::UINode* parent);
    static engine::Button* BuildEscalator(engine::UINode* parent, std::string name, float x,
                                          engine::Text*& sign);
};
