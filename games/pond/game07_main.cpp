/*
 * Runs the sentence game from record to game over. SetData() sorts out the playable entries and
 * must come before Initialize(), which wires the pond's touches and draws the sentences. During a
 * drag Update() gathers leaves in order; the release joins their words, compares them with
 * correctString and sends the frog off, and the frog's arrival calls ShowResult(). A right answer
 * leads through its sound to NextStep(), a wrong one leaves the same step open. Question, wrong
 * and right routines share the handle soundRoutine, so starting one stops the one before.
 */
#include "games/pond/game07_main.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_line.h"
#include "engine/world/camera.h"
#include "games/frame/word_game_frame.h"
#include "games/pond/game07_fixed_pond.h"
#include "games/pond/game07_frog.h"
#include "games/pond/game07_hint.h"
#include "games/pond/game07_lotus.h"
#include "games/pond/game07_question_box.h"
#include "model/ebook_constants.h"
#include "shell/ebook_sprites.h"
#include "shell/tobalo_sound_manager.h"

namespace {

const engine::Color TOUCHED_GREY{0.72f, 0.72f, 0.72f, 1};
// Room reserved up front, not a limit: a longer trace still grows the list.
constexpr size_t MARKER_CAPACITY = 2048;

}  // namespace

void Game07Main::Open(const WordGameOpening& opening) {
    const auto record = opening.dataManager.LoadWordGameData<WordGameData::WordGame07Data>(
        opening.gameType, opening.recordName);
    // A record that cannot be read leaves the game as it was: the controller opens nothing.
    recordReadable = record.has_value();
    if (!recordReadable) return;
    SetData(*record, opening.pictures);
    SetSoundManager(opening.sounds);
    SetBookType(opening.book);
    if (opening.mainCamera) mainCamera = opening.mainCamera;
}

void Game07Main::SetData(const WordGameData::WordGame07Data& record, EbookSprites* sprites) {
    gameData = record;
    exampleStrings.clear();
    exampleSprites.clear();
    playableIndexes.clear();
    // Strings and sprites are stored for skipped entries too, so one index fits gameData.data,
    // exampleStrings and exampleSprites alike. If entry 3 of five is too long, playableIndexes
    // becomes 0, 1, 2, 4.
    for (size_t i = 0; i < record.data.size(); ++i) {
        const auto& entry = record.data[i];
        exampleStrings.push_back(entry.sentence);
        exampleSprites.push_back(sprites ? sprites->GetSprite(entry.image) : nullptr);
        // A missing sound is only logged; the entry stays playable, and PlaySound() returns 0 for
        // it.
        if (!entry.sounds || entry.sounds->empty()) {
            engine::Logger::Error(fmt::format("Game07Main.SetData >> {} unit {} {}: \"{}\" has no sound",
                                              record.book, record.unit, record.game, entry.sentence));
        }
        // The pond's leaves hold no path of more words: such a sentence could never be built.
        const size_t words = Game07FixedPond::WordCount(entry.sentence);
        if (words > Game07FixedPond::MAX_PATH_WORDS) {
            engine::Logger::Error(fmt::format(
                "Game07Main.SetData >> {} unit {} {}: \"{}\" has {} words, the pond holds {}; it is skipped",
                record.book, record.unit, record.game, entry.sentence, words,
                Game07FixedPond::MAX_PATH_WORDS));
            continue;
        }
        playableIndexes.push_back(static_cast<int>(i));
    }
    if (playableIndexes.size() < MAX_STEP) {
        engine::Logger::Error(
            fmt::format("Game07Main.SetData >> {} unit {} {}: {} sentences to play, a game plays {}",
                        record.book, record.unit, record.game, playableIndexes.size(), MAX_STEP));
    }
}

engine::Camera* Game07Main::WorldCamera() const {
    return mainCamera ? mainCamera : engine::Camera::Main();
}

