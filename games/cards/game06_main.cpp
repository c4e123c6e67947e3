/*
 * Runs the pairs game from a record to the game-over panel. SetData works out which entries can be
 * dealt and how many pairs, Initialize sizes the deck and grid, and gameInit shuffles a deal into
 * the cards, for the first game and for each retry. Two opened cards are judged in OnSelectCard,
 * and a chain of routines and callbacks then leads through the mark and the word's sound to
 * CheckNextStep. isGaming is false along that chain, which keeps further clicks out until the
 * result has been shown.
 */
#include "games/cards/game06_main.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "games/cards/game06_card.h"
#include "games/cards/game06_card_list.h"
#include "games/frame/word_game_frame.h"
#include "shell/ebook_sprites.h"
#include "shell/tobalo_sound_manager.h"

namespace {

// Rows of the grid and its cells, by level.
struct GridLook {
    int rows;
    engine::Vec2 cellSize, spacing;
};
// The cells leave room round the deck's card sizes: 376x270 for cards of 358x250, and 300x300 for
// 275x192.
constexpr GridLook HIGH_GRID{3, {376, 270}, {10, 10}};
constexpr GridLook LOW_GRID{2, {300, 300}, {20, 20}};

}  // namespace

void Game06Main::Open(const WordGameOpening& opening) {
    const auto record = opening.dataManager.LoadWordGameData<WordGameData::WordGame06Data>(
        opening.gameType, opening.recordName);
    // A record that cannot be read leaves the game as it was: the controller opens nothing.
    recordReadable = record.has_value();
    if (!recordReadable) return;
    SetData(*record, opening.pictures);
    SetSoundManager(opening.sounds);
}

// A record the deal cannot honour as it stands (no pairs asked, more pairs than words, a word
// twice) deals what it can as distinct pairs and says so, rather than hanging or mismatching.
void Game06Main::SetData(const WordGameData::WordGame06Data& record, EbookSprites* sprites) {
    gameData = record;
    exampleDatas.clear();
    exampleDataSprites.clear();
    dealableIndexes.clear();
    for (size_t i = 0; i < record.data.size(); ++i) {
        const auto& entry = record.data[i];
        // Repeated words are stored too, so that an index means the same entry here, in
        // exampleDataSprites and in the record's data.
        exampleDatas.push_back(entry.word);
        exampleDataSprites.push_back(sprites ? sprites->GetSprite(entry.image) : nullptr);
        // The word was just added, so a count of 1 means its first appearance. For cat, cat, dog,
        // dog, fish the dealable indexes become 0, 2 and 4.
        if (std::count(exampleDatas.begin(), exampleDatas.end(), entry.word) == 1) {
            dealableIndexes.push_back(static_cast<int>(i));
        } else {
            engine::Logger::Error(
                fmt::format("Game06Main.SetData >> {} unit {} {}: the word \"{}\" repeats, dealt once",
                            record.book, record.unit, record.game, entry.word));
        }
    }
    const int distinct = static_cast<int>(dealableIndexes.size());
    needNum = static_cast<int>(record.pair);
    if (needNum == 0) {
        // With no words at all this gives 0, and Initialize then shows the no-words message.
        needNum = std::min(4, distinct);
        engine::Logger::Error(fmt::format("Game06Main.SetData >> {} unit {} {}: pair is 0, dealing {} pairs",
                                          record.book, record.unit, record.game, needNum));
    } else if (needNum > distinct) {
        engine::Logger::Error(
            fmt::format("Game06Main.SetData >> {} unit {} {}: pair {} exceeds its {} words, dealing {}",
                        record.book, record.unit, record.game, needNum, distinct, distinct));
        needNum = distinct;
    }
}

// The order matters: maxCard needs SetData's needNum, the cards and the level must be in place
// before gameInit fills them, and the frame takes the totalExample that gameInit sets. The
// callbacks are set on each call because OnDisable's Dispose has reset them.
void Game06Main::Initialize() {
    maxCard = 2 * needNum;
    cardList->ON_SELECT_CARD = [this](Game06Card* card) { OnSelectCard(card); };
    cardList->ON_CLICK_CARD = [this](Game06Card* card) { OnClickCard(card); };
    cardList->RemoveAll();
    cardList->totalCard = maxCard;
    cardList->longestWordLength = 0;
    cardList->MakeCardList();
    cardList->setLevel(gameData.level);

    ApplyLevelLayout();
    gameInit();
    Frame().Open(
        GameType::GAME06, totalExample, WordGameSounds::Of(this), [this] { StartGame(); },
        [this] { RetryGame(); });
    // A record with nothing to deal says so instead of a start that leads to an empty table.
    if (totalExample == 0) {
        engine::Logger::Error("Game06Main: the game's record has no words");
        startOverPopup->SetStartMessage(NO_WORDS_MESSAGE);
    }
}

