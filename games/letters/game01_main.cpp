/*
 * Runs the falling letters game: a word is shown with blanks, and the player is moved sideways to
 * catch the letters that fill them. Initialize draws the order of words, their blanks and their
 * five falling letters, and StartGame sets the letters falling. Update compares the player with
 * activatedExampleList, which the letters' start and end callbacks maintain. A hit stops the fall
 * and shows a result, whose callback either resumes the same word or goes on to NextStep.
 * currentStep counts from 1, so lookups by step subtract one.
 */
#include "games/letters/game01_main.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/render/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/letters/game01_correct_word_box.h"
#include "games/letters/game01_example.h"
#include "games/letters/game01_example_layout.h"
#include "games/letters/game01_player.h"
#include "games/letters/game01_touch_area.h"
#include "model/ebook_utils.h"
#include "model/sound_constants.h"
#include "model/word_letters.h"
#include "shell/ebook_sprites.h"
#include "shell/tobalo_application.h"
#include "shell/tobalo_sound_manager.h"

using engine::Logger;

namespace {

constexpr float kWrongRestSeconds = 2;  // display down and letters back, then again to catching
constexpr float kCorrectWordMinSeconds = 2;
constexpr float kLetterClearance = 200;  // from the canvas's edge to a waiting letter's centre

int RandomIndex(size_t count) {
    return engine::Random::Shared().Range(0, static_cast<int>(count));
}

std::vector<std::string> AlphavetStrings() {
    std::vector<std::string> pool;
    for (char c = 'a'; c <= 'z'; ++c) pool.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) pool.emplace_back(1, c);
    return pool;
}

}  // namespace

void Game01Main::SetBookType(BookType book) {
    bookType = book;
    // The speed is a duration: a fall takes 5 seconds, and the letters start 3 seconds apart,
    // whichever book is given.
    exmapleObjSpeed = 5;
    exmapleObjDelay = 3;
}

void Game01Main::OnSelectWord(int selectIndex) {
    Logger::Log("### OnSelectWord : " + std::to_string(selectIndex));
}

void Game01Main::OnClickListenButton() {
    Logger::Log("### OnClickListenButton");
}

void Game01Main::OnClickCloseButton() {
    Logger::Log("### OnClickCloseButton");
}

void Game01Main::startBGM() {
    PlayMusic(SoundConstants::GAME_BGM_01, 0.3f);
}

void Game01Main::stopBGM() {
    StopMusic(SoundConstants::GAME_BGM_01);
}

void Game01Main::Initialize() {
    words.clear();
    keywords.clear();
    exampleSprites.clear();
    for (const WordGameData::WordGame01StepData& step : Data().data) {
        words.push_back(step.word);
        // A step without a keyword may have its blanks anywhere among the word's own letters.
        keywords.push_back(step.keyword.empty() ? step.word : step.keyword);
        exampleSprites.push_back(Sprites() ? Sprites()->GetSprite(step.image) : nullptr);
    }
    currentStep = 1;
    currentScore = 0;
    maxScore = GAME_MAX_SCORE;
    maxStep = static_cast<int>(Data().data.size());
    // The rule counts screen pixels; on a canvas taller than the screen has pixels (4:3) that
    // still shows the waiting letters at the top edge: they wait beyond the canvas's edge too.
    exampleInitHeight =
        std::max(EbookUtils::GetOutScreenHeightPosition(TobaloApplication::matchWidthOrHeight, 100),
                 Size().y / 2 + kLetterClearance);
    player->Initialize();
    touchArea->ON_TOUCH_DOWN = [this](engine::Vec2 point) { OnTouchArea(point); };
    touchArea->ON_TOUCH_UP = [this](engine::Vec2 point) { OnReleaseTouchArea(point); };
    frame.Open(
        GameType::GAME01, maxScore, WordGameSounds::Of(this), [this] { StartGame(); },
        [this] { RetryGame(); });
    isTouch = false;
    // Update looks for hits once StartGame sets this, so nothing can be caught behind the start
    // panel.
    isPlaying = false;
    ReadIndicatorScales();
    passButton->RemoveAllListeners();
    passButton->AddListener([this] { OnClickPassButton(); });
    MakeExampleObjects();
    if (maxStep == 0) {
        // A record that arrived empty has no word to play: say so on the start panel.
        Logger::Error("Game01Main: the game's record has no words");
        frame.startOverPopup->SetStartMessage(NO_WORDS_MESSAGE);
        passButton->SetActive(false);
        return;
    }
    ShowPassButton();
    SelectExampleData();
    PrepareWord();
    for (Game01Example* letter : exampleObjs) letter->SetScale({1, 1});
    player->isNormal = true;
}

