/*
 * Runs the word tracing game: draws a random order of records, shows each one's sentence, picture
 * and letter board, and judges the traced letters on release. Open and SetData fill the arrays,
 * then Initialize chooses the steps and connects the board's pointer callbacks. While the pointer
 * is held, Update gathers trail for the line and hitSet for the letters, and EndTouch has them
 * judged. A correct trace leads through the result display and two routines to the next step,
 * while a wrong one leaves the step in place. currentStep is a place in selectedExampleIndexList,
 * not a record index.
 */
#include "games/grid/letter_grid_main.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/world/animator.h"
#include "model/crossword_preset.h"
#include "model/ebook_constants.h"
#include "model/record_numbers.h"
#include "model/sound_constants.h"
#include "shell/ebook_sprites.h"
#include "shell/tobalo_sound_manager.h"

using engine::Logger;

namespace {

constexpr size_t kTraceReserve = 1024;
constexpr float kBgVolume = 0.3f;

std::vector<std::string> Split(std::string_view text) {
    return CrosswordPreset::SplitRow(text);
}

}  // namespace

void LetterGridMain::Open(const WordGameOpening& opening) {
    WordGameScreenOf::Open(opening);
    mainCanvas = opening.mainCanvas;
    MakeExampleArrays();
}

void LetterGridMain::SetData(const WordGameData::WordGame04Data& record, EbookSprites* sprites) {
    WordGameScreenOf::SetData(record, sprites);
    // Comes after the base call, because the arrays are built from what Data() and Sprites()
    // return.
    MakeExampleArrays();
}

void LetterGridMain::MakeExampleArrays() {
    const auto& data = Data();
    EbookSprites* sprites = Sprites();
    words.clear();
    keywords.clear();
    sentences.clear();
    pictures.clear();
    for (const auto& step : data.data) {
        words.push_back(step.word);
        keywords.push_back(step.keyword);
        sentences.push_back(step.sentence);
        pictures.push_back(sprites ? sprites->GetSprite(step.image) : nullptr);
    }
    // Indexed by step in play order, unlike the arrays above, which go by record. There can't be
    // more steps than records, so this size covers every index InitailizeExamples writes.
    correctStrings.assign(data.data.size(), "");
    maxStep = GAME_STEPS;
}

void LetterGridMain::Initialize() {
    raycastHits.reserve(16);
    hitSet.reserve(64);
    trail.reserve(kTraceReserve);
    correctPositions.reserve(64);
    isTouch = false;
    isStepDone = false;
    // Must be zero before InitailizeExamples, which ends by preparing the step that currentStep
    // names.
    currentStep = 0;
    lineColor = LINE_COLOR;
    frame.Open(
        GetGameType(), maxStep, WordGameSounds::Of(this), [this] { StartGame(); }, [this] { RetryGame(); });

    listenButton->RemoveAllListeners();
    listenButton->AddListener([this] { PlayWordSound(); });

    if (Data().data.empty()) {
        // A record that arrived empty has no word to trace: say so on the start panel.
        Logger::Error(fmt::format("{}: the game's record has no words", ClassName()));
        frame.startOverPopup->SetStartMessage(NO_WORDS_MESSAGE);
        sentenceText->text.clear();
        hintButton->Hide();
        return;
    }
    InitailizeExamples();
    crossWords->Initialize(exampleWords);
    crossWords->ON_POINTER_DOWN = [this] { BeginTouch(); };
    crossWords->ON_POINTER_UP = [this] { EndTouch(); };
    boardShowAnimator->SetActive(true);

    // The line's width follows the board's scale: at a CellScale() of 0.5 it is 0.8 * 0.5 = 0.4.
    markerLine->startWidth = markerLine->endWidth = LINE_WIDTH * crossWords->CellScale();
    markerLine->startColor = markerLine->endColor = lineColor;
    markerLine->numCornerVertices = 0;
    markerLine->numCapVertices = 10;
    markerLine->Reserve(kTraceReserve);
    markerLine->Clear();
}

// Draws the steps without repeats: left holds the record indexes not used yet, and a picked one is
// removed. From 0, 1, 2, 3 a pick of place 1 takes record 1 and leaves 0, 2, 3. A record with
// three words gives three steps, so the end of the game is tested against StepCount(), not
// maxStep.
void LetterGridMain::InitailizeExamples() {
    selectedExampleIndexList.clear();
    const int count = static_cast<int>(Data().data.size());
    if (count < maxStep)
        Logger::Error(fmt::format("{}: the record has {} words, the game needs {}", Name(GetGameType()),
                                  count, maxStep));
    std::vector<int> left(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) left[static_cast<size_t>(i)] = i;
    for (int step = 0; step < maxStep && !left.empty(); ++step) {
        const int pick = engine::Random::Shared().Range(0, static_cast<int>(left.size()));
        const int record = left[static_cast<size_t>(pick)];
        left.erase(left.begin() + pick);
        selectedExampleIndexList.push_back(record);
        correctStrings[static_cast<size_t>(step)] = keywords[static_cast<size_t>(record)].empty()
                                                        ? words[static_cast<size_t>(record)]
                                                        : keywords[static_cast<size_t>(record)];
    }
    MakeSelectExampleWords(currentStep);
}