void Game06Main::ApplyLevelLayout() {
    const bool high = IsHigh();
    bgImage->sprite = high ? highBgSprite : lowBgSprite;
    progressStepComponent->SetActiveSprite(high ? stepIconHighActiveSprite : stepIconLowActiveSprite);
    progressStepComponent->SetDeactiveSprite(high ? stepIconHighDeactiveSprite : stepIconLowDeactiveSprite);
    const GridLook& look = high ? HIGH_GRID : LOW_GRID;
    engine::GridLayout* grid = cardList->CardGroup();
    // Rounded up, so 12 cards in 3 rows give (12 + 2) / 3 = 4 columns. The minimum of 1 keeps an
    // empty deal from dividing by zero when the rows are worked out.
    const int columns = std::max(1, (maxCard + look.rows - 1) / look.rows);
    grid->constraintCount = columns;
    grid->cellSize = look.cellSize;
    grid->spacing = look.spacing;
    // The grid is as large as its cells, so it stays centred.
    const int rows = std::max(1, (maxCard + columns - 1) / columns);
    // Four columns and three rows of HIGH cells give 4 * 376 + 3 * 10 = 1534 by 3 * 270 + 2 * 10 =
    // 830.
    grid->SetSize({columns * look.cellSize.x + static_cast<float>(columns - 1) * look.spacing.x,
                   rows * look.cellSize.y + static_cast<float>(rows - 1) * look.spacing.y});
}

// Deals into the cards that exist and makes none, so a retry can call it as it is. totalExample is
// taken between the two list steps: makePaddingList chooses the words it counts, and
// MakeRandomList builds two slots from each.
void Game06Main::gameInit() {
    makePaddingList();
    selectedCardList.clear();
    clickedCardHash.clear();
    isGaming = false;
    isCorrect = false;
    totalExample = static_cast<int>(exampleStrings.size());
    countCorrect = 0;
    MakeRandomList();
    cardList->SetCardListData(cardStrings, selectedStepDataIndexes, randomCardIndexList, exampleDataSprites,
                              imageIndexList, totalExample);
}

void Game06Main::makePaddingList() {
    exampleStrings.clear();
    selectedDataIndexList.clear();
    std::vector<int> pool = dealableIndexes;
    for (int i = 0; i < needNum && !pool.empty(); ++i) {
        const int k = engine::Random::Shared().Range(0, static_cast<int>(pool.size()));
        const int entry = pool[static_cast<size_t>(k)];
        exampleStrings.push_back(exampleDatas[static_cast<size_t>(entry)]);
        selectedDataIndexList.push_back(entry);
        // Taking the entry out of the pool keeps a word from being chosen twice in one deal.
        pool.erase(pool.begin() + k);
    }
}

// Each chosen word owns two slots: s and s + T; a slot below T is its word card.
void Game06Main::MakeRandomList() {
    const int slots = 2 * totalExample;
    std::vector<int> pool(static_cast<size_t>(slots));
    for (int s = 0; s < slots; ++s) pool[static_cast<size_t>(s)] = s;
    randomCardIndexList.clear();
    cardStrings.clear();
    selectedStepDataIndexes.clear();
    imageIndexList.clear();
    for (int j = 0; j < slots; ++j) {
        const int k = engine::Random::Shared().Range(0, static_cast<int>(pool.size()));
        const int s = pool[static_cast<size_t>(k)];
        pool.erase(pool.begin() + k);
        randomCardIndexList.push_back(s);
        // With four words, slots 2 and 6 both give w = 2: the word card and the picture card of
        // one word.
        const auto w = static_cast<size_t>(s < totalExample ? s : s - totalExample);
        cardStrings.push_back(exampleStrings[w]);
        selectedStepDataIndexes.push_back(selectedDataIndexList[w]);
        // Finds the first entry with this text, which is the chosen one, since dealableIndexes
        // holds first appearances.
        const auto own = std::find(exampleDatas.begin(), exampleDatas.end(), exampleStrings[w]);
        imageIndexList.push_back(static_cast<int>(own - exampleDatas.begin()));
        engine::Logger::Log(fmt::format("selectedIndex : {}", w));
    }
}

void Game06Main::StartGame() {
    // Set before the preview is over; until HideAll it is each card's isFindPair that holds clicks
    // off.
    isGaming = true;
    startOverPopup->HideStartPopup();
    ShowFirstCardList();
    PlayMusic("bgm_game06", BG_VOLUME);
}