void Game07Main::Initialize() {
    isTouch = isCorrect = isCheckingCorrect = false;
    currentStep = 0;
    hitLotusHash.reserve(16);
    hitObjPositionList.reserve(16);
    drawLinePositionList.reserve(MARKER_CAPACITY);
    hits.reserve(32);

    pond->Initialize(exampleStrings, GameTypeLevel::HIGH);
    pond->ON_POINTER_DOWN = [this] { BeginTouch(); };
    pond->ON_POINTER_UP = [this] { EndTouch(); };

    engine::Camera* camera = WorldCamera();
    frog->worldCamera = camera;
    // The frog is put on the far bank just long enough to read that point. frogStartVector is read
    // after frog->Initialize(), so moving these lines changes where right and wrong paths end.
    frog->SetAnchoredPosition(frog->lastPosVector);
    frogLastVector = frog->WorldPoint();
    frog->Initialize();
    frogStartVector = frog->WorldPoint();

    questionBox->ON_CLICK_LISTEN = [this] { OnClickPlayAnswer(); };
    questionBox->Initialize(GameTypeLevel::HIGH);
    hint->Initialize();

    markerLine->Clear();
    // As many step icons as steps are played: fewer when the record has fewer sentences to play.
    maxStep = std::min(MAX_STEP, static_cast<int>(playableIndexes.size()));
    Frame().Open(
        GameType::GAME07, maxStep, WordGameSounds::Of(this), [this] { StartGame(); },
        [this] { RetryGame(); });

    // The first sentence is laid out before the start button is pressed; StartGame() adds just the
    // music and the question's sound.
    MakeExample();
    if (maxStep == 0) {
        engine::Logger::Error("Game07Main: the game's record has no sentences");
        startOverPopup->SetStartMessage(NO_SENTENCES_MESSAGE);
    }
}

// A record of fewer than five sentences to play plays the ones it has.
void Game07Main::MakeExample() {
    // Draws from a copy and erases each pick, so no entry comes twice in a game: from 0, 1, 2, 4 a
    // k of 1 takes entry 1 and leaves 0, 2, 4. playableIndexes stays whole for a retry.
    std::vector<int> pool = playableIndexes;
    maxStep = std::min(MAX_STEP, static_cast<int>(pool.size()));
    selectedExampleStrings.clear();
    selectedExampleIndexList.clear();
    for (int i = 0; i < maxStep; ++i) {
        const int k = engine::Random::Shared().Range(0, static_cast<int>(pool.size()));
        selectedExampleIndexList.push_back(pool[static_cast<size_t>(k)]);
        selectedExampleStrings.push_back(exampleStrings[static_cast<size_t>(pool[static_cast<size_t>(k)])]);
        pool.erase(pool.begin() + k);
    }
    // With nothing drawn, SetupStep() would index an empty list.
    if (maxStep > 0) SetupStep();
}

void Game07Main::SetupStep() {
    const auto step = static_cast<size_t>(currentStep);
    const auto index = static_cast<size_t>(selectedExampleIndexList[step]);
    const auto& entry = gameData.data[index];
    correctString = selectedExampleStrings[step];
    pond->Make(correctString);
    // A hintsize of 1 or more is the width to use; below that the hint works out its own from the
    // text.
    if (entry.hintsize >= 1) {
        hint->SetHintTextWithSize(correctString, static_cast<float>(entry.hintsize));
    } else {
        hint->SetHintText(correctString);
    }
    // Sprites go by the entry's index in the record, not by the step as the drawn strings do.
    questionBox->SetQuestionImage(exampleSprites[index]);
    soundCount = entry.sounds ? static_cast<int>(entry.sounds->size()) : 0;
    currentSoundIndex = 0;
}

void Game07Main::StartGame() {
    startOverPopup->HideStartPopup();
    PlayMusic("bgm_game04", BG_VOLUME);
    StartSoundRoutine(CoPlayQuestionSound());
}

