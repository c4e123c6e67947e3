#include "games/frame/word_game_screen.h"

#include <algorithm>

#include "games/frame/word_game_frame.h"
#include "shell/tobalo_progress_manager.h"
#include "shell/tobalo_sound_manager.h"

void WordGameScreen::PlayEffectSound(std::string_view sound) {
    if (soundManager) soundManager->PlayEffect(sound, false);
}

void WordGameScreen::PlayMusic(std::string_view music, float volume) {
    if (!soundManager) return;
    // Volume first, so the track starts at it.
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

void WordGameScreen::ReportResultsTo(TobaloProgressManager* manager, BookType book, int unit) {
    progress = manager;
    resultBook = book;
    resultUnit = unit;
    answeredWords.clear();
}

void WordGameScreen::ListenTo(const WordGameFrame& frame) {
    steps = frame.progressStepComponent;
    frame.displayCorrect->ON_JUDGED = [this](bool isCorrect) { OnJudged(isCorrect); };
    frame.startOverPopup->ON_SHOW_END = [this](bool cleared) { OnGameEnd(cleared); };
}

// Only a word's first answer in a game counts: the ones after it follow from seeing the mark.
void WordGameScreen::OnJudged(bool isCorrect) {
    if (!progress) return;
    std::string word = AskedWord();
    if (word.empty() || std::find(answeredWords.begin(), answeredWords.end(), word) != answeredWords.end())
        return;
    progress->RecordFirstAnswer(resultBook, resultUnit, word, !isCorrect);
    answeredWords.push_back(std::move(word));
}

// The score is what the step row shows lit at the end, out of its steps; a mission clear is the
// full score (a game that cannot be lost clears with fewer steps lit when its record is short).
void WordGameScreen::OnGameEnd(bool cleared) {
    if (!progress) return;
    const int maxScore = steps ? std::max(steps->MaxStep(), 1) : 1;
    const int score = cleared ? maxScore : steps ? steps->CurrentProgress() : 0;
    progress->RecordGameEnd(resultBook, resultUnit, score, maxScore, cleared);
    answeredWords.clear();  // a retry asks every word anew
}
