// The escalator word game (GAME03): a character drives in to the foot of two escalators whose
// signs show two words; the child taps the escalator of the word in the question, the character
// rides it away and only then is the answer judged. Five correct words win; a wrong answer
// brings the same question back.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "games/frame/word_game_frame.h"
#include "games/frame/word_game_screen.h"
#include "model/record_numbers.h"
#include "model/word_game_data.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class Game03Player;
class Game03QuestionBox;

class Game03Main : public WordGameScreenOf<WordGameData::WordGame03Data> {
public:
    const char* ClassName() const override { return "Game03Main"; }

    static constexpr int maxMole = 2;
    static constexpr float DRIVE_IN_DELAY = 1;
    static constexpr std::string_view NO_WORDS_MESSAGE = "This game has no words yet.";

    // An answer may be given (the character reads and sets it too).
    bool isPlaying = false;

    void Initialize() override;
    void StartGame();
    void RetryGame();
    void OnClickLeftEscalator();
    void OnClickRightEscalator();
    void ShowExam();
    // Judges the sign the character rode to: "L" the left one, anything else the right one.
    void chkDap(const std::string& str);
    void PlayLoopEffectSound(std::string_view sound);
    void StopLoopEffectSound(std::string_view sound);

    // For tests and the developer screens: the game as it stands.
    int CurrentStep() const { return currentStep; }
    int CurrentScore() const { return currentScore; }
    int MaxStep() const { return maxStep; }
    bool IsCorrect() const { return isCorrect; }
    bool IsHighLevel() const { return isHighLevel; }
    const std::string& StrL() const { return strL; }
    const std::string& StrR() const { return strR; }
    const std::vector<std::string>& CorrectStrings() const { return correctStrings; }
    Game03Player* Player() const { return player; }

protected:
    void OnDisable() override;
    std::string AskedWord() const override;

private:
    friend struct Game03MainLayout;

    void InitailizeExamples();
    void SetQuestionAndExample();
    void MakeExmapleStrings();
    void InitializeAssignedIndexList();
    void AssignExample();
    void CheckNextStep();
    void PlayCorrectWordSound();
    engine::Routine CoPlayCorrectWordSound();
    void NextStep();
    void EndStep();
    void DriveInLater();
    engine::Routine CoDriveIn();
    void SetEscalatorsInteractable(bool interactable);
    int CurrentRecord() const;
    void PlayCurrentWord();
    void startBGM();
    void stopBGM();

    // Layout.
    WordGameFrame frame;
    engine::Text* exampleTextL = nullptr;
    engine::Text* exampleTextR = nullptr;
    engine::Button* leftEscalatorButton = nullptr;
    engine::Button* rightEscalatorButton = nullptr;
    Game03Player* player = nullptr;
    Game03QuestionBox* questionBox = nullptr;

    // The record, as arrays parallel to its steps.
    std::vector<std::string> words;
    std::vector<std::string> sentences;
    std::vector<std::shared_ptr<engine::Texture>> exampleSprites;

    bool isHighLevel = false;
    int currentStep = 1;
    int maxStep = 0;
    int currentScore = 0;
    int maxScore = GAME_MAX_SCORE;
    std::vector<int> selectedExampleIndexList;
    std::vector<std::string> correctStrings;
    std::array<std::string, maxMole> exampleStrings;
    std::vector<int> assignedIndexList;
    std::string strL;
    std::string strR;
    bool isCorrect = false;
    RecordNumbers::Hint currentHintData;
    engine::RoutineHandle soundRoutine;
    engine::RoutineHandle driveRoutine;
};