// Draws all records in random order and, for each, the letters to blank and the five that will
// fall. The three lists it fills are parallel: entry 0 of each belongs to step 1.
void Game01Main::SelectExampleData() {
    selectedExampleIndexList.clear();
    correctStrings.clear();
    exampleStrings.clear();
    std::vector<int> candidates(static_cast<size_t>(maxStep));
    for (int i = 0; i < maxStep; ++i) candidates[static_cast<size_t>(i)] = i;
    for (int i = 0; i < maxStep; ++i) {
        const int pick = RandomIndex(candidates.size());
        selectedExampleIndexList.push_back(candidates[static_cast<size_t>(pick)]);
        candidates.erase(candidates.begin() + pick);
    }
    for (int recordIndex : selectedExampleIndexList) {
        // The letters that may be blanked: the keyword's characters, none of them passed over.
        const std::vector<std::string> letters =
            engine::SplitCharacters(WordLetters::Keyword(keywords[static_cast<size_t>(recordIndex)]));
        const int letterCount = static_cast<int>(letters.size());
        Logger::Log(">>> selectedIndex : " + std::to_string(recordIndex));
        // A blank count outside 1..5 and the keyword's length would make a word that cannot be
        // finished (or has nothing to find): it is brought inside.
        const int authored = Data().data[static_cast<size_t>(recordIndex)].blank;
        // A blank count of 7 for a keyword of three letters becomes 3, and 0 becomes 1. The inner
        // max keeps the upper bound at 1 for a keyword without letters, since std::clamp needs its
        // bounds in order.
        const int blank =
            std::clamp(authored, 1, std::max(1, std::min<int>(EXAMPLE_ALPHAVET_LENGTH, letterCount)));
        if (blank != authored) {
            Logger::Error(fmt::format("Game01Main: blank {} of \"{}\" is outside 1..{}; {} used", authored,
                                      words[static_cast<size_t>(recordIndex)], letterCount, blank));
        }
        Game01CorrectString correct{.index = recordIndex};
        std::vector<int> positions(letters.size());
        for (size_t i = 0; i < letters.size(); ++i) positions[i] = static_cast<int>(i);
        std::vector<std::string> pool = AlphavetStrings();
        for (int b = 0; b < blank && !positions.empty(); ++b) {
            const int pick = RandomIndex(positions.size());
            const int position = positions[static_cast<size_t>(pick)];
            std::string letter = letters[static_cast<size_t>(position)];
            Logger::Log(fmt::format("corrects[b] : {0},  correctIndexes[b] : {1}", letter, position));
            // A letter that is needed leaves the pool, so a filler can't be the same letter in the
            // same case. When a letter is blanked twice, the second search finds nothing and the
            // pool stays as it is.
            if (auto same = std::find(pool.begin(), pool.end(), letter); same != pool.end()) pool.erase(same);
            correct.corrects.push_back(std::move(letter));
            correct.correctIndexes.push_back(position);
            positions.erase(positions.begin() + pick);
        }
        // Kept as five letters, not joined with ",": a word may hold a comma.
        std::array<std::string, EXAMPLE_ALPHAVET_LENGTH> falling;
        // The needed letters come first and fillers take the remaining slots. If both o's of
        // "book" are blanked, the five are o, o and three different letters from the pool.
        for (size_t slot = 0; slot < falling.size(); ++slot) {
            if (slot < correct.corrects.size()) {
                falling[slot] = correct.corrects[slot];
            } else {
                const int pick = RandomIndex(pool.size());
                falling[slot] = pool[static_cast<size_t>(pick)];
                pool.erase(pool.begin() + pick);
            }
        }
        correctStrings.push_back(std::move(correct));
        exampleStrings.push_back(std::move(falling));
    }
}

