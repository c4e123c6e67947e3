// The authored look of the GAME02 question box: a white card at the top of the screen.
#pragma once

class Game02QuestionBox;

namespace engine {
class UINode;
}

struct Game02QuestionBoxLayout {
    // The sentence box that the course measures its cover bars against.
    static constexpr float SENTENCE_FONT_SIZE = 56;
    static constexpr float SENTENCE_WIDTH = 1000;

    // Stretched over `parent`; the card's centre sits `centreY` above the parent's centre.
    static Game02QuestionBox* Build(engine::UINode* parent, float centreY);
};
