/*
 * Fills the question box and switches between its two groups: each image setter shows its own
 * group and hides the other.
 */
#include "games/escalator/game03_question_box.h"

void Game03QuestionBox::SetHighLevelExampleImage(std::shared_ptr<engine::Texture> sp) {
    highLevelExampleImage->sprite = std::move(sp);
    highLevelGroup->SetActive(true);
    lowLevelGroup->SetActive(false);
}

void Game03QuestionBox::SetLowLevelExampleImage(std::shared_ptr<engine::Texture> sp) {
    lowLevelExampleImage->sprite = std::move(sp);
    lowLevelGroup->SetActive(true);
    highLevelGroup->SetActive(false);
}

void Game03QuestionBox::SetUnderlineSize(float width) {
    // Only the width changes; the current height is read back and kept.
    underlineRectTf->SetSizeDelta({width, underlineRectTf->SizeDelta().y});
}

void Game03QuestionBox::SetUnderlinePosition(float posX, float posY) {
    underlineRectTf->SetAnchoredPosition({posX, posY});
}
