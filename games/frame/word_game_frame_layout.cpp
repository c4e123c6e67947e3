/*
 * Assembles the three frame pieces on a screen in drawing order, panels last, and connects them to
 * the screen that keeps the results.
 */
#include "games/frame/word_game_frame_layout.h"

#include "games/frame/game_display_correct_layout.h"
#include "games/frame/game_start_over_popup_layout.h"
#include "games/frame/progress_step_component_layout.h"
#include "games/frame/word_game_screen.h"

WordGameFrame WordGameFrameLayout::Build(engine::UINode* screen, engine::Vec2 stepsPosition,
                                         engine::Vec2 displayPosition) {
    WordGameFrame frame;
    frame.progressStepComponent = ProgressStepComponentLayout::Build(screen, stepsPosition);
    frame.displayCorrect = GameDisplayCorrectLayout::Build(screen, displayPosition);
    frame.startOverPopup = GameStartOverPopupLayout::Build(screen);
    // ListenTo uses all three pointers, so it waits until they are set. A node that is no
    // WordGameScreen gets the pieces without this connection.
    if (auto* game = dynamic_cast<WordGameScreen*>(screen)) game->ListenTo(frame);
    return frame;
}
