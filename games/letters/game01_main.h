// The falling letters game (GAME01): five letters fall one after another; the child walks the
// character under the letters that fill the word's blanks. Five words done win; running out of
// words first is game over. A pass button skips a word.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "games/frame/word_game_frame.h"
#include "games/frame/word_game_screen.h"
#include "games/letters/game01_correct_string.h"
#include "model/enums.h"
#include "model/word_game_data.h"

namespace engine {
class Button;
class Camera;
class Image;
class UINode;
}  // namespace engine

class Game01CorrectWordBox;
class Game01Example;
class Game01Player;
class Game01TouchArea;

// The base template is bound to this game's record type. Game01MainLayout::Build wires the nodes
// first; the record, camera and book have to be in place before Initialize, and Initialize has to
// run before the game starts.
class Game01Main : public WordGameScreenOf<WordGameData::WordGame01Data> {
public:
    const char* ClassName() const override { return "Game01Main"; }

    static constexpr int EXAMPLE_ALPHAVET_LENGTH = 5;
    static constexpr int EXAMPLE_INIT_RANGE_X = 6;
    static constexpr float EXAMPLE_STEP_X = 100;
    static constexpr float GAME01_HIT_DISTANCE = 150;
    // One walking step in canvas units. Four steps from the centre reach 800; a fifth would reach
    // 1000 and is cut to PLAYER_MOVE_LIMIT, 960.
    static constexpr float PLAYER_MOVE_DISTANCE = 200;
    static constexpr float PLAYER_MOVE_LIMIT = 960;
    // Seconds between the starts of two steps while a touch is held: 0.95 s of holding starts
    // steps at 0, 0.3, 0.6 and 0.9 s.
    static constexpr float PLAYER_MOVE_INTERVAL = 0.3f;
    static constexpr float INDICATOR_PRESSED_SCALE = 1.1f;
    static constexpr int MATERIAL_SPRITE_COUNT = 8;
    static constexpr std::string_view NO_WORDS_MESSAGE = "This game has no words yet.";

    // The base takes the opening first, then the camera and the book are set. Code that bypasses
    // Open has to set both through the setters below.
    void Open(const WordGameOpening& opening) override {
        WordGameScreenOf::Open(opening);
        mainCamera = opening.mainCamera;
        SetBookType(opening.book);
    }

    engine::Camera* mainCamera = nullptr;

    // The camera is borrowed. With null, touches are logged and ignored, so the character stays
    // where it is.
    void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
    void SetBookType(BookType book);
    BookType GetBookType() const { return bookType; }

    void Initialize() override;
    void StartGame();
    void RetryGame();
    void OnClickPassButton();
    void OnSelectWord(int selectIndex);
    void OnClickListenButton();
    void OnClickCloseButton();

    // For tests and the developer screens: the game as it stands.
    int CurrentStep() const { return currentStep; }
    // Counts completed words. A passed word moves the step on but leaves the score alone.
    int CurrentScore() const { return currentScore; }
    int MaxStep() const { return maxStep; }
    bool IsPlaying() const { return isPlaying; }
    // Indexed from zero while CurrentStep counts from one, so the current word's entry is at
    // CurrentStep() - 1.
    const std::vector<Game01CorrectString>& CorrectStrings() const { return correctStrings; }
    const std::vector<int>& SelectedExampleIndexList() const { return selectedExampleIndexList; }
    // Holds the letters that are falling now. It is empty during the pause after a catch, so check
    // it before taking its front.
    const std::vector<Game01Example*>& ActivatedExampleList() const { return activatedExampleList; }
    // The entries are null until Initialize fills them.
    const std::array<Game01Example*, EXAMPLE_ALPHAVET_LENGTH>& ExampleObjects() const { return exampleObjs; }
    Game01Player* Player() const { return player; }
    float OutScreenHeight() const { return exampleInitHeight; }

protected:
    void Update() override;
    // Closing leaves just the layout's own letter under exampleGroup, so letter pointers taken
    // earlier must not be used afterwards.
    void OnDisable() override;
    std::string AskedWord() const override;

private:
    // Lets the layout builder fill the private node pointers below directly.
    friend struct Game01MainLayout;

