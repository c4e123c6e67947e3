/*
 * Runs one round of the quiz as a chain of callbacks. Initialize copies the record, shuffles the
 * questions and leaves the buttons off; StartGame then sends the character in after a delay. On
 * arrival Game03Player calls ShowExam, which turns the buttons on, and a tap passes back to the
 * player, whose ride ends in chkDap. A right answer plays the word and goes on to NextStep, while
 * a wrong one only sends the character in again. currentStep counts from 1 and picks the entry in
 * the shuffled lists, so those must be filled before a question is used.
 */
#include "games/escalator/game03_main.h"

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/escalator/game03_player.h"
#include "games/escalator/game03_question_box.h"
#include "model/enums.h"
#include "model/sound_constants.h"
#include "shell/ebook_sprites.h"
#include "shell/tobalo_sound_manager.h"

using engine::Logger;

namespace {

// Callers use the result as an index without checking it, so count must be above 0.
int RandomIndex(size_t count) {
    return engine::Random::Shared().Range(0, static_cast<int>(count));
}

// Works on its own copy, so the stored sentence keeps its commas. Each comma becomes one space and
// the length stays the same: "red, big" turns into "red  big" with two spaces.
std::string WithoutCommas(std::string sentence) {
    for (char& c : sentence) {
        if (c == ',') c = ' ';
    }
    return sentence;
}

}  // namespace

void Game03Main::PlayLoopEffectSound(std::string_view sound) {
    if (soundManager) soundManager->PlayLoopEffect(sound);
}

void Game03Main::StopLoopEffectSound(std::string_view sound) {
    if (soundManager) soundManager->StopLoopEffect(sound);
}

void Game03Main::startBGM() {
    PlayMusic(SoundConstants::GAME_BGM_03, 0.5f);
}

void Game03Main::stopBGM() {
    StopMusic(SoundConstants::GAME_BGM_03);
}

void Game03Main::Initialize() {
    words.clear();
    sentences.clear();
    exampleSprites.clear();
    for (const WordGameData::WordGame03StepData& step : Data().data) {
        words.push_back(step.word);
        sentences.push_back(step.sentence);
        // A null goes in when there are no sprites to ask, so that one index still names the same
        // step in all three lists.
        exampleSprites.push_back(Sprites() ? Sprites()->GetSprite(step.image) : nullptr);
    }
    isHighLevel = Data().level == Name(GameTypeLevel::HIGH);
    currentStep = 1;
    currentScore = 0;
    maxScore = GAME_MAX_SCORE;
    maxStep = static_cast<int>(Data().data.size());
    // Old listeners go first; otherwise a second Initialize would make one tap call the handler
    // twice.
    leftEscalatorButton->RemoveAllListeners();
    rightEscalatorButton->RemoveAllListeners();
    leftEscalatorButton->AddListener([this] { OnClickLeftEscalator(); });
    rightEscalatorButton->AddListener([this] { OnClickRightEscalator(); });
    SetEscalatorsInteractable(false);
    frame.Open(
        GameType::GAME03, maxScore, WordGameSounds::Of(this), [this] { StartGame(); },
        [this] { RetryGame(); });
    isPlaying = false;
    player->Initialize();
    exampleTextL->text.clear();
    exampleTextR->text.clear();
    if (maxStep == 0) {
        // A record that arrived empty has no question to set: say so on the start panel.
        Logger::Error("Game03Main: the game's record has no words");
        frame.startOverPopup->SetStartMessage(NO_WORDS_MESSAGE);
        return;
    }
    // currentStep and maxStep must be set by now. This call builds the question of the current
    // step and leaves its two words in exampleStrings, which AssignExample then deals to the
    // signs.
    InitailizeExamples();
    AssignExample();
}

// Shuffles the steps by drawing without return, so each record is asked once. With three words the
// candidates are {0, 1, 2}; pick 1 takes record 1 and leaves {0, 2}, then pick 1 takes record 2,
// and the order becomes 1, 2, 0. correctStrings follows the same order.
void Game03Main::InitailizeExamples() {
    selectedExampleIndexList.clear();
    correctStrings.clear();
    std::vector<int> candidates;
    for (int i = 0; i < maxStep; ++i) candidates.push_back(i);
    for (int i = 0; i < maxStep; ++i) {
        const int pick = RandomIndex(candidates.size());
        const int record = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        selectedExampleIndexList.push_back(record);
        correctStrings.push_back(words[static_cast<size_t>(record)]);
    }
    SetQuestionAndExample();
}

