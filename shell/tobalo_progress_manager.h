// What the child has done, kept on the device: per unit of a book the best score of its word game
// and whether it was ever cleared; per word of a unit how often it was asked and how often the
// first answer to it was wrong. Read from the key-value store once at start; every change is in
// memory at once and reaches the store off the frame, in one transaction, a frame later.
//
// Keys name the book, the unit number and the word, never a position in a list, so results
// outlive a course update: "progress/L1/3/best", ".../max", ".../cleared",
// "progress/L1/3/word/apple/asked", ".../wrong".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "model/enums.h"

class TobaloProgressManager : public engine::Node {
public:
    static constexpr std::string_view KEY_PREFIX = "progress/";
    static constexpr int MAX_STARS = 3;

    explicit TobaloProgressManager(std::string nodeName = "TobaloProgressManager")
        : Node(std::move(nodeName)) {}
    const char* ClassName() const override { return "TobaloProgressManager"; }

    struct UnitResult {
        int bestScore = 0;
        int maxScore = 0;
        bool cleared = false;
    };
    struct WordResult {
        int unit = 0;  // from 1
        std::string word;
        int asked = 0;
        int wrong = 0;
    };

    // Reads every result kept (what an earlier run left).
    void Load();

    // Units count from 1. None before the unit's game has ended once.
    std::optional<UnitResult> GetUnitResult(BookType book, int unit) const;
    // 0 (also before any result) to MAX_STARS: one for a point, two for half the maximum, three
    // for all of it.
    int GetUnitStars(BookType book, int unit) const;
    static int Stars(const UnitResult& result);
    bool IsUnitCleared(BookType book, int unit) const;

    // A game of the unit ended with `score` of `maxScore`: the best score rises when this one is
    // better (as a share of its maximum), and a clear is kept for good.
    void RecordGameEnd(BookType book, int unit, int score, int maxScore, bool cleared);
    // A word was asked and answered for the first time in this game; `wrong` when that answer was.
    void RecordFirstAnswer(BookType book, int unit, std::string_view word, bool wrong);

    // The book's words answered wrong first most often (then by share, then by name), those
    // never answered wrong left out; at most `count`.
    std::vector<WordResult> HardestWords(BookType book, size_t count) const;

    // Forgets a book's results, or every book's.
    void ClearBook(BookType book);
    void ClearAll();

    // Changes not yet in the store (in flight included).
    bool HasUnwrittenChanges() const { return writing || !pending.empty(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // What is still unwritten goes to the store before the app ends.
    void OnDestroy() override;

private:
    static std::string UnitKey(BookType book, int unit, std::string_view field);
    static std::string WordKey(BookType book, int unit, std::string_view word, std::string_view field);
    int Value(const std::string& key) const;
    void Put(std::string key, int value);
    void ForgetWithPrefix(const std::string& prefix);
    void WriteSoon();
    engine::Routine CoWrite();

    std::map<std::string, int, std::less<>> values;                  // every progress key, as stored
    std::map<std::string, std::optional<int>, std::less<>> pending;  // none: to remove
    bool writing = false;
};
