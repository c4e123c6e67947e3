/*
 * Runs the part of a round that does not depend on how an answer is given: loading the record,
 * asking a step, judging and ending. A subclass sets `isCorrect` and calls ShowJudgement; the mark
 * then leads to CheckNextStep, which either hands play back or plays the word and calls NextStep.
 * The record has to be set before OpenSteps, which reads the number of steps from it.
 */
#include "games/game02/game02_screen.h"

#include "engine/core/random.h"
#include "games/game02/game02_question_box.h"
#include "shell/tobalo_sound_manager.h"

void Game02Screen::Open(const WordGameOpening& opening) {
    auto record = opening.dataManager.LoadWordGameData<WordGameData::WordGame02Data>(GameType::GAME02,
                                                                                     opening.recordName);
    recordReadable = record.has_value();
    if (!recordReadable) return;  // not valid JSON: the controller opens nothing
    SetData(*record, opening.pictures);
    SetSoundManager(opening.sounds);
}

void Game02Screen::SetData(const WordGameData::WordGame02Data& record, EbookSprites* sprites) {
    questions.SetData(record, sprites);
}

void Game02Screen::OpenSteps() {
    currentStep = 1;
    currentScore = 0;
    maxScore = GAME_MAX_SCORE;
    maxStep = questions.MaxStep();
    isCorrect = false;
}

void Game02Screen::OpenFrame() {
    frame.Open(
        GameType::GAME02, maxScore, WordGameSounds::Of(this), [this] { StartGame(); },
        [this] { RetryGame(); }, StartPanelHelpOfGame());
}

void Game02Screen::RestartSteps() {
    frame.startOverPopup->HideGameOverPopup();
    currentStep = 1;
    currentScore = 0;
    frame.SetProgress(0);
}

bool Game02Screen::AskFirstAskableStep(std::vector<std::string>& candidates) {
    questionBox->ON_CLICK_PASS_BUTTON = [this] { OnClickPassButton(); };
    // `currentStep` is passed by reference and so jumps over the entries that cannot be asked.
    return questions.SetFirstAskableStep(currentStep, *questionBox, candidates, engine::Random::Shared());
}

void Game02Screen::StartBgm() {
    PlayMusic(BGM, BGM_VOLUME);
}

void Game02Screen::ShowJudgement() {
    // At a score of 2 this lights the third point while `currentScore` stays 2 until
    // CheckNextStep.
    if (isCorrect) frame.SetProgress(currentScore + 1);
    frame.displayCorrect->Show(isCorrect, [this] { CheckNextStep(); });
}

void Game02Screen::CheckNextStep() {
    if (!isCorrect) {
        frame.displayCorrect->Hide();
        ContinueAfterWrongAnswer();
        return;
    }
    frame.displayCorrect->SetEnableDisplayImage(false);
    questions.ShowAnswer(*questionBox);
    // A routine still running from an earlier answer would call NextStep a second time.
    StopRoutine(correctSoundRoutine);
    correctSoundRoutine = StartRoutine(CoPlayCorrectSound());
    // The point counts once the mark has gone; the step row showed it already.
    ++currentScore;
}

engine::Routine Game02Screen::CoPlayCorrectSound() {
    co_await questions.CoHearWord(currentStep, soundManager);
    frame.displayCorrect->Hide();
    NextStep();
}

void Game02Screen::ShowEnd() {
    StopMusic(BGM);
    frame.ShowEnd(currentScore == maxScore);
}

void Game02Screen::OnDisable() {
    if (!frame.startOverPopup) return;  // hidden while its layout is still being built
    StopMusic(BGM);
    // The routine reads the current word and ends in NextStep, so it is stopped before the game is
    // closed and the questions are cleared.
    StopRoutine(correctSoundRoutine);
    CloseGame();
    frame.Close();
    questions.Clear();
}