void Game06Main::RetryGame() {
    startOverPopup->HideGameOverPopup();
    gameInit();
    // gameInit resets countCorrect but not the step row, so the row is cleared here.
    progressStepComponent->SetProgress(0);
    isGaming = true;
    ShowFirstCardList();
    PlayMusic("bgm_game06", BG_VOLUME);
}

void Game06Main::ShowFirstCardList() {
    // Eight cards wait 8 * 0.3 + 2 = 4.4 s. The last is fully up at 2.4 s, which leaves two
    // seconds to look at them all.
    const float wait = static_cast<float>(maxCard) * Game06CardList::SHOW_INTERVAL + PREVIEW_EXTRA_TIME;
    cardList->DelayShowAll();
    StartRoutine(CoShowFirstCardList(wait));
}

engine::Routine Game06Main::CoShowFirstCardList(float wait) {
    co_await engine::Seconds(wait);
    cardList->HideAll();
}

void Game06Main::OnClickCard(Game06Card* card) {
    // A card counts from its click, before it has finished turning, so a third card is refused
    // even while the first two are still on their way up.
    if (!isGaming || clickedCardHash.contains(card) || clickedCardHash.size() >= 2) return;
    clickedCardHash.insert(card);
    card->Open();
    PlayEffectSound("card_click");
}

void Game06Main::OnSelectCard(Game06Card* card) {
    selectedCardList.push_back(card);
    if (selectedCardList.size() == 2) {
        // Locks the table until CheckNextStep, which is why both card lists can be emptied below
        // while the result is still being shown.
        isGaming = false;
        Game06Card* first = selectedCardList[0];
        Game06Card* second = selectedCardList[1];
        // Works for a word card with a picture card because the picture card carries its word as
        // invisible text.
        isCorrect = first->CardText() == second->CardText();
        judgedWord = first->CardText();
        if (isCorrect) {
            currentSelectedDataIndex = first->cardDataIndex;
            // Marks the pair as found, the same flag that locks the cards during the preview.
            first->isFindPair = second->isFindPair = true;
            ++countCorrect;
            progressStepComponent->SetProgress(countCorrect);
        } else {
            currentSelectedDataIndex = -1;
            first->DelayClose();
            second->DelayClose();
        }
        StartRoutine(CoShowDisplayCorrect());
        selectedCardList.clear();
        clickedCardHash.clear();
    }
    engine::Logger::Log(fmt::format("selectedCardList.Count : {}", selectedCardList.size()));
}

engine::Routine Game06Main::CoShowDisplayCorrect() {
    engine::Logger::Log(fmt::format("{}", engine::Time::Now()));
    co_await engine::Seconds(JUDGE_DELAY);
    engine::Logger::Log(fmt::format("{}", engine::Time::Now()));
    if (isCorrect) {
        displayCorrect->Show(true, [this] {
            // Ends a word routine still held from an earlier pair, so that two of them cannot both
            // reach CheckNextStep.
            StopRoutine(correctWordRoutine);
            correctWordRoutine = StartRoutine(CoPlayCorrectWord());
        });
    } else {
        displayCorrect->Show(false, [this] { CheckNextStep(); });
    }
}

// Without a sound manager or an entry the length stays 0, and the game still moves on to
// CheckNextStep.
engine::Routine Game06Main::CoPlayCorrectWord() {
    float length = 0;
    if (soundManager && currentSelectedDataIndex >= 0) {
        soundManager->PlayWord(gameData.data[static_cast<size_t>(currentSelectedDataIndex)].sound);
        length = soundManager->GetWordAudioClipTime();
    }
    co_await engine::Seconds(length);
    CheckNextStep();
}

void Game06Main::CheckNextStep() {
    displayCorrect->Hide();
    if (countCorrect == totalExample) {
        engine::Logger::Log("End Step");
        EndStep();
    } else {
        isGaming = true;
    }
}

void Game06Main::EndStep() {
    isGaming = false;
    startOverPopup->ShowGameOverPopup();
    StopMusic("bgm_game06");
}

void Game06Main::OnDisable() {
    StopMusic("bgm_game06");
    Frame().Close();
    isGaming = false;
    if (cardList) {
        // RemoveAll goes first because Dispose empties the list of cards to remove. The lists
        // cleared below hold bare pointers to those cards and the indexes of their deal.
        cardList->RemoveAll();
        cardList->Dispose();
    }
    exampleStrings.clear();
    selectedDataIndexList.clear();
    randomCardIndexList.clear();
    cardStrings.clear();
    selectedStepDataIndexes.clear();
    imageIndexList.clear();
    selectedCardList.clear();
    clickedCardHash.clear();
    StopRoutine(correctWordRoutine);
}