void Game07Main::RetryGame() {
    PlayMusic("bgm_game04", BG_VOLUME);
    startOverPopup->HideGameOverPopup();
    // After a finished game currentStep equals maxStep, and MakeExample() sets up the step it
    // finds there, so it has to be back at 0 first.
    currentStep = 0;
    Frame().SetProgress(0);
    MakeExample();
    // NextStep() adds one before anything else: -1 brings it to step 0, where it also resets the
    // frog and starts the question's sound.
    currentStep = -1;
    NextStep();
}

void Game07Main::NextStep() {
    ++currentStep;
    if (currentStep >= maxStep) {
        startOverPopup->ShowGameOverPopup();
        StopMusic("bgm_game04");
        return;
    }
    // A drag made while the last sentence still sounded is dropped with its hops, or the frog
    // would never arrive and no drag would be judged again.
    frog->Stop();
    isCheckingCorrect = false;
    frog->SetInitPosition();
    frog->Normal();
    SetupStep();
    StartSoundRoutine(CoPlayQuestionSound());
}

// The clip's length, 0 when there is nothing to play (an entry without that sound).
float Game07Main::PlaySound(int index) {
    const auto& entry =
        gameData.data[static_cast<size_t>(selectedExampleIndexList[static_cast<size_t>(currentStep)])];
    if (!soundManager || !entry.sounds || index >= static_cast<int>(entry.sounds->size())) return 0;
    soundManager->PlayWord((*entry.sounds)[static_cast<size_t>(index)]);
    return soundManager->GetWordAudioClipTime();
}

void Game07Main::StartSoundRoutine(engine::Routine routine) {
    StopRoutine(soundRoutine);
    // A stopped routine does not reach its own line that clears the flag, so it is cleared here.
    isQuestionSound = false;
    soundRoutine = StartRoutine(std::move(routine));
}

engine::Routine Game07Main::CoPlayQuestionSound() {
    isQuestionSound = true;
    co_await engine::Seconds(PlaySound(currentSoundIndex));
    isQuestionSound = false;
    // With two sounds the index moves from 0 to 1 once the question has ended, so the listen
    // button and the right answer play the second clip; with one sound it stays 0.
    if (soundCount > 1) ++currentSoundIndex;
}

void Game07Main::OnClickPlayAnswer() {
    // A tap during the question's sound moves the index from 0 to 1 at once. The stopped routine
    // can no longer add its own step, which would make it 2, past the end of a pair of clips.
    if (soundCount >= 2 && currentSoundIndex <= 0) {
        // Only the question's sound gives way: stopping the right answer's routine would leave
        // the game waiting for a next step that never comes.
        if (isQuestionSound) StopRoutine(soundRoutine);
        isQuestionSound = false;
        ++currentSoundIndex;
    }
    PlaySound(currentSoundIndex);
}

void Game07Main::BeginTouch() {
    // A press during judging leaves isTouch false, so its release is ignored by EndTouch() as
    // well.
    if (!isCheckingCorrect) isTouch = true;
}

void Game07Main::Update() {
    if (engine::Input::PointerHeld() && isTouch && !isCheckingCorrect) TraceFinger();
}

void Game07Main::TraceFinger() {
    engine::Camera* camera = WorldCamera();
    if (!camera) return;
    const engine::Vec2 screen = engine::Input::PointerPosition();
    engine::EventSystem::RaycastAll(screen, hits);
    const engine::Vec2 world = camera->ScreenToWorld(screen);
    // A finger held still reports the same point again, which adds nothing to the list or the
    // line.
    if (std::find(drawLinePositionList.begin(), drawLinePositionList.end(), world) ==
        drawLinePositionList.end()) {
        drawLinePositionList.push_back(world);
        markerLine->AddPosition(markerLine->ScreenToLocal(screen));
    }
    if (hits.empty()) return;
    // Only the front hit is looked at, so a touchable node lying over a leaf takes the touch from
    // it.
    Game07Lotus* lotus = pond->LotusOfHit(hits.front());
    if (!lotus ||
        engine::Vec2::Distance(world, lotus->GetPosition(*camera)) >= EbookConstants::GAME07_CHECK_DISTANCE) {
        return;
    }
    lotus->SetImageColor(TOUCHED_GREY);
    // Coming back to a leaf keeps its first place: touching A, B, A gives A, B.
    if (std::find(hitLotusHash.begin(), hitLotusHash.end(), lotus) == hitLotusHash.end())
        hitLotusHash.push_back(lotus);
}

