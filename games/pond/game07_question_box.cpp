/*
 * Sets up the high-level layout and passes taps on the listen button to ON_CLICK_LISTEN; at any
 * other level Initialize only stores the level and leaves groups and button untouched.
 */
#include "games/pond/game07_question_box.h"

void Game07QuestionBox::Initialize(GameTypeLevel level) {
    gameTypeLevel = level;
    if (level != GameTypeLevel::HIGH) return;
    // Cleared first, so a repeated Initialize does not fire OnClickListen twice for one tap.
    highLevelListenButton->RemoveAllListeners();
    highLevelListenButton->AddListener([this] { OnClickListen(); });
    highLevelGroup->SetActive(true);
    lowLevelGroup->SetActive(false);
}

// A missing picture leaves the box empty rather than showing the last sentence's.
void Game07QuestionBox::SetQuestionImage(std::shared_ptr<engine::Texture> picture) {
    highLevelQuestionImage->sprite = std::move(picture);
    highLevelQuestionImage->color.a = highLevelQuestionImage->sprite ? 1.f : 0.f;
}

void Game07QuestionBox::Dispose() {
    ON_CLICK_LISTEN.Reset();
    highLevelListenButton->RemoveAllListeners();
}