void Game01Main::MakeExampleObjects() {
    // The first letter belongs to the layout; the other four are built here and reused if they
    // still exist. OnDisable destroys those four and keeps the first.
    exampleObjs[0] = exampleObj;
    for (int i = 1; i < EXAMPLE_ALPHAVET_LENGTH; ++i) {
        if (!exampleObjs[static_cast<size_t>(i)]) {
            exampleObjs[static_cast<size_t>(i)] =
                Game01ExampleLayout::Build(exampleGroup, "Game01Example" + std::to_string(i));
        }
    }
    for (Game01Example* letter : exampleObjs) letter->SetPosition({0, exampleInitHeight});
    activatedExampleList.reserve(EXAMPLE_ALPHAVET_LENGTH);
    exampleQueue.reserve(EXAMPLE_ALPHAVET_LENGTH);
}

float Game01Main::RandomExampleX() const {
    return EXAMPLE_STEP_X *
           static_cast<float>(engine::Random::Shared().Range(-EXAMPLE_INIT_RANGE_X, EXAMPLE_INIT_RANGE_X));
}

// Readies the letters and the blanks of the current step without starting the fall;
// MoveExampleObjects does that. The letter callbacks are set here each time, because EndStep
// removes them.
void Game01Main::PrepareWord() {
    const size_t step = static_cast<size_t>(currentStep - 1);
    const int record = correctStrings[step].index;
    const auto& letters = exampleStrings[step];
    // Shuffles the five letters, as the needed ones stand first in exampleStrings and would
    // otherwise be the first to fall.
    std::vector<int> slots = {0, 1, 2, 3, 4};
    std::vector<std::string> shuffled;
    for (int i = 0; i < EXAMPLE_ALPHAVET_LENGTH; ++i) {
        const int pick = RandomIndex(slots.size());
        shuffled.push_back(letters[static_cast<size_t>(slots[static_cast<size_t>(pick)])]);
        slots.erase(slots.begin() + pick);
    }
    exampleImage->sprite = exampleSprites[static_cast<size_t>(record)];
    exampleQueue.clear();
    for (size_t i = 0; i < exampleObjs.size(); ++i) {
        Game01Example* letter = exampleObjs[i];
        letter->Initialize(shuffled[i]);
        const float x = RandomExampleX();
        letter->SetExamImage(materialSprites[static_cast<size_t>(RandomIndex(MATERIAL_SPRITE_COUNT))]);
        letter->SetPosition({x, exampleInitHeight});
        letter->SetActive(true);
        letter->ON_START_MOVE = [this](Game01Example* l) { StartMoveExampleObject(l); };
        letter->ON_COMPELTE_MOVE = [this](Game01Example* l) { EndMoveExampleObject(l); };
        exampleQueue.push_back(letter);
    }
    MakeCorrectWords();
}

// Turns keyword positions into places in the whole word. counted advances on characters that are
// not passed over, while at advances on each one: if the character at 3 is passed over, the one at
// 4 is counted as 3.
void Game01Main::MakeCorrectWords() {
    const Game01CorrectString& correct = correctStrings[static_cast<size_t>(currentStep - 1)];
    correctWordBox->Initialize(words[static_cast<size_t>(correct.index)]);
    correctWordDict.clear();
    const std::vector<std::string>& characters = correctWordBox->WordList();
    int counted = 0;
    for (size_t at = 0; at < characters.size(); ++at) {
        if (WordLetters::IsPassedOver(characters[at])) continue;
        if (std::find(correct.correctIndexes.begin(), correct.correctIndexes.end(), counted) !=
            correct.correctIndexes.end()) {
            // Must come before ChangeWordToBlank: characters refers to the box's own list, and the
            // letter at this place is overwritten there. For "book" with both o's blanked the
            // entry becomes o: 1, 2.
            correctWordDict[characters[at]].push_back(at);
            correctWordBox->ChangeWordToBlank(at);
        }
        ++counted;
    }
    correctWordBox->WordListToString();
}

