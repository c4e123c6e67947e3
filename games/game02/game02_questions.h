// The questions of a GAME02 record as both GAME02 games ask them: every entry once in a random
// order, shown in the question box with five candidate words. An entry the record cannot ask
// (too few other words, a HIGH hint that is not three integers) is logged and skipped.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "games/game02/game02_examples.h"
#include "model/word_game_data.h"

class EbookSprites;
class Game02QuestionBox;
class TobaloSoundManager;

namespace engine {
class Random;
}

class Game02Questions {
public:
    static constexpr size_t CANDIDATE_COUNT = 5;

    explicit Game02Questions(std::string_view gameName) : gameName(gameName) {}

    void SetData(const WordGameData::WordGame02Data& data, EbookSprites* sprites);
    bool IsHighLevel() const { return isHighLevel; }
    int MaxStep() const { return static_cast<int>(data.data.size()); }

    // A new question order; every answer is known from here on.
    void InitailizeExamples(engine::Random& random);
    // Shows step `step` (from 1) in the box, its pass buttons hidden on the last step, and draws
    // its candidates, the answer first. False when the record cannot ask it (logged).
    bool SetQuestionAndExample(int step, Game02QuestionBox& box, std::vector<std::string>& candidates,
                               engine::Random& random);
    // The same for the first step from `step` on that the record can ask; false, with `step` the
    // last one, when none is left.
    bool SetFirstAskableStep(int& step, Game02QuestionBox& box, std::vector<std::string>& candidates,
                             engine::Random& random);
    // The answer shows: HIGH uncovers it in the sentence, LOW puts the word in place of the picture.
    void ShowAnswer(Game02QuestionBox& box) const;
    // Plays the word of step `step` and waits for its clip to end (at once without sounds).
    engine::Routine CoHearWord(int step, TobaloSoundManager* sounds) const;

    // The answer and the word sound of a step ("" outside the order).
    const std::string& CorrectString(int step) const;
    const std::string& Sound(int step) const;
    void Clear();

private:
    void SkipLog(int step, std::string_view reason) const;

    std::string gameName;
    WordGameData::WordGame02Data data;
    bool isHighLevel = false;
    std::vector<std::string> exampleDataWords;
    std::vector<std::string> exampleDataSentence;
    std::vector<std::shared_ptr<engine::Texture>> exampleDataSprites;
    std::vector<int> selectedExampleIndexList;
    std::vector<std::string> correctStrings;
    Game02Examples::Hint currentHintData;
};
