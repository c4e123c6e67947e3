// The question of the escalator game: at the HIGH level the word's picture and a sentence in
// which a cover hides the word; at the LOW level the picture alone. Exactly one group shows.
#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

class Game03QuestionBox : public engine::UINode {
public:
    Game03QuestionBox() : UINode("questionBox") {}
    const char* ClassName() const override { return "Game03QuestionBox"; }

    // The sentence's text box; the cover's place (x, y) is its centre from the box's centre.
    static constexpr float SENTENCE_FONT_SIZE = 60;
    static constexpr float SENTENCE_BOX_WIDTH = 1100;

    void SetHighLevelExampleText(const std::string& example) { highLevelExampleText->text = example; }
    void SetHighLevelExampleImage(std::shared_ptr<engine::Texture> sp);
    void SetLowLevelExampleImage(std::shared_ptr<engine::Texture> sp);
    void SetUnderlineSize(float width);
    void SetUnderlinePosition(float posX, float posY);
    void HideHighLevelExampleText() { underlineCover->SetActive(true); }
    void ShowHighLevelExampleText() { underlineCover->SetActive(false); }

private:
    friend struct Game03MainLayout;

    engine::UINode* highLevelGroup = nullptr;
    engine::Image* highLevelExampleImage = nullptr;
    engine::Text* highLevelExampleText = nullptr;
    engine::UINode* underlineRectTf = nullptr;
    engine::Image* underlineCover = nullptr;
    engine::UINode* lowLevelGroup = nullptr;
    engine::Image* lowLevelExampleImage = nullptr;
};
