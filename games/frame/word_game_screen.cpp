#include "games/frame/word_game_screen.h"

#include "shell/tobalo_sound_manager.h"

void WordGameScreen::PlayEffectSound(std::string_view sound) {
    if (soundManager) soundManager->PlayEffect(sound, false);
}

void WordGameScreen::PlayMusic(std::string_view music, float volume) {
    if (!soundManager) return;
    soundManager->SetBgVolume(volume);
    soundManager->PlayBg(music);
}

void WordGameScreen::StopMusic(std::string_view music) {
    if (soundManager) soundManager->StopBg(music);
}

void WordGameScreen::PlayVoice(std::string_view clip) {
    if (soundManager) soundManager->PlayBuiltInWord(clip);
}

void WordGameScreen::StopVoice() {
    if (soundManager) soundManager->StopWord();
}
