// The mole game on the GAME02 record: five moles pop out of their holes holding candidate words;
// the child taps the one whose sign carries the word the question box asks for.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/word_game_data.h"
#include "engine/core/routine.h"
#include "games/driving/game02_questions.h"
#include "games/frame/word_game_frame.h"
#include "games/frame/word_game_screen.h"

class EbookSprites;
class Game02Mole;
class Game02QuestionBox;

class Game02Main : public WordGameScreen {
public:
    static constexpr int maxMole = 5;
    static constexpr std::string_view BGM = "bgm_game02";
    static constexpr float BGM_VOLUME = 0.3f;
    static constexpr std::array<engine::Vec2, maxMole> molePositions = {
        engine::Vec2{-296, -229}, engine::Vec2{300, -229}, engine::Vec2{-631, -397}, engine::Vec2{2, -397},
        engine::Vec2{629, -397}};

    const char* ClassName() const override { return "Game02Main"; }

    // The unit's GAME02 record (the mole game has no record type of its own), pictures and sounds.
    void Open(const WordGameOpening& opening) override;
    void SetData(const WordGameData::WordGame02Data& data, EbookSprites* sprites);
    void Initialize() override;
    void StartGame();
    void RetryGame();
    void OnTouchMole(Game02Mole* mole);
    void OnChangeExample(Game02Mole* mole);
    void OnReturnExample(Game02Mole*) {}
    void OnClickPassButton();

    int CurrentStep() const { return currentStep; }
    int CurrentScore() const { return currentScore; }
    const std::string& CurrentAnswer() const { return questions.CorrectString(currentStep); }
    const std::vector<Game02Mole*>& Moles() const { return moles; }

protected:
    void OnDisable() override;

private:
    friend struct Game02MainLayout;

    bool PrepareQuestion();
    void RefillAssignedIndexList();
    void ShowMoles();
    // The moles but `skipped` rise again one after another from `firstDelay` on.
    void RaiseMolesInTurn(float firstDelay, const Game02Mole* skipped);
    void StopMoles();
    void CheckNextStep();
    void NextStep();
    void EndStep();
    void StartBgm();
    void CreateMoles();
    engine::Routine CoPlayCorrectSound();

    Game02QuestionBox* questionBox = nullptr;
    engine::UINode* moleGroup = nullptr;
    Game02Mole* templateMole = nullptr;
    WordGameFrame frame;  // progressStepComponent, displayCorrect, startOverPopup

    int maxScore = GAME_MAX_SCORE;
    Game02Questions questions{"Game02Main"};
    int currentStep = 1;
    int maxStep = 0;
    int currentScore = 0;
    std::vector<std::string> exampleStrings;
    std::vector<int> assignedIndexList;
    std::vector<std::string> assignedExampleList;
    int getExampleIndex = 0;
    bool isCorrect = false;
    bool isJudging = false;
    bool hasQuestion = false;
    Game02Mole* correctMole = nullptr;
    Game02Mole* wrongMole = nullptr;
    std::vector<Game02Mole*> moles;
    engine::RoutineHandle correctSoundRoutine;
};