    // Order of words, blanks and falling letters for a whole game.
    void SelectExampleData();
    void MakeExampleObjects();
    void PrepareWord();
    void MakeCorrectWords();
    void StartMoveExampleObject(Game01Example* letter);
    void EndMoveExampleObject(Game01Example* letter);
    void MoveExampleObjects();
    void PauseExampleObjects();
    void ResumeExampleObjects();
    float RandomExampleX() const;
    void OnTouchArea(engine::Vec2 screenPoint);
    void OnReleaseTouchArea(engine::Vec2 screenPoint);
    engine::Routine CoContinuousMove(MoveDirection direction);
    void ReadIndicatorScales();
    void RestoreIndicatorScales();
    void CheckExampleObject();
    void HitExampleObject(Game01Example* letter);
    bool CheckCorrect(const Game01Example& letter);
    void CheckNextStep();
    void DisplayWrong();
    engine::Routine CoDisplayWrong();
    void PlayCorrectWordSound();
    engine::Routine CoPlayCorrectWordSound();
    void NextStep();
    void EndStep();
    void ShowPassButton();
    void PlayCurrentWord();
    void startBGM();
    void stopBGM();

    // Layout.
    WordGameFrame frame;
    // This pointer and the node pointers after it refer to nodes in the screen's tree and stay
    // null until the builder sets them.
    engine::Image* exampleImage = nullptr;
    engine::Button* passButton = nullptr;
    engine::Image* leftButtonImage = nullptr;
    engine::Image* rightButtonImage = nullptr;
    Game01CorrectWordBox* correctWordBox = nullptr;
    engine::UINode* exampleGroup = nullptr;
    engine::UINode* playerGroup = nullptr;
    Game01Example* exampleObj = nullptr;  // the layout's letter; Initialize copies it
    // Entry i holds the art named game01_item followed by i, so the size has to match the number
    // of such pictures.
    std::array<std::shared_ptr<engine::Texture>, MATERIAL_SPRITE_COUNT> materialSprites;
    Game01Player* player = nullptr;
    Game01TouchArea* touchArea = nullptr;

    // The record, as arrays parallel to its steps.
    std::vector<std::string> words;
    std::vector<std::string> keywords;
    std::vector<std::shared_ptr<engine::Texture>> exampleSprites;

    BookType bookType = BookType::L1;
    // Counts from one, so subtract one before indexing the arrays that run parallel to the steps.
    int currentStep = 1;
    int maxStep = 0;
    int currentScore = 0;
    int maxScore = GAME_MAX_SCORE;
    float exmapleObjSpeed = 5;
    float exmapleObjDelay = 5;
    float exampleInitHeight = 0;  // H: letters fall from +H to -H
    bool isPlaying = false;
    bool isTouch = false;

    std::vector<int> selectedExampleIndexList;
    std::vector<Game01CorrectString> correctStrings;
    std::vector<std::array<std::string, EXAMPLE_ALPHAVET_LENGTH>> exampleStrings;  // each word's five letters
    // A key holds a list of indexes rather than one, which leaves room for equal blanks such as
    // the two in "pp".
    std::map<std::string, std::vector<size_t>> correctWordDict;
    std::array<Game01Example*, EXAMPLE_ALPHAVET_LENGTH> exampleObjs{};
    // This list and the next one hold borrowed pointers to letters; neither keeps a letter alive.
    std::vector<Game01Example*> exampleQueue;
    std::vector<Game01Example*> activatedExampleList;
    // The size an indicator returns to when the touch ends, since pressing enlarges it.
    engine::Vec2 leftButtonInitScale{1, 1};
    engine::Vec2 rightButtonInitScale{1, 1};
    engine::RoutineHandle moveRoutine;
    engine::RoutineHandle soundRoutine;
};
