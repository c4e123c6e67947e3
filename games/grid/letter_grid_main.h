// The letter grid word tracing game, shared by GAME04 and GAME05 (they differ only in their
// game type and their authored look). Five steps, each a sentence with its word covered, the
// word's picture and a square letter board; the child traces the word's cells with a finger and
// the letters passed, in order or reversed, are judged on release.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/word_game_frame.h"
#include "games/frame/word_game_screen.h"
#include "games/grid/grid_marker_line.h"
#include "games/grid/letter_grid_cross_words.h"
#include "games/grid/letter_grid_hint.h"
#include "model/enums.h"
#include "model/word_game_data.h"

class EbookSprites;

namespace engine {
class Animator;
class Canvas;
}  // namespace engine

// Both games read the same record form (WordGame05Data is WordGame04Data).
class LetterGridMain : public WordGameScreenOf<WordGameData::WordGame04Data> {
public:
    void Open(const WordGameOpening& opening) override;
    void SetData(const WordGameData::WordGame04Data& record, EbookSprites* sprites);
    void SetMainCanvas(engine::Canvas* canvas) { mainCanvas = canvas; }
    void Initialize() override;
    void StartGame();
    void RetryGame();
    void BeginTouch();
    void EndTouch();
    void PlayWordSound();
    void OnClickHint();

    engine::Canvas* mainCanvas = nullptr;

    // What tests and the developer screens read.
    int CurrentStep() const { return currentStep; }
    int StepCount() const { return static_cast<int>(selectedExampleIndexList.size()); }
    const std::string& CorrectString(int step) const { return correctStrings[static_cast<size_t>(step)]; }
    int SelectedExample(int step) const { return selectedExampleIndexList[static_cast<size_t>(step)]; }
    bool IsTouch() const { return isTouch; }
    bool IsCorrect() const { return isCorrect; }
    LetterGridCrossWords* CrossWords() const { return crossWords; }
    GridMarkerLine* MarkerLine() const { return markerLine; }
    LetterGridHint* Hint() const { return hintButton; }

    static constexpr int GAME_STEPS = 5;
    static constexpr std::string_view NO_WORDS_MESSAGE = "This game has no words yet.";
    static constexpr float TURN_WAIT = 0.55f;
    static constexpr float SHOW_WAIT = 0.3f;
    static constexpr float LINE_WIDTH = 0.8f;
    static constexpr size_t HINT_PARTS = 3;
    static constexpr engine::Color LINE_COLOR = engine::Color::FromRGBA8(255, 77, 64, 100);

protected:
    virtual GameType GetGameType() const = 0;
    // The catch radius around a cell's centre, in world units.
    virtual float CheckDistance() const = 0;
    void Update() override;
    void OnDisable() override;
    std::string AskedWord() const override;

private:
    friend struct LetterGridLayout;

    void InitailizeExamples();
    void MakeSelectExampleWords(int step);
    void CheckCorrect();
    void CheckNextStep();
    void PlayCorrectWordSound();
    engine::Routine CoPlayCorrectWordSound();
    engine::Routine CoShowBoard();
    void CheckStep();
    void NextStep();
    void EndStep();
    void DrawMarker();
    void StartMusic();
    void TraceFrame();

    // Arrays parallel to the record's steps.
    void MakeExampleArrays();

    std::vector<std::string> words, keywords, sentences;
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    std::vector<std::string> correctStrings;

    int currentStep = 0;
    int maxStep = GAME_STEPS;
    std::vector<int> selectedExampleIndexList;
    LetterGridCrossWords::Words exampleWords;
    std::vector<int> currentHintData;  // the hint's x, y and width, by GAME04_HINT_POSX and the others
    bool isTouch = false;
    bool isCorrect = false;
    // From a correct trace until the next step stands: the board takes no trace.
    bool isStepDone = false;
    engine::Color lineColor = LINE_COLOR;
    std::vector<engine::UINode*> hitSet;  // in order of first passing
    std::vector<engine::Vec2> trail;      // world points, each once
    std::vector<engine::UINode*> raycastHits;
    std::vector<engine::Vec2> correctPositions;
    std::string selectedWords, selectedReverseWords;
    engine::RoutineHandle wordSoundRoutine;

    // The authored layout.
    LetterGridCrossWords* crossWords = nullptr;
    GridMarkerLine* markerLine = nullptr;
    WordGameFrame frame;  // the step row, the correct/wrong display and the panels
    engine::Text* sentenceText = nullptr;
    engine::Button* listenButton = nullptr;
    engine::Image* wordImage = nullptr;
    LetterGridHint* hintButton = nullptr;
    engine::Animator* boardShowAnimator = nullptr;
};
