// The sentence pond game (GAME07): the child hears a sentence, sees its picture, and drags a
// finger across the lotus leaves that carry its words in order; the frog hops the path to the far
// bank when the sentence is right, or to the first leaf and back. Five sentences make a game, and
// there is no way to lose.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "games/frame/word_game_frame.h"
#include "games/frame/word_game_screen.h"
#include "model/enums.h"
#include "model/word_game_data.h"

namespace engine {
class Camera;
class UILine;
}  // namespace engine

class EbookSprites;
class Game07FixedPond;
class Game07Frog;
class Game07Hint;
class Game07Lotus;
class Game07QuestionBox;

class Game07Main : public WordGameScreen {
public:
    const char* ClassName() const override { return "Game07Main"; }

    static constexpr int MAX_STEP = 5;
    static constexpr float BG_VOLUME = 0.3f;
    static constexpr float HOP_RAISE = 0.7f;  // the frog lands a little above a leaf's centre
    static constexpr float WRONG_WAIT = 3;
    static constexpr std::string_view NO_SENTENCES_MESSAGE = "This game has no sentences yet.";

    // The world the leaves and the finger are compared in; the scene's main camera when unset.
    engine::Camera* mainCamera = nullptr;

    // Takes the record, the pictures, the sounds and the camera the canvas is seen through.
    void Open(const WordGameOpening& opening) override;
    void SetData(const WordGameData::WordGame07Data& record, EbookSprites* sprites);
    // The game has one form for every book.
    void SetBookType(BookType) {}
    void Initialize() override;
    void StartGame();
    void RetryGame();
    void BeginTouch();
    void EndTouch();
    void OnClickPlayAnswer();

    int CurrentStep() const { return currentStep; }
    const std::string& CorrectString() const { return correctString; }
    int CurrentSoundIndex() const { return currentSoundIndex; }
    bool IsCheckingCorrect() const { return isCheckingCorrect; }
    Game07FixedPond* Pond() const { return pond; }
    Game07Frog* Frog() const { return frog; }
    Game07Hint* Hint() const { return hint; }

protected:
    void Update() override;
    void OnDisable() override;
    // The sentence is what the child builds and is judged on.
    std::string AskedWord() const override { return correctString; }

private:
    friend struct Game07MainLayout;

    engine::Camera* WorldCamera() const;
    WordGameFrame Frame() const { return {progressStepComponent, displayCorrect, startOverPopup}; }
    void MakeExample();
    void SetupStep();
    void NextStep();
    void CheckCorrect();
    void ShowResult();
    void CheckNextStep();
    void TraceFinger();
    float PlaySound(int index);
    void StartSoundRoutine(engine::Routine routine);
    engine::Routine CoPlayQuestionSound();
    engine::Routine CoWrong();
    engine::Routine CoCorrectSentence();

    // Layout.
    Game07FixedPond* pond = nullptr;
    Game07Frog* frog = nullptr;
    Game07Hint* hint = nullptr;
    Game07QuestionBox* questionBox = nullptr;
    ProgressStepComponent* progressStepComponent = nullptr;
    GameDisplayCorrect* displayCorrect = nullptr;
    GameStartOverPopup* startOverPopup = nullptr;
    engine::UILine* markerLine = nullptr;

    WordGameData::WordGame07Data gameData;
    GameTypeLevel gameTypeLevel = GameTypeLevel::HIGH;
    std::vector<int> playableIndexes;  // the entries whose sentence the pond can hold
    int maxStep = MAX_STEP;
    int currentStep = 0;
    std::vector<std::string> exampleStrings;
    std::vector<std::shared_ptr<engine::Texture>> exampleSprites;
    std::vector<std::string> selectedExampleStrings;
    std::vector<int> selectedExampleIndexList;
    std::string correctString;

    bool isTouch = false;
    bool isCheckingCorrect = false;
    std::vector<Game07Lotus*> hitLotusHash;  // in order of first touch, each once
    std::vector<engine::Vec2> drawLinePositionList;
    std::vector<engine::UINode*> hits;

    bool isCorrect = false;
    std::string selectedWords;
    std::vector<engine::Vec2> hitObjPositionList;
    engine::Vec2 frogStartVector;
    engine::Vec2 frogLastVector;
    int soundCount = 0;
    int currentSoundIndex = 0;
    engine::RoutineHandle soundRoutine;
    bool isQuestionSound = false;  // the running sound routine is the question's
};
