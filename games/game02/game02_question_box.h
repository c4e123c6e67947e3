// The question of the GAME02 record: at the HIGH level a sentence with the answer covered beside
// its picture, at the LOW level the picture that turns into the word. Shared by the driving and
// the mole game.
#pragma once

#include <memory>
#include <string>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_node.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class Game02QuestionBox : public engine::UINode {
public:
    static constexpr int TIGHT_SPACING_LENGTH = 11;
    static constexpr float TIGHT_SPACING = -4;

    const char* ClassName() const override { return "Game02QuestionBox"; }

    engine::Callback<> ON_CLICK_PASS_BUTTON;

    void SetHighLevelExampleText(const std::string& text);
    void SetHighLevelExampleImage(std::shared_ptr<engine::Texture> sprite);
    void SetLowLevelExampleText(const std::string& word);
    void SetLowLevelExampleImage(std::shared_ptr<engine::Texture> sprite);
    void SetUnderlineSize(float width);
    void SetUnderlinePosition(float x, float y);
    // Covers / uncovers the answer in the sentence.
    void HideHighLevelExampleText();
    void ShowHighLevelExampleText();
    // The picture in place of the word / the word in place of the picture.
    void HideLowLevelExampleText();
    void ShowLowLevelExampleText();
    void HidePassButton();
    void ReleaseButtonEvent();

private:
    friend struct Game02QuestionBoxLayout;
    void ResetPassButtons();
    static void SetPicture(engine::Image* image, std::shared_ptr<engine::Texture> sprite);

    engine::UINode* highLevelGroup = nullptr;
    engine::Image* highLevelExampleImage = nullptr;
    engine::Text* highLevelExampleText = nullptr;
    engine::UINode* underlineRectTf = nullptr;
    engine::Image* underlineCover = nullptr;
    engine::Button* highLevelPassButton = nullptr;

    engine::UINode* lowLevelGroup = nullptr;
    engine::Image* lowLevelExampleImage = nullptr;
    engine::Text* lowLevelExampleText = nullptr;
    engine::Button* lowLevelPassButton = nullptr;
    engine::Button* lowLevelPassButton2 = nullptr;
};
