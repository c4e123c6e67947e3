/*
 * Runs the rounds of the mole game: each step deals the candidate words to the moles, raises them
 * in random order and judges the tapped sign against the current answer. A wrong tap sends the
 * other moles up again in the same step, while a right one leads through NextStep to the next word
 * or the end panel. isJudging spans the time from a tap to the continuation and turns away further
 * taps and the pass button meanwhile. Mole 0 is the layout's template and outlives closing; the
 * others are built for each opening.
 */
#include "games/mole/game02_main.h"

#include <cmath>

#include "engine/core/random.h"
#include "games/mole/game02_main_layout.h"
#include "games/mole/game02_mole.h"
#include "shell/tobalo_sound_manager.h"

namespace {

// Draws items at random without putting them back. It works on its own copy, so the caller's
// order, and with it mole 0 in front, stays as it was.
template <class T>
std::vector<T> ShuffledCopy(std::vector<T> items) {
    std::vector<T> order;
    order.reserve(items.size());
    while (!items.empty()) {
        const auto k = static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(items.size())));
        order.push_back(items[k]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return order;
}

// 2 or 3 seconds between two moles.
float NextMoleGap() {
    return static_cast<float>(engine::Random::Shared().Range(2, 4));
}

}  // namespace

void Game02Main::Initialize() {
    OpenSteps();
    isJudging = false;
    correctMole = nullptr;
    wrongMole = nullptr;

    questions.InitailizeExamples(engine::Random::Shared());
    hasQuestion = PrepareQuestion();
    RefillAssignedIndexList();
    OpenFrame();
    CreateMoles();
}

// Can run on a list left from before: moles from index 1 on are removed and rebuilt, index 0 is
// reused.
void Game02Main::CreateMoles() {
    for (size_t i = 1; i < moles.size(); ++i) moles[i]->Remove();
    moles.clear();
    for (int i = 0; i < maxMole; ++i) {
        Game02Mole* mole = i == 0 ? templateMole : Game02MainLayout::BuildMole(moleGroup, i);
        mole->Initialize(i);
        mole->localScale = {1, 1};
        mole->SetAnchoredPosition(molePositions[static_cast<size_t>(i)]);
        mole->SetActive(true);
        mole->ON_TOUCH_MOLE = [this](Game02Mole* m) { OnTouchMole(m); };
        mole->START_SHOW_MOLE = [this](Game02Mole* m) { OnChangeExample(m); };
        mole->END_HIDE_MOLE = [this](Game02Mole* m) { OnReturnExample(m); };
        moles.push_back(mole);
    }
}

bool Game02Main::PrepareQuestion() {
    if (AskFirstAskableStep(exampleStrings)) return true;
    exampleStrings.clear();
    return false;
}

void Game02Main::RefillAssignedIndexList() {
    assignedIndexList.clear();
    for (int i = 0; i < static_cast<int>(exampleStrings.size()); ++i) assignedIndexList.push_back(i);
}

void Game02Main::StartGame() {
    frame.startOverPopup->HideStartPopup();
    StartBgm();
    if (!hasQuestion) {
        EndStep();  // nothing the record can ask: the end panel rather than empty holes
        return;
    }
    ShowMoles();
}

void Game02Main::RetryGame() {
    RestartSteps();
    isJudging = false;
    questions.InitailizeExamples(engine::Random::Shared());
    hasQuestion = PrepareQuestion();
    RefillAssignedIndexList();
    getExampleIndex = 0;
    StartBgm();
    if (!hasQuestion) {
        EndStep();
        return;
    }
    ShowMoles();
}

