/*
 * Builds the display as a stretched node with one centred image, loads both pictures and returns
 * it hidden, with its callbacks left for the caller to set.
 */
#include "games/frame/game_display_correct_layout.h"

#include "shell/shell_style.h"
#include "shell/ui_art.h"

GameDisplayCorrect* GameDisplayCorrectLayout::Build(engine::UINode* parent, engine::Vec2 position) {
    auto* display = parent->AddChild<GameDisplayCorrect>("displayCorrect");
    ShellStyle::Stretch(display);
    display->correctSprite = UiArt::Load("game_correct");
    display->wrongSprite = UiArt::Load("game_wrong");
    display->displayImage = display->AddChild<engine::Image>("displayImage");
    display->displayImage->SetSizeDelta({440, 440});
    display->displayImage->SetAnchoredPosition(position);
    display->displayImage->raycastTarget = false;  // the child may keep playing under it
    display->displayImage->sprite = display->correctSprite;
    // The image has not been shrunk yet: Initialize sets the half size, so it has to run before
    // the first Show for the pop to start there.
    display->SetActive(false);
    return display;
}
