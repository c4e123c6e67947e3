// What the two screens on the GAME02 record share, the driving game and the mole game: the
// record's questions in the same question box, the steps and the score, the music, and the
// judged answer's way on (a wrong one lets play go on; a right one shows in the box, its word
// plays, then the next step comes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "games/frame/word_game_frame.h"
#include "games/frame/word_game_screen.h"
#include "games/game02/game02_questions.h"
#include "model/word_game_data.h"

class EbookSprites;
class Game02QuestionBox;

class Game02Screen : public WordGameScreen {
public:
    static constexpr std::string_view BGM = "bgm_game02";
    static constexpr float BGM_VOLUME = 0.3f;

    // The unit's GAME02 record, the book's pictures and the sounds.
    void Open(const WordGameOpening& opening) override;
    void SetData(const WordGameData::WordGame02Data& data, EbookSprites* sprites);
    virtual void StartGame() = 0;
    virtual void RetryGame() = 0;
    virtual void OnClickPassButton() = 0;

    int CurrentStep() const { return currentStep; }
    int CurrentScore() const { return currentScore; }
    int MaxStep() const { return maxStep; }
    // The answer of the current step ("" before there is one).
    const std::string& CurrentAnswer() const { return questions.CorrectString(currentStep); }

protected:
    // `gameName` starts the log line of a question the record cannot ask.
    explicit Game02Screen(std::string_view gameName) : questions(gameName) {}

    // A new game: step 1, no score.
    void OpenSteps();
    // The frame of a new game: its step row, and the start panel with the GAME02 instruction.
    void OpenFrame();
    // What the start panel says aloud and shows with its hand: the driving game's by default.
    virtual StartPanelHelp StartPanelHelpOfGame() const { return StartPanelHelp::ForGame(GameType::GAME02); }
    // A game again after the end panel: step 1, no score, no step lit.
    void RestartSteps();
    // The first question from `currentStep` on that the record can ask, in the box with its
    // pass buttons bound, and its candidates; false when none is left.
    bool AskFirstAskableStep(std::vector<std::string>& candidates);
    void StartBgm();
    // The mark for `isCorrect`, the new point lit at once; CheckNextStep follows it.
    void ShowJudgement();
    // The music stops and the end panel shows, mission clear on a full score.
    void ShowEnd();

    std::string AskedWord() const override { return CurrentAnswer(); }

    // Play goes on after the wrong mark has gone.
    virtual void ContinueAfterWrongAnswer() = 0;
    virtual void NextStep() = 0;
    // What the game itself lets go when the screen closes.
    virtual void CloseGame() = 0;
    void OnDisable() override;

    Game02QuestionBox* questionBox = nullptr;
    WordGameFrame frame;  // progressStepComponent, displayCorrect, startOverPopup
    Game02Questions questions;

    int currentStep = 1;
    int maxStep = 0;
    int currentScore = 0;
    int maxScore = GAME_MAX_SCORE;
    bool isCorrect = false;
    bool hasQuestion = false;

private:
    void CheckNextStep();
    engine::Routine CoPlayCorrectSound();

    engine::RoutineHandle correctSoundRoutine;
};
