#include "games/frame/word_game_screen.h"

#include "app/shell/tobalo_sound_manager.h"

void WordGameScreen::PlayEffectSound(std::string_view sound) {
    if (soundManager) soundManager->PlayEffect(sound, false);
}
