/*
 * Switches the question card between its sentence side and its picture side and keeps the pass
 * buttons in step. The text setters only change content, while the two example image setters also
 * choose the visible group and bind and show its pass buttons. A caller that wants those buttons
 * hidden must therefore do so after setting the image.
 */
#include "games/game02/game02_question_box.h"

#include "engine/render/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void Game02QuestionBox::SetPicture(engine::Image* image, std::shared_ptr<engine::Texture> sprite) {
    if (!image) return;
    // A picture missing from the library leaves the place empty rather than a white square.
    image->color.a = sprite ? 1.0f : 0.0f;
    image->sprite = std::move(sprite);
}

void Game02QuestionBox::SetHighLevelExampleText(const std::string& text) {
    if (highLevelExampleText) highLevelExampleText->text = text;
}

void Game02QuestionBox::SetHighLevelExampleImage(std::shared_ptr<engine::Texture> sprite) {
    SetPicture(highLevelExampleImage, std::move(sprite));
    SetShown(highLevelGroup, true);
    SetShown(lowLevelGroup, false);
    // This hides all three pass buttons, so the one for this level has to be shown after it.
    ResetPassButtons();
    SetShown(highLevelPassButton, true);
}

void Game02QuestionBox::SetLowLevelExampleText(const std::string& word) {
    if (!lowLevelExampleText) return;
    lowLevelExampleText->text = word;
    // The spacing is written for short words too, so that the -4 of a long word does not stay on
    // the next one. Ten characters give 0, eleven give -4.
    lowLevelExampleText->characterSpacing =
        engine::CharacterCount(word) >= TIGHT_SPACING_LENGTH ? TIGHT_SPACING : 0;
}

void Game02QuestionBox::SetLowLevelExampleImage(std::shared_ptr<engine::Texture> sprite) {
    SetPicture(lowLevelExampleImage, std::move(sprite));
    SetShown(lowLevelGroup, true);
    SetShown(highLevelGroup, false);
    ResetPassButtons();
    SetShown(lowLevelPassButton, true);
    SetShown(lowLevelPassButton2, true);
}

void Game02QuestionBox::SetUnderlineSize(float width) {
    if (underlineRectTf) underlineRectTf->SetWidth(width);
}

void Game02QuestionBox::SetUnderlinePosition(float x, float y) {
    if (underlineRectTf) underlineRectTf->SetAnchoredPosition({x, y});
}

void Game02QuestionBox::HideHighLevelExampleText() {
    // The text itself stays active; only the cover over it is switched, and the underline bar
    // beside the cover is not touched.
    SetShown(underlineCover, true);
}

void Game02QuestionBox::ShowHighLevelExampleText() {
    SetShown(underlineCover, false);
}

void Game02QuestionBox::HideLowLevelExampleText() {
    SetShown(lowLevelExampleImage, true);
    SetShown(lowLevelExampleText, false);
}

void Game02QuestionBox::ShowLowLevelExampleText() {
    SetShown(lowLevelExampleImage, false);
    SetShown(lowLevelExampleText, true);
}

void Game02QuestionBox::HidePassButton() {
    for (engine::Button* button : {highLevelPassButton, lowLevelPassButton, lowLevelPassButton2})
        SetShown(button, false);
}

void Game02QuestionBox::ReleaseButtonEvent() {
    HidePassButton();
    for (engine::Button* button : {highLevelPassButton, lowLevelPassButton, lowLevelPassButton2}) {
        if (button) button->RemoveAllListeners();
    }
}

// The old listeners go first, so setting up several questions in a row still leaves one call per
// click. The listener reads ON_CLICK_PASS_BUTTON at the click, so a callback assigned later takes
// effect without binding again.
void Game02QuestionBox::ResetPassButtons() {
    ReleaseButtonEvent();
    for (engine::Button* button : {highLevelPassButton, lowLevelPassButton, lowLevelPassButton2}) {
        if (button) button->AddListener([this] { ON_CLICK_PASS_BUTTON(); });
    }
}