void LetterGridMain::MakeSelectExampleWords(int step) {
    if (step >= StepCount()) return;
    const auto record = static_cast<size_t>(selectedExampleIndexList[static_cast<size_t>(step)]);
    const auto& example = Data().data[record];
    std::string sentence = example.sentence;
    std::replace(sentence.begin(), sentence.end(), ',', ' ');
    sentenceText->text = sentence;
    wordImage->sprite = pictures[record];

    exampleWords.clear();
    if (!example.crossword.empty()) {
        const int pick = engine::Random::Shared().Range(0, static_cast<int>(example.crossword.size()));
        const auto& rows = example.crossword[static_cast<size_t>(pick)].preset;
        for (const auto& row : rows) {
            auto cells = Split(row);
            // Makes the board square by its number of rows: on a board of three rows, a row of two
            // cells gains an empty third and a row of four loses its last.
            cells.resize(rows.size());
            exampleWords.push_back(std::move(cells));
        }
    }

    // A hint that is not three numbers covers nothing: the word stays readable in its sentence.
    const auto hint = RecordNumbers::ReadInts(example.hint, HINT_PARTS);
    if (!hint) {
        Logger::Error(fmt::format("{}: {} unit {} {}: the hint \"{}\" of \"{}\" is not three numbers",
                                  Name(GetGameType()), Data().book, Data().unit, Data().game, example.hint,
                                  example.word));
    }
    // "115,-30,99" puts the cover at (115, -30) with width 99. A hint that can't be read becomes
    // three zeros, so the lookups below still find their entries.
    currentHintData = hint.value_or(std::vector<int>(HINT_PARTS, 0));
    hintButton->Initialize([this] { OnClickHint(); }, this);
    hintButton->SetWidth(static_cast<float>(currentHintData[EbookConstants::GAME04_HINT_WIDTH]));
    hintButton->SetPosition({static_cast<float>(currentHintData[EbookConstants::GAME04_HINT_POSX]),
                             static_cast<float>(currentHintData[EbookConstants::GAME04_HINT_POSY])});
}

void LetterGridMain::StartGame() {
    frame.startOverPopup->HideStartPopup();
    StartMusic();
}

// Draws a new order and new boards. After a finished game isStepDone is still true from the last
// correct trace, and BeginTouch would refuse the first board if it were not reset here.
void LetterGridMain::RetryGame() {
    frame.startOverPopup->HideGameOverPopup();
    currentStep = 0;
    isStepDone = false;
    frame.SetProgress(0);
    selectedExampleIndexList.clear();
    exampleWords.clear();
    markerLine->Clear();
    InitailizeExamples();
    crossWords->SetCrossWords(exampleWords);
    StartMusic();
}

void LetterGridMain::StartMusic() {
    PlayMusic(SoundConstants::GAME_BGM_04, kBgVolume);
}

void LetterGridMain::BeginTouch() {
    if (isStepDone) return;
    isTouch = true;
}

// The order matters: the line is cleared before CheckCorrect, which draws it again through the
// cell centres when the trace is correct, and hitSet is cleared after, because CheckCorrect reads
// it. A release whose press was refused finds isTouch false and is not judged.
void LetterGridMain::EndTouch() {
    if (!isTouch) return;
    isTouch = false;
    markerLine->Clear();
    CheckCorrect();
    hitSet.clear();
    trail.clear();
}

void LetterGridMain::Update() {
    if (isTouch && engine::Input::PointerHeld()) TraceFrame();
}

void LetterGridMain::TraceFrame() {
    const engine::Vec2 screen = engine::Input::PointerPosition();
    engine::EventSystem::RaycastAll(screen, raycastHits);
    const engine::Vec2 world = CanvasPointToWorld(screen);
    // A pointer held still gives the same point frame after frame; it is stored once and the line
    // is not redrawn.
    if (std::find(trail.begin(), trail.end(), world) == trail.end()) {
        trail.push_back(world);
        DrawMarker();
    }
    if (raycastHits.empty()) return;
    // The topmost node counts once the pointer is near enough to its centre. Going back over a
    // node already in hitSet does not repeat its letter.
    engine::UINode* top = raycastHits.front();
    if (engine::Vec2::Distance(world, CanvasPointToWorld(top->WorldPosition())) <
            CheckDistance() * crossWords->CellScale() &&
        std::find(hitSet.begin(), hitSet.end(), top) == hitSet.end())
        hitSet.push_back(top);
}