void Game01Main::StartMoveExampleObject(Game01Example* letter) {
    activatedExampleList.push_back(letter);
    // The letter that starts goes from the head of the queue to its tail: 0, 1, 2, 3, 4 becomes 1,
    // 2, 3, 4, 0. The head is thus the next to fall, and ResumeExampleObjects relies on that
    // order.
    std::rotate(exampleQueue.begin(), exampleQueue.begin() + 1, exampleQueue.end());
}

void Game01Main::EndMoveExampleObject(Game01Example* letter) {
    std::erase(activatedExampleList, letter);
    const float x = RandomExampleX();
    letter->SetPosition({x, exampleInitHeight});
    // Gives 3 * 4 - 2 = 10 seconds. With the 5 seconds of the fall, a letter returns every 15
    // seconds, which is five starts 3 seconds apart, so the letters keep their spacing from round
    // to round.
    const float nextMoveDelay = exmapleObjDelay * (EXAMPLE_ALPHAVET_LENGTH - 1) - 2;
    letter->Move({x, -exampleInitHeight}, exmapleObjSpeed, nextMoveDelay);
}

void Game01Main::MoveExampleObjects() {
    for (size_t i = 0; i < exampleObjs.size(); ++i) {
        Game01Example* letter = exampleObjs[i];
        // The first letter starts at once, the others after 3, 6, 9 and 12 seconds.
        letter->Move({letter->GetPosition().x, -exampleInitHeight}, exmapleObjSpeed,
                     exmapleObjDelay * static_cast<float>(i));
    }
}

void Game01Main::PauseExampleObjects() {
    activatedExampleList.clear();  // none of them is falling any more
    for (Game01Example* letter : exampleObjs) {
        letter->Stop();
        letter->SetActive(false);
    }
}

void Game01Main::ResumeExampleObjects() {
    // The queue keeps its order: each letter goes to the tail in turn.
    for (size_t i = 0; i < exampleQueue.size(); ++i) {
        Game01Example* letter = exampleQueue[i];
        const float x = RandomExampleX();
        letter->SetPosition({x, exampleInitHeight});
        letter->Move({x, -exampleInitHeight}, exmapleObjSpeed, exmapleObjDelay * static_cast<float>(i));
    }
    for (Game01Example* letter : exampleObjs) letter->SetActive(true);
}

// The pressed scale is computed from these stored values and not from the current scale, so
// repeated presses don't add up.
void Game01Main::ReadIndicatorScales() {
    leftButtonInitScale = leftButtonImage->localScale;
    rightButtonInitScale = rightButtonImage->localScale;
}

void Game01Main::RestoreIndicatorScales() {
    leftButtonImage->localScale = leftButtonInitScale;
    rightButtonImage->localScale = rightButtonInitScale;
}

void Game01Main::OnTouchArea(engine::Vec2 screenPoint) {
    isTouch = true;
    if (!mainCamera) {
        Logger::Log("mainCamera is NULL");
        return;
    }
    const engine::Vec2 local = playerGroup->ScreenToLocal(screenPoint);
    MoveDirection direction = MoveDirection::LEFT;
    if (local.x > 0) {
        direction = MoveDirection::RIGHT;
        rightButtonImage->localScale = rightButtonInitScale * INDICATOR_PRESSED_SCALE;
    } else {
        leftButtonImage->localScale = leftButtonInitScale * INDICATOR_PRESSED_SCALE;
    }
    // Ends the move of an earlier press, so two routines never pull the player in different
    // directions.
    StopRoutine(moveRoutine);
    moveRoutine = StartRoutine(CoContinuousMove(direction));
}

// Each step goes on from where the last one aims: the routine resumes before the frame's tween
// step, so the character itself is still a frame short of it.
engine::Routine Game01Main::CoContinuousMove(MoveDirection direction) {
    const float step = direction == MoveDirection::RIGHT ? PLAYER_MOVE_DISTANCE : -PLAYER_MOVE_DISTANCE;
    engine::Vec2 target = player->GetPosition();
    while (isTouch) {
        // The target is held within the limit on both sides; at the edge, further steps leave it
        // where it is.
        target.x = std::clamp(target.x + step, -PLAYER_MOVE_LIMIT, PLAYER_MOVE_LIMIT);
        player->GoToTargetPoint(target, direction);
        co_await engine::Seconds(PLAYER_MOVE_INTERVAL);
    }
}

