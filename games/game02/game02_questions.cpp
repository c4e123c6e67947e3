/*
 * Turns a record into numbered questions and puts them in the question box. SetData copies the
 * record into lists indexed by entry, then InitailizeExamples draws the order that maps a step to
 * an entry; until that has run, no step can be asked. Steps count from 1 and entries from 0. The
 * asking methods check a step completely before they change the box or the candidates.
 */
#include "games/game02/game02_questions.h"

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "games/game02/game02_question_box.h"
#include "model/enums.h"
#include "shell/ebook_sprites.h"
#include "shell/tobalo_sound_manager.h"

namespace {
// CorrectString and Sound return references, so their empty result needs an object that outlives
// the call.
const std::string kNone;
}  // namespace

void Game02Questions::SetData(const WordGameData::WordGame02Data& record, EbookSprites* sprites) {
    data = record;
    isHighLevel = ParseGameTypeLevel(data.level) == GameTypeLevel::HIGH;
    exampleDataWords.clear();
    exampleDataSentence.clear();
    exampleDataSprites.clear();
    for (const auto& step : data.data) {
        exampleDataWords.push_back(step.word);
        exampleDataSentence.push_back(step.sentence);
        // Without a picture source the list still gets one null per entry, which keeps the three
        // lists aligned.
        exampleDataSprites.push_back(sprites ? sprites->GetSprite(step.image) : nullptr);
    }
    correctStrings.assign(data.data.size(), std::string());
}

void Game02Questions::InitailizeExamples(engine::Random& random) {
    selectedExampleIndexList = Game02Examples::DrawQuestionOrder(data.data.size(), random);
    correctStrings.assign(selectedExampleIndexList.size(), std::string());
    for (size_t i = 0; i < selectedExampleIndexList.size(); ++i) {
        // With the order {2, 0, 1}, step 1 asks entry 2, so the first correct string is the word
        // of entry 2.
        correctStrings[i] = exampleDataWords[static_cast<size_t>(selectedExampleIndexList[i])];
    }
    currentHintData = {};
}

const std::string& Game02Questions::CorrectString(int step) const {
    if (step < 1 || step > static_cast<int>(correctStrings.size())) return kNone;
    return correctStrings[static_cast<size_t>(step - 1)];
}

const std::string& Game02Questions::Sound(int step) const {
    if (step < 1 || step > static_cast<int>(selectedExampleIndexList.size())) return kNone;
    return data.data[static_cast<size_t>(selectedExampleIndexList[static_cast<size_t>(step - 1)])].sound;
}

void Game02Questions::SkipLog(int step, std::string_view reason) const {
    engine::Logger::Error(fmt::format("{}: record {} unit {}, step {} (\"{}\"): {}; the question is skipped",
                                      gameName, data.book, data.unit, step, CorrectString(step), reason));
}

bool Game02Questions::SetFirstAskableStep(int& step, Game02QuestionBox& box,
                                          std::vector<std::string>& candidates, engine::Random& random) {
    // `step` is the caller's own variable and moves past each skipped entry: starting at 3 with
    // entry 3 of the order unusable, it comes back as 4.
    for (; step <= MaxStep(); ++step) {
        if (SetQuestionAndExample(step, box, candidates, random)) return true;
    }
    // The loop has run one past the end, so the step is brought back to the last one. For an empty
    // record that is 0.
    step = MaxStep();
    return false;
}

engine::Routine Game02Questions::CoHearWord(int step, TobaloSoundManager* sounds) const {
    float seconds = 0;
    if (sounds) {
        sounds->PlayWord(Sound(step));
        // The length is asked for after PlayWord, so that it belongs to the word just started.
        seconds = sounds->GetWordAudioClipTime();
    }
    co_await engine::Seconds(seconds);
}

bool Game02Questions::SetQuestionAndExample(int step, Game02QuestionBox& box,
                                            std::vector<std::string>& candidates, engine::Random& random) {
    // A step outside the drawn order is refused without a log line, unlike an entry whose content
    // cannot be used.
    if (step < 1 || step > static_cast<int>(selectedExampleIndexList.size())) return false;
    const auto idx = static_cast<size_t>(selectedExampleIndexList[static_cast<size_t>(step - 1)]);
    std::optional<Game02Examples::Hint> hint;
    if (isHighLevel) {
        hint = RecordNumbers::ReadHint(data.data[idx].hint);
        if (!hint) {
            SkipLog(step, fmt::format("its hint \"{}\" is not three integers", data.data[idx].hint));
            return false;
        }
    }
    auto drawn =
        Game02Examples::DrawCandidates(exampleDataWords, CorrectString(step), CANDIDATE_COUNT, random);
    if (!drawn) {
        SkipLog(step, fmt::format("the record has too few other words for {} candidates", CANDIDATE_COUNT));
        return false;
    }
    // From here on nothing can fail, so a refused step leaves the previous question and its
    // candidates as they were.
    candidates = std::move(*drawn);

    if (isHighLevel) {
        currentHintData = *hint;
        box.SetHighLevelExampleText(Game02Examples::DisplayedSentence(exampleDataSentence[idx]));
        box.SetHighLevelExampleImage(exampleDataSprites[idx]);
        box.SetUnderlineSize(static_cast<float>(currentHintData.width));
        box.SetUnderlinePosition(static_cast<float>(currentHintData.x),
                                 static_cast<float>(currentHintData.y));
        // The label holds the full sentence, answer included, so the cover must be on before the
        // question is seen.
        box.HideHighLevelExampleText();
    } else {
        box.SetLowLevelExampleText(exampleDataWords[idx]);
        box.SetLowLevelExampleImage(exampleDataSprites[idx]);
        box.HideLowLevelExampleText();
    }
    // This has to come after the image setters, which show the pass buttons again.
    if (step == MaxStep()) box.HidePassButton();
    return true;
}

void Game02Questions::ShowAnswer(Game02QuestionBox& box) const {
    if (isHighLevel) {
        box.ShowHighLevelExampleText();
    } else {
        box.ShowLowLevelExampleText();
    }
}

// The record and its lists stay, so InitailizeExamples can start a new game without SetData.
void Game02Questions::Clear() {
    selectedExampleIndexList.clear();
    correctStrings.clear();
    currentHintData = {};
}
