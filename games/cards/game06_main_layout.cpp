/*
 * Builds the hidden game screen and fills its private pointers as its friend. The background, the
 * deck and the frame are added in that order, which puts the panels over the cards.
 */
#include "games/cards/game06_main_layout.h"

#include "games/cards/game06_card_list_layout.h"
#include "games/frame/word_game_frame_layout.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

Game06Main* Game06MainLayout::Build(engine::UINode* parent) {
    auto* game = parent->AddChild<Game06Main>("Game06Main");
    game->SetActive(false);
    game->bgImage = game->AddChild<engine::Image>("bgImage");
    ShellStyle::Stretch(game->bgImage);
    game->highBgSprite = UiArt::Load("bg_game06_high");
    game->lowBgSprite = UiArt::Load("bg_game06_low");
    // A starting value; ApplyLevelLayout sets the background again from the record's level.
    game->bgImage->sprite = game->lowBgSprite;

    game->cardList = Game06CardListLayout::Build(game);
    // Both levels share one pair of step icons, though the game keeps a pointer for each level.
    game->stepIconHighActiveSprite = game->stepIconLowActiveSprite = UiArt::Load("game_step_on");
    game->stepIconHighDeactiveSprite = game->stepIconLowDeactiveSprite = UiArt::Load("game_step_off");
    const WordGameFrame frame = WordGameFrameLayout::Build(game);
    game->progressStepComponent = frame.progressStepComponent;
    game->displayCorrect = frame.displayCorrect;
    game->startOverPopup = frame.startOverPopup;
    return game;
}