void Game01Main::OnReleaseTouchArea(engine::Vec2) {
    isTouch = false;
    RestoreIndicatorScales();
    StopRoutine(moveRoutine);
    moveRoutine = {};
}

void Game01Main::Update() {
    if (isPlaying) CheckExampleObject();
}

void Game01Main::CheckExampleObject() {
    const engine::Vec2 at = player->GetPosition();
    for (Game01Example* letter : activatedExampleList) {
        if (engine::Vec2::Distance(at, letter->GetPosition()) < GAME01_HIT_DISTANCE) {
            HitExampleObject(letter);
            // HitExampleObject may empty activatedExampleList through PauseExampleObjects, so the
            // loop must not go on after a hit.
            return;
        }
    }
}

// Handles one catch. isNormal stays false until the result has been dealt with, and hits in
// between are ignored.
void Game01Main::HitExampleObject(Game01Example* letter) {
    if (!player->isNormal) return;
    player->isNormal = false;
    PlayEffectSound(SoundConstants::HIT_ITEM);
    const bool correct = CheckCorrect(*letter);
    if (correct) {
        if (auto blanks = correctWordDict.find(letter->ExampleString()); blanks != correctWordDict.end()) {
            // Fills the leftmost blank that waits for this letter. With o: 1, 2 the first catch
            // fills place 1 and the second place 2; then the entry goes, and an empty dictionary
            // means the word is complete.
            correctWordBox->ChangeBlankToWord(blanks->second.front(), letter->ExampleString());
            correctWordBox->WordListToString();
            blanks->second.erase(blanks->second.begin());
            if (blanks->second.empty()) correctWordDict.erase(blanks);
        }
        player->Correct();
        // currentScore is raised later, in CheckNextStep, hence the one added here.
        if (correctWordDict.empty()) frame.SetProgress(currentScore + 1);
    } else {
        player->Wrong();
    }
    letter->SetActive(false);
    PauseExampleObjects();
    frame.displayCorrect->Show(correct, [this] { CheckNextStep(); });
}

std::string Game01Main::AskedWord() const {
    const auto step = static_cast<size_t>(currentStep - 1);
    if (currentStep < 1 || step >= correctStrings.size()) return {};
    return words[static_cast<size_t>(correctStrings[step].index)];
}

// Uses up one entry for each catch: o, o becomes an empty entry and o. A letter whose entries are
// all used still falls again, and catching it then counts as wrong.
bool Game01Main::CheckCorrect(const Game01Example& letter) {
    std::vector<std::string>& corrects = correctStrings[static_cast<size_t>(currentStep - 1)].corrects;
    auto found = std::find(corrects.begin(), corrects.end(), letter.ExampleString());
    if (found == corrects.end()) return false;
    found->clear();  // each blanked letter is accepted once
    return true;
}

void Game01Main::CheckNextStep() {
    // Blanks remain after a wrong letter, but also after a correct one that did not finish the
    // word. Both go through DisplayWrong, which resumes the same word.
    if (!correctWordDict.empty()) {
        DisplayWrong();
        return;
    }
    PlayCorrectWordSound();
    ++currentScore;
}

void Game01Main::DisplayWrong() {
    // Both result routines share soundRoutine, so starting one stops the other.
    StopRoutine(soundRoutine);
    soundRoutine = StartRoutine(CoDisplayWrong());
}

// The letters fall again after 2 seconds, but catching is enabled after 4, so the player has a
// moment to move away.
engine::Routine Game01Main::CoDisplayWrong() {
    co_await engine::Seconds(kWrongRestSeconds);
    frame.displayCorrect->Hide();
    ResumeExampleObjects();
    player->Normal();
    co_await engine::Seconds(kWrongRestSeconds);
    player->isNormal = true;
}