void Game02Main::ShowMoles() {
    float clipSeconds = 0;
    if (soundManager) {
        soundManager->PlayWord(questions.Sound(currentStep));
        clipSeconds = soundManager->GetWordAudioClipTime();
    }
    // Rounded down to whole seconds: a 2.7 second clip and gaps of 2, 3, 2 and 3 give the moles
    // delays of 2, 4, 7, 9 and 12.
    float delay = std::floor(clipSeconds);
    bool first = true;
    for (Game02Mole* mole : ShuffledCopy(moles)) {
        if (!first) delay += NextMoleGap();
        first = false;
        if (!assignedIndexList.empty()) {
            const auto k = static_cast<size_t>(
                engine::Random::Shared().Range(0, static_cast<int>(assignedIndexList.size())));
            const std::string& word = exampleStrings[static_cast<size_t>(assignedIndexList[k])];
            // A dealt index leaves the list, so no candidate is dealt to two signs.
            assignedIndexList.erase(assignedIndexList.begin() + static_cast<std::ptrdiff_t>(k));
            assignedExampleList.push_back(word);
            mole->SetExampleText(word);
        }
        mole->Show(delay);
    }
}

void Game02Main::RaiseMolesInTurn(float firstDelay, const Game02Mole* skipped) {
    float delay = firstDelay;
    bool first = true;
    for (Game02Mole* mole : ShuffledCopy(moles)) {
        if (mole == skipped) continue;
        if (!first) delay += NextMoleGap();
        first = false;
        mole->Show(delay);
    }
}

// Hands out the dealt words in a circle; with five words index 4 is followed by 0. The first
// modulo brings an index kept from a longer list back into range.
void Game02Main::OnChangeExample(Game02Mole* mole) {
    if (assignedExampleList.empty()) return;
    getExampleIndex %= static_cast<int>(assignedExampleList.size());
    mole->SetExampleText(assignedExampleList[static_cast<size_t>(getExampleIndex)]);
    getExampleIndex = (getExampleIndex + 1) % static_cast<int>(assignedExampleList.size());
}

void Game02Main::StopMoles() {
    for (Game02Mole* mole : moles) mole->Stop();
}

void Game02Main::OnTouchMole(Game02Mole* mole) {
    // One judgement at a time: the mole that stays up with the answer, or a second tap while the
    // mark stands, would count again.
    if (isJudging || !hasQuestion) return;
    isJudging = true;
    isCorrect = mole->GetExample() == CurrentAnswer();
    if (isCorrect) {
        // This also stops the tapped mole, so ShowExample has to follow it.
        StopMoles();
        correctMole = mole;
        mole->ShowExample();
    } else {
        wrongMole = mole;
        mole->Shake();
        for (Game02Mole* other : moles) {
            if (other != mole) other->Stop();
        }
        for (Game02Mole* each : moles) each->isReturnedExample = true;
    }
    ShowJudgement();
}

void Game02Main::ContinueAfterWrongAnswer() {
    // wrongMole is read here before it is cleared. The first of the others gets a delay of 1
    // second, each later one 2 or 3 more.
    RaiseMolesInTurn(1, wrongMole);
    wrongMole = nullptr;
    isJudging = false;
}

void Game02Main::NextStep() {
    if (correctMole) {
        correctMole->Hide(0);
        correctMole = nullptr;
    }
    StopMoles();
    isJudging = false;
    // Tested before the step is raised, so the last step is not counted past.
    if (currentScore == maxScore || currentStep == maxStep) {
        EndStep();
        return;
    }
    ++currentStep;
    assignedExampleList.clear();
    if (!PrepareQuestion()) {
        EndStep();
        return;
    }
    RefillAssignedIndexList();
    getExampleIndex = 0;
    ShowMoles();
}

void Game02Main::OnClickPassButton() {
    if (isJudging) return;
    if (currentStep < maxStep) NextStep();
}

void Game02Main::EndStep() {
    StopMoles();
    isJudging = true;  // no tap counts behind the end panel
    ShowEnd();
}

void Game02Main::CloseGame() {
    // At rest at once: a mole's way down would run on under the closed screen.
    for (Game02Mole* mole : moles) mole->Initialize(mole->MoleIndex());
    // Only the template stays in the list; CreateMoles would otherwise remove the same moles a
    // second time on the next opening.
    for (size_t i = 1; i < moles.size(); ++i) moles[i]->Remove();
    if (!moles.empty()) moles.resize(1);
    exampleStrings.clear();
    assignedIndexList.clear();
    assignedExampleList.clear();
    // Either pointer may refer to a mole just removed.
    correctMole = nullptr;
    wrongMole = nullptr;
}
