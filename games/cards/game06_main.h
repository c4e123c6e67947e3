// The picture and word pairs game (GAME06): pairs of cards, one with the word and one with its
// picture, dealt face down; after a preview the child turns two at a time until every pair is
// found. There is no way to lose.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "games/frame/word_game_frame.h"
#include "games/frame/word_game_screen.h"
#include "model/word_game_data.h"

class EbookSprites;
class Game06Card;
class Game06CardList;

class Game06Main : public WordGameScreen {
public:
    const char* ClassName() const override { return "Game06Main"; }

    static constexpr float PREVIEW_EXTRA_TIME = 2.0f;  // the preview's wait beyond the cards' openings
    static constexpr float JUDGE_DELAY = 0.3f;
    static constexpr float BG_VOLUME = 0.5f;
    static constexpr std::string_view NO_WORDS_MESSAGE = "This game has no words yet.";

    void Open(const WordGameOpening& opening) override;
    void SetData(const WordGameData::WordGame06Data& record, EbookSprites* sprites);
    void Initialize() override;
    void StartGame();
    void RetryGame();
    void OnClickCard(Game06Card* card);
    void OnSelectCard(Game06Card* card);

    bool IsGaming() const { return isGaming; }
    int CountCorrect() const { return countCorrect; }
    int TotalExample() const { return totalExample; }
    Game06CardList* CardList() const { return cardList; }

protected:
    void OnDisable() override;
    // The word of the pair's first card: the one the child went looking for.
    std::string AskedWord() const override { return judgedWord; }

private:
    friend struct Game06MainLayout;

    std::string judgedWord;

    void ApplyLevelLayout();
    void gameInit();
    void makePaddingList();
    void MakeRandomList();
    void ShowFirstCardList();
    engine::Routine CoShowFirstCardList(float wait);
    engine::Routine CoShowDisplayCorrect();
    engine::Routine CoPlayCorrectWord();
    void CheckNextStep();
    void EndStep();
    bool IsHigh() const { return gameData.level == "HIGH"; }
    WordGameFrame Frame() const { return {progressStepComponent, displayCorrect, startOverPopup}; }

    // Layout.
    engine::Image* bgImage = nullptr;
    std::shared_ptr<engine::Texture> highBgSprite, lowBgSprite;
    ProgressStepComponent* progressStepComponent = nullptr;
    std::shared_ptr<engine::Texture> stepIconHighActiveSprite, stepIconHighDeactiveSprite,
        stepIconLowActiveSprite, stepIconLowDeactiveSprite;
    Game06CardList* cardList = nullptr;
    GameStartOverPopup* startOverPopup = nullptr;
    GameDisplayCorrect* displayCorrect = nullptr;

    WordGameData::WordGame06Data gameData;
    int needNum = 4;
    int maxCard = 8;
    // The entries a deal may draw from: the first of each word.
    std::vector<int> dealableIndexes;
    std::vector<std::string> exampleDatas;
    std::vector<std::shared_ptr<engine::Texture>> exampleDataSprites;
    std::vector<std::string> exampleStrings;
    int totalExample = 0;
    std::vector<int> selectedDataIndexList;
    std::vector<int> randomCardIndexList;
    std::vector<std::string> cardStrings;
    std::vector<int> selectedStepDataIndexes;
    std::vector<int> imageIndexList;
    std::vector<Game06Card*> selectedCardList;
    std::set<Game06Card*> clickedCardHash;
    bool isGaming = false;
    bool isCorrect = false;
    int countCorrect = 0;
    int currentSelectedDataIndex = -1;
    engine::RoutineHandle correctWordRoutine;
};