// Turns the 1-based step into a record index through the shuffled order. There is no range check:
// currentStep must lie between 1 and maxStep.
int Game03Main::CurrentRecord() const {
    return selectedExampleIndexList[static_cast<size_t>(currentStep - 1)];
}

void Game03Main::SetQuestionAndExample() {
    if (currentStep < 1 || currentStep > maxStep) return;
    const int record = CurrentRecord();
    const WordGameData::WordGame03StepData& step = Data().data[static_cast<size_t>(record)];
    if (isHighLevel) {
        questionBox->SetHighLevelExampleText(WithoutCommas(sentences[static_cast<size_t>(record)]));
        questionBox->SetHighLevelExampleImage(exampleSprites[static_cast<size_t>(record)]);
        // A readable hint places the cover over the sentence before the word is hidden. Without
        // one the cover is left where it was and the sentence is shown in full.
        if (auto hint = RecordNumbers::ReadHint(step.hint)) {
            currentHintData = *hint;
            questionBox->SetUnderlineSize(static_cast<float>(hint->width));
            questionBox->SetUnderlinePosition(static_cast<float>(hint->x), static_cast<float>(hint->y));
            questionBox->HideHighLevelExampleText();
        } else {
            Logger::Error("Game03Main: the hint of \"" + step.word + "\" is not x,y,width: \"" + step.hint +
                          "\"");
            questionBox->ShowHighLevelExampleText();
        }
    } else {
        questionBox->SetLowLevelExampleImage(exampleSprites[static_cast<size_t>(record)]);
        Logger::Log("select sprite : " + step.image);
    }
    MakeExmapleStrings();
}

void Game03Main::MakeExmapleStrings() {
    Logger::Log("----- MakeExmapleStrings ------");
    exampleStrings[0] = correctStrings[static_cast<size_t>(currentStep - 1)];
    Logger::Log("exampleStrings[i] : " + exampleStrings[0]);
    exampleStrings[1].clear();
    std::vector<int> candidates;
    for (int i = 0; i < maxStep; ++i) candidates.push_back(i);
    // Each draw removes its candidate, so the loop ends even if no word differs. Words are
    // compared as text because records may repeat one: with "cat", "dog", "cat" and "cat" asked,
    // indices 0 and 2 are both passed over and "dog" is offered.
    while (!candidates.empty()) {
        const int pick = RandomIndex(candidates.size());
        const std::string& word = words[static_cast<size_t>(candidates[static_cast<size_t>(pick)])];
        // The reference word points into words, not into candidates, so it stays valid after this
        // erase.
        candidates.erase(candidates.begin() + pick);
        Logger::Log("exampleStrings[i] : " + word);
        if (word != exampleStrings[0]) {
            exampleStrings[1] = word;
            return;
        }
    }
    // Content must hold two different words; without them the second sign stays empty.
    Logger::Error("Game03Main: no other word than \"" + exampleStrings[0] + "\" to offer");
}

void Game03Main::InitializeAssignedIndexList() {
    assignedIndexList = {0, 1};
}

// Deals the right word and the other one to random sides. If pick is 1, the left sign gets
// exampleStrings[1], the list shrinks to {0} and the right sign gets the correct word.
void Game03Main::AssignExample() {
    InitializeAssignedIndexList();
    const int pick = RandomIndex(assignedIndexList.size());
    strL = exampleStrings[static_cast<size_t>(assignedIndexList[static_cast<size_t>(pick)])];
    assignedIndexList.erase(assignedIndexList.begin() + pick);
    Logger::Log("example : " + strL);
    strR = exampleStrings[static_cast<size_t>(assignedIndexList.front())];
    assignedIndexList.clear();
    Logger::Log("example : " + strR);
}

void Game03Main::SetEscalatorsInteractable(bool interactable) {
    leftEscalatorButton->interactable = interactable;
    rightEscalatorButton->interactable = interactable;
}

void Game03Main::PlayCurrentWord() {
    if (soundManager) soundManager->PlayWord(Data().data[static_cast<size_t>(CurrentRecord())].sound);
}

// Runs at the end of every drive-in, also after a wrong answer. strL and strR are not dealt again
// then, so the words keep their sides.
void Game03Main::ShowExam() {
    exampleTextL->text = strL;
    exampleTextR->text = strR;
    questionBox->SetActive(true);
    SetEscalatorsInteractable(true);
    PlayCurrentWord();
}