void Game07Main::EndTouch() {
    if (!isTouch) return;
    isTouch = false;
    markerLine->Clear();
    // The check reads hitLotusHash, so the lists are cleared after it.
    CheckCorrect();
    hitLotusHash.clear();
    drawLinePositionList.clear();
}

void Game07Main::CheckCorrect() {
    isCheckingCorrect = true;
    engine::Camera* camera = WorldCamera();
    hitObjPositionList.clear();
    selectedWords.clear();
    for (size_t i = 0; i < hitLotusHash.size(); ++i) {
        Game07Lotus* lotus = hitLotusHash[i];
        const engine::Vec2 centre = camera ? lotus->GetPosition(*camera) : lotus->WorldPosition();
        hitObjPositionList.push_back(centre + engine::Vec2{0, HOP_RAISE});
        selectedWords += lotus->Word();
        if (i + 1 < hitLotusHash.size()) selectedWords += ' ';
    }
    // The match is exact: for "the dog runs" the leaves the, dog, runs pass, while "the dog"
    // fails, and so does a drag that met no leaf and leaves the string empty.
    isCorrect = selectedWords == correctString;
    // Set before the frog moves, because ShowResult() is what ends the judging that began above.
    frog->END_MOVE_PATH = [this] { ShowResult(); };
    if (isCorrect) {
        frog->MovePath(hitObjPositionList, frogLastVector);
    } else {
        // One leaf at most; with none touched the span is empty and the frog gets just its start
        // point.
        const size_t first = std::min<size_t>(1, hitObjPositionList.size());
        frog->MovePath(std::span(hitObjPositionList).first(first), frogStartVector);
    }
    for (Game07Lotus* lotus : hitLotusHash) lotus->SetImageColor(engine::Color::White());
}

void Game07Main::ShowResult() {
    displayCorrect->Show(isCorrect, [this] { CheckNextStep(); });
    if (isCorrect) {
        Frame().SetProgress(currentStep + 1);
        frog->Correct();
    } else {
        StartSoundRoutine(CoWrong());
    }
    // From here drags are taken again, though the mark still shows and the answer's sound may be
    // to come.
    isCheckingCorrect = false;
}

engine::Routine Game07Main::CoWrong() {
    frog->Wrong();
    co_await engine::Seconds(WRONG_WAIT);
    displayCorrect->Hide();
    frog->Normal();
}

// Wrong: the wrong routine hides the mark itself.
void Game07Main::CheckNextStep() {
    if (isCorrect) StartSoundRoutine(CoCorrectSentence());
}

engine::Routine Game07Main::CoCorrectSentence() {
    co_await engine::Seconds(PlaySound(currentSoundIndex));
    displayCorrect->Hide();
    // Last, since NextStep() puts the next question's routine on this routine's own handle.
    NextStep();
}

void Game07Main::OnDisable() {
    StopMusic("bgm_game04");
    if (questionBox) questionBox->Dispose();
    if (pond) pond->Remove();
    if (frog) frog->Stop();
    if (hint) hint->Stop();
    if (markerLine) markerLine->Clear();
    Frame().Close();
    hitLotusHash.clear();
    drawLinePositionList.clear();
    hitObjPositionList.clear();
    // Only the drawn game is dropped. The record and playableIndexes stay, so Initialize() can
    // draw a new game from them.
    selectedExampleStrings.clear();
    selectedExampleIndexList.clear();
    isTouch = isCheckingCorrect = false;
    StopRoutine(soundRoutine);
}