void Game01Main::PlayCorrectWordSound() {
    StopRoutine(soundRoutine);
    soundRoutine = StartRoutine(CoPlayCorrectWordSound());
}

engine::Routine Game01Main::CoPlayCorrectWordSound() {
    PlayCurrentWord();
    const float clipTime = soundManager ? soundManager->GetWordAudioClipTime() : 0;
    // A clip of 1.2 seconds still gets the full 2 seconds, and one of 3.5 is heard to its end.
    co_await engine::Seconds(std::max(kCorrectWordMinSeconds, clipTime));
    frame.displayCorrect->Hide();
    NextStep();
}

void Game01Main::PlayCurrentWord() {
    if (!soundManager || correctStrings.empty()) return;
    const int record = correctStrings[static_cast<size_t>(currentStep - 1)].index;
    soundManager->PlayWord(Data().data[static_cast<size_t>(record)].sound);
}

// Moves on after a finished or a passed word. A pass leaves currentScore alone, so the game can
// also end by running out of words.
void Game01Main::NextStep() {
    player->Normal();
    player->isNormal = true;
    activatedExampleList.clear();
    correctWordDict.clear();
    Logger::Log(fmt::format("currentStep : {0},  currentScore : {1}", currentStep, currentScore));
    if (currentScore == maxScore || currentStep == maxStep) {
        EndStep();
        return;
    }
    ++currentStep;
    ShowPassButton();
    PrepareWord();
    MoveExampleObjects();
    PlayCurrentWord();
}

void Game01Main::ShowPassButton() {
    // On the last word the button is hidden, as there is no further word to pass to.
    passButton->SetActive(currentStep < maxStep);
}

void Game01Main::EndStep() {
    for (Game01Example* letter : exampleObjs) {
        // Stopped before it is placed, so that a running fall doesn't move the letter away from
        // its waiting height.
        letter->Stop();
        letter->SetPosition({0, exampleInitHeight});
        letter->SetActive(false);
        letter->ON_START_MOVE = nullptr;
        letter->ON_COMPELTE_MOVE = nullptr;
    }
    stopBGM();
    frame.ShowEnd(currentScore == maxScore);
    isPlaying = false;
}

void Game01Main::OnClickPassButton() {
    // While a result is shown its routine moves the game on; a pass then would skip a word more.
    if (frame.displayCorrect->ActiveSelf()) return;
    if (currentStep < maxStep) NextStep();
}

void Game01Main::StartGame() {
    frame.startOverPopup->HideStartPopup();
    MoveExampleObjects();
    PlayCurrentWord();
    isPlaying = true;
    startBGM();
}

void Game01Main::RetryGame() {
    frame.startOverPopup->HideGameOverPopup();
    // Zero, not one, because NextStep raises it to 1. NextStep also starts the letters and plays
    // the word, which leaves the flag and the music to this method.
    currentStep = 0;
    currentScore = 0;
    frame.SetProgress(0);
    ReadIndicatorScales();
    SelectExampleData();
    NextStep();
    isPlaying = true;
    startBGM();
}

void Game01Main::OnDisable() {
    if (!player) return;  // not laid out yet
    stopBGM();
    passButton->RemoveAllListeners();
    correctWordBox->Remove();
    // A press may still be held at this moment. Without this, the next ReadIndicatorScales would
    // take the pressed scale for the resting one.
    RestoreIndicatorScales();
    player->Stop();
    touchArea->ON_TOUCH_DOWN = nullptr;
    touchArea->ON_TOUCH_UP = nullptr;
    frame.Close();
    for (size_t i = 0; i < exampleObjs.size(); ++i) {
        if (!exampleObjs[i]) continue;
        exampleObjs[i]->Stop();
        if (i > 0) exampleObjs[i]->Destroy();
        exampleObjs[i] = nullptr;
    }
    moveRoutine = {};
    soundRoutine = {};
    isTouch = false;
    isPlaying = false;
    words.clear();
    keywords.clear();
    exampleSprites.clear();
    selectedExampleIndexList.clear();
    correctStrings.clear();
    exampleStrings.clear();
    correctWordDict.clear();
    exampleQueue.clear();
    activatedExampleList.clear();
}