void Game03Main::OnClickLeftEscalator() {
    Logger::Log("OnClickLeftEscalator");
    // Both buttons stay off until the next ShowExam, which allows one ride for each drive-in.
    SetEscalatorsInteractable(false);
    player->OnClickLeftButton();
}

void Game03Main::OnClickRightEscalator() {
    Logger::Log("OnClickRightEscalator");
    SetEscalatorsInteractable(false);
    player->OnClickRightButton();
}

void Game03Main::chkDap(const std::string& str) {
    const std::string& chosen = str == "L" ? strL : strR;
    isCorrect = chosen == correctStrings[static_cast<size_t>(currentStep - 1)];
    // The progress shows one point ahead because currentScore itself rises later, in
    // CheckNextStep.
    if (isCorrect) frame.SetProgress(currentScore + 1);
    frame.displayCorrect->Show(isCorrect, [this] { CheckNextStep(); });
}

// Gives an empty string while no question is set, such as after OnDisable has cleared the lists.
// At currentStep 0 the subtraction wraps to a huge size_t, and the range test keeps it from being
// used as an index.
std::string Game03Main::AskedWord() const {
    const auto step = static_cast<size_t>(currentStep - 1);
    return currentStep >= 1 && step < correctStrings.size() ? correctStrings[step] : std::string();
}

// Called back by the result display. A wrong answer changes neither step nor score, so the same
// question returns with the next drive-in.
void Game03Main::CheckNextStep() {
    if (!isCorrect) {
        frame.displayCorrect->Hide();
        player->Rest();
        return;
    }
    frame.displayCorrect->SetEnableDisplayImage(false);
    if (isHighLevel) {
        // The sentence comes back with its word uncovered while the word is heard.
        questionBox->SetActive(true);
        questionBox->ShowHighLevelExampleText();
    }
    PlayCorrectWordSound();
    ++currentScore;
}

void Game03Main::PlayCorrectWordSound() {
    StopRoutine(soundRoutine);
    soundRoutine = StartRoutine(CoPlayCorrectWordSound());
}

engine::Routine Game03Main::CoPlayCorrectWordSound() {
    PlayCurrentWord();
    // Holds the result display and the next question back for the length of the word's clip;
    // without a sound manager the wait is 0.
    co_await engine::Seconds(soundManager ? soundManager->GetWordAudioClipTime() : 0);
    frame.displayCorrect->Hide();
    NextStep();
}

void Game03Main::NextStep() {
    // Only right answers lead here. With eight words and a maxScore of 5, the fifth right answer
    // ends the round at step 5; otherwise it ends when the words run out.
    if (currentScore == maxScore || currentStep == maxStep) {
        EndStep();
        return;
    }
    ++currentStep;
    questionBox->SetActive(false);
    // Must come before AssignExample, which reads the exampleStrings filled here.
    SetQuestionAndExample();
    AssignExample();
    DriveInLater();
}

void Game03Main::DriveInLater() {
    // Stops a drive-in that is still waiting, so that two of them cannot both start the character.
    StopRoutine(driveRoutine);
    driveRoutine = StartRoutine(CoDriveIn());
}

engine::Routine Game03Main::CoDriveIn() {
    co_await engine::Seconds(DRIVE_IN_DELAY);
    player->GoToStartPosition();
}

void Game03Main::EndStep() {
    stopBGM();
    questionBox->SetActive(false);
    frame.ShowEnd(currentScore == maxScore);
}

void Game03Main::StartGame() {
    frame.startOverPopup->HideStartPopup();
    isPlaying = true;
    DriveInLater();
    startBGM();
}

void Game03Main::RetryGame() {
    InitailizeExamples();
    InitializeAssignedIndexList();
    frame.startOverPopup->HideGameOverPopup();
    // Step 0 lets NextStep raise it to 1 and build the first question. Both counters must be reset
    // before that call, or the values of the finished round would end the new one at once.
    currentStep = 0;
    currentScore = 0;
    frame.SetProgress(0);
    NextStep();
    isPlaying = true;
    startBGM();
}

void Game03Main::OnDisable() {
    if (!player) return;  // not laid out yet
    stopBGM();
    leftEscalatorButton->RemoveAllListeners();
    rightEscalatorButton->RemoveAllListeners();
    frame.Close();
    words.clear();
    sentences.clear();
    exampleSprites.clear();
    selectedExampleIndexList.clear();
    correctStrings.clear();
    assignedIndexList.clear();
    soundRoutine = {};
    driveRoutine = {};
    isPlaying = false;
}
