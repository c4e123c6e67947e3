#include "games/cards/game06_main_layout.h"

#include "app/shell_style.h"
#include "app/ui_art.h"
#include "games/cards/game06_card_list_layout.h"
#include "games/pond/game_frame_stand_in.h"

Game06Main* Game06MainLayout::Build(engine::UINode* parent) {
    auto* game = parent->AddChild<Game06Main>("Game06Main");
    game->SetActive(false);
    game->bgImage = game->AddChild<engine::Image>("bgImage");
    ShellStyle::Stretch(game->bgImage);
    game->highBgSprite = UiArt::Load("bg_game06_high");
    game->lowBgSprite = UiArt::Load("bg_game06_low");
    game->bgImage->sprite = game->lowBgSprite;

    game->cardList = Game06CardListLayout::Build(game);
    game->progressStepComponent = GameFrameStandInLayout::BuildProgress(game, {0, 490});
    game->stepIconHighActiveSprite = game->stepIconLowActiveSprite = UiArt::Load("step_on");
    game->stepIconHighDeactiveSprite = game->stepIconLowDeactiveSprite = UiArt::Load("step_off");
    game->displayCorrect = GameFrameStandInLayout::BuildDisplayCorrect(game);
    game->startOverPopup = GameFrameStandInLayout::BuildStartOverPopup(game);
    return game;
}