void LetterGridMain::DrawMarker() {
    markerLine->SetPositions(trail);
}

// Joins the letters both ways: passing t, a, c gives "tac" and, reversed, "cat", so a word may be
// traced from either end. The step's range is tested first, since CorrectString indexes without a
// check.
void LetterGridMain::CheckCorrect() {
    selectedWords.clear();
    selectedReverseWords.clear();
    correctPositions.clear();
    for (engine::UINode* element : hitSet) {
        // The trace stores the node that was hit, and the cell is its parent. Nodes with another
        // kind of parent add no letter.
        auto* box = dynamic_cast<LetterGridWordBox*>(element->Parent());
        if (!box) continue;
        selectedWords += box->GetWord();
        selectedReverseWords.insert(0, box->GetWord());
        correctPositions.push_back(box->GetPosition());
    }
    // A release with no cell passed is wrong.
    isCorrect =
        currentStep < StepCount() && !correctPositions.empty() &&
        (CorrectString(currentStep) == selectedWords || CorrectString(currentStep) == selectedReverseWords);
    if (isCorrect) {
        // BeginTouch refuses presses from here until NextStep or RetryGame clears the flag.
        isStepDone = true;
        markerLine->SetPositions(correctPositions);
        hintButton->ForcedHide();
        frame.SetProgress(currentStep + 1);
    }
    frame.displayCorrect->Show(isCorrect, [this] { CheckNextStep(); });
}

std::string LetterGridMain::AskedWord() const {
    if (currentStep < 0 || currentStep >= StepCount()) return {};
    return Data().data[static_cast<size_t>(SelectedExample(currentStep))].word;
}

void LetterGridMain::CheckNextStep() {
    if (!isCorrect) {
        frame.displayCorrect->Hide();
        return;
    }
    PlayCorrectWordSound();
}

void LetterGridMain::PlayCorrectWordSound() {
    StopRoutine(wordSoundRoutine);
    wordSoundRoutine = StartRoutine(CoPlayCorrectWordSound());
}

// The word is played before CoShowBoard raises currentStep, as PlayWordSound finds the record
// through it. Without a sound manager the wait is zero.
engine::Routine LetterGridMain::CoPlayCorrectWordSound() {
    PlayWordSound();
    co_await engine::Seconds(soundManager ? soundManager->GetWordAudioClipTime() : 0);
    frame.displayCorrect->Hide();
    StartRoutine(CoShowBoard());
}

// Letters are swapped while the board is hidden: the new ones are set after 2 * 0.55 = 1.1 seconds
// and shown 0.3 seconds later. After the last step the game ends instead, with isStepDone still
// true.
engine::Routine LetterGridMain::CoShowBoard() {
    CheckStep();
    if (currentStep >= StepCount()) {
        EndStep();
        co_return;
    }
    crossWords->SetActive(false);
    boardShowAnimator->SetBool("isShow", true);
    co_await engine::Seconds(TURN_WAIT);
    boardShowAnimator->SetBool("isShow", false);
    co_await engine::Seconds(TURN_WAIT);
    NextStep();
    co_await engine::Seconds(SHOW_WAIT);
    crossWords->SetActive(true);
}

void LetterGridMain::CheckStep() {
    ++currentStep;
    markerLine->Clear();
}

void LetterGridMain::NextStep() {
    MakeSelectExampleWords(currentStep);
    crossWords->SetCrossWords(exampleWords);
    hintButton->Show();
    isStepDone = false;
}

void LetterGridMain::EndStep() {
    frame.startOverPopup->ShowGameOverPopup();
    StopMusic(SoundConstants::GAME_BGM_04);
}

void LetterGridMain::PlayWordSound() {
    if (!soundManager || currentStep >= StepCount()) return;
    soundManager->PlayWord(Data().data[static_cast<size_t>(SelectedExample(currentStep))].sound);
}

void LetterGridMain::OnClickHint() {
    PlayEffectSound(SoundConstants::SHOW_HINT);
}

// Emptying selectedExampleIndexList brings StepCount() to 0, so AskedWord and PlayWordSound return
// early from then on.
void LetterGridMain::OnDisable() {
    StopMusic(SoundConstants::GAME_BGM_04);
    hitSet.clear();
    trail.clear();
    isTouch = false;
    frame.Close();
    if (crossWords) crossWords->Remove();
    selectedExampleIndexList.clear();
    exampleWords.clear();
    currentHintData.clear();
    if (listenButton) listenButton->RemoveAllListeners();
}
