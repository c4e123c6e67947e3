// The mole game on the GAME02 record: five moles pop out of their holes holding candidate words;
// the child taps the one whose sign carries the word the question box asks for.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "games/game02/game02_screen.h"
#include "model/game_instructions.h"

class Game02Mole;

class Game02Main : public Game02Screen {
public:
    static constexpr int maxMole = 5;
    static constexpr std::array<engine::Vec2, maxMole> molePositions = {
        engine::Vec2{-296, -229}, engine::Vec2{300, -229}, engine::Vec2{-631, -397}, engine::Vec2{2, -397},
        engine::Vec2{629, -397}};

    // Opened on the unit's GAME02 record: the mole game has no record type of its own.
    Game02Main() : Game02Screen("Game02Main") {}
    const char* ClassName() const override { return "Game02Main"; }

    void Initialize() override;
    void StartGame() override;
    void RetryGame() override;
    void OnTouchMole(Game02Mole* mole);
    void OnChangeExample(Game02Mole* mole);
    void OnReturnExample(Game02Mole*) {}
    void OnClickPassButton() override;

    const std::vector<Game02Mole*>& Moles() const { return moles; }

private:
    friend struct Game02MainLayout;

    bool PrepareQuestion();
    void RefillAssignedIndexList();
    void ShowMoles();
    // The moles but `skipped` rise again one after another from `firstDelay` on.
    void RaiseMolesInTurn(float firstDelay, const Game02Mole* skipped);
    void StopMoles();
    void ContinueAfterWrongAnswer() override;
    // The mole game's own voice, and a tap on a mole.
    StartPanelHelp StartPanelHelpOfGame() const override {
        return {std::string(GameInstructions::MOLE_CLIP), HowToHand::Move::Tap, "how_to_mole"};
    }
    void NextStep() override;
    void EndStep();
    void CloseGame() override;
    void CreateMoles();

    engine::UINode* moleGroup = nullptr;
    Game02Mole* templateMole = nullptr;

    std::vector<std::string> exampleStrings;
    std::vector<int> assignedIndexList;
    std::vector<std::string> assignedExampleList;
    int getExampleIndex = 0;
    bool isJudging = false;
    Game02Mole* correctMole = nullptr;
    Game02Mole* wrongMole = nullptr;
    std::vector<Game02Mole*> moles;
};
