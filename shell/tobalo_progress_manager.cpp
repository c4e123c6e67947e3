/*
 * Keeps the progress in two maps: values answers every read, and pending holds what the store has
 * yet to receive. Put changes both, and clearing removes keys from values and marks them for
 * removal in pending. WriteSoon starts at most one CoWrite, which empties pending in batches on a
 * worker until nothing is left. Load should run before the first change. On destruction the rest
 * is written directly, because no later frame could do it.
 */
#include "shell/tobalo_progress_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/logger.h"
#include "engine/core/off_main_thread.h"
#include "engine/storage/key_value_store.h"

namespace {

constexpr std::string_view kBest = "best";
constexpr std::string_view kMax = "max";
constexpr std::string_view kCleared = "cleared";
constexpr std::string_view kAsked = "asked";
constexpr std::string_view kWrong = "wrong";

// The closing slash keeps books apart when one name begins another: "progress/L1/" does not match
// a key under "progress/L10/".
std::string BookPrefix(BookType book) {
    return fmt::format("{}{}/", TobaloProgressManager::KEY_PREFIX, Name(book));
}

// Turns the pending changes into one batch and empties the map, so changes made during the write
// collect for the next batch. An entry without a value stays without one and means removal.
std::vector<engine::KeyValueStore::Change> ToChanges(
    std::map<std::string, std::optional<int>, std::less<>>& pending) {
    std::vector<engine::KeyValueStore::Change> changes;
    changes.reserve(pending.size());
    for (auto& [key, value] : pending) {
        changes.push_back({key, value ? std::optional<int64_t>(*value) : std::nullopt});
    }
    pending.clear();
    return changes;
}

// Runs on the worker during play and on the calling thread at destruction. A failure is logged,
// and this run goes on reading its results from values.
void WriteNow(const std::vector<engine::KeyValueStore::Change>& changes) {
    auto& store = engine::KeyValueStore::Shared();
    if (!store.Write(changes)) engine::Logger::Error("Progress not stored: " + store.Error());
}

}  // namespace

std::string TobaloProgressManager::UnitKey(BookType book, int unit, std::string_view field) {
    return fmt::format("{}{}/{}", BookPrefix(book), unit, field);
}

std::string TobaloProgressManager::WordKey(BookType book, int unit, std::string_view word,
                                           std::string_view field) {
    return fmt::format("{}{}/word/{}/{}", BookPrefix(book), unit, word, field);
}

// Replaces what is in memory with the store's contents, so a change still pending would drop out
// of view until the next load.
void TobaloProgressManager::Load() {
    values.clear();
    for (auto& [key, value] : engine::KeyValueStore::Shared().ListWithPrefix(KEY_PREFIX)) {
        values.emplace(std::move(key), static_cast<int>(value));
    }
}

// A missing key reads as 0, which makes a first count 0 + 1 = 1 and an unset clear false.
int TobaloProgressManager::Value(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

std::optional<TobaloProgressManager::UnitResult> TobaloProgressManager::GetUnitResult(BookType book,
                                                                                      int unit) const {
    const std::string maxKey = UnitKey(book, unit, kMax);
    // The maximum marks that a result exists, as RecordGameEnd always stores it together with the
    // best score. A best score of 0 is therefore still a result.
    if (!values.contains(maxKey)) return std::nullopt;
    return UnitResult{Value(UnitKey(book, unit, kBest)), Value(maxKey),
                      Value(UnitKey(book, unit, kCleared)) != 0};
}

int TobaloProgressManager::Stars(const UnitResult& result) {
    if (result.bestScore <= 0 || result.maxScore <= 0) return 0;
    if (result.bestScore >= result.maxScore) return MAX_STARS;
    // Doubling the score tests for half without rounding: 3 of 5 gives 6 >= 5 and two stars, 2 of
    // 5 gives 4 < 5 and one.
    return 2 * result.bestScore >= result.maxScore ? 2 : 1;
}

int TobaloProgressManager::GetUnitStars(BookType book, int unit) const {
    auto result = GetUnitResult(book, unit);
    return result ? Stars(*result) : 0;
}

bool TobaloProgressManager::IsUnitCleared(BookType book, int unit) const {
    return Value(UnitKey(book, unit, kCleared)) != 0;
}

void TobaloProgressManager::RecordGameEnd(BookType book, int unit, int score, int maxScore, bool cleared) {
    // The maximum is raised to 0 first because std::clamp needs its lower bound not above the
    // upper one. A score of 7 of 5 then counts as 5.
    maxScore = std::max(maxScore, 0);
    score = std::clamp(score, 0, maxScore);
    auto old = GetUnitResult(book, unit);
    // Compared as shares, so a game whose maximum changed with the course still compares fairly.
    const bool better = !old || static_cast<long>(score) * std::max(old->maxScore, 1) >
                                    static_cast<long>(old->bestScore) * std::max(maxScore, 1);
    // Score and maximum change together, so the stored pair always belongs to one game. 3 of 3
    // beats 4 of 5, as 3 * 5 = 15 > 4 * 3 = 12, while an equal share keeps the old pair. Counting
    // a maximum of 0 as 1 lets 1 of 5 replace 0 of 0: 1 * 1 > 0 * 5.
    if (better) {
        Put(UnitKey(book, unit, kBest), score);
        Put(UnitKey(book, unit, kMax), maxScore);
    }
    // Written once and never set back, so a later game that is not cleared leaves it alone.
    if (cleared && !(old && old->cleared)) Put(UnitKey(book, unit, kCleared), 1);
    engine::Logger::Log(fmt::format("Progress {} unit {}: {} of {}{}, best {} of {}", Name(book), unit, score,
                                    maxScore, cleared ? ", cleared" : "", Value(UnitKey(book, unit, kBest)),
                                    Value(UnitKey(book, unit, kMax))));
    WriteSoon();
}

void TobaloProgressManager::RecordFirstAnswer(BookType book, int unit, std::string_view word, bool wrong) {
    // An empty word would give a key with no name between its slashes.
    if (word.empty()) return;
    std::string asked = WordKey(book, unit, word, kAsked);
    Put(asked, Value(asked) + 1);
    if (wrong) {
        std::string wrongKey = WordKey(book, unit, word, kWrong);
        Put(wrongKey, Value(wrongKey) + 1);
    }
    WriteSoon();
}

std::vector<TobaloProgressManager::WordResult> TobaloProgressManager::HardestWords(BookType book,
                                                                                   size_t count) const {
    const std::string prefix = BookPrefix(book);
    const std::string suffix = fmt::format("/{}", kWrong);
    std::vector<WordResult> words;
    // The map is sorted, so the book's keys lie side by side: start at the first and stop at the
    // first that no longer matches.
    for (auto it = values.lower_bound(prefix); it != values.end() && it->first.starts_with(prefix); ++it) {
        const std::string_view key = it->first;
        if (it->second <= 0 || !key.ends_with(suffix)) continue;
        // "<unit>/word/<word>/wrong" after the book's prefix.
        std::string_view rest = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
        // "3/word/a red bus" splits at the first "/word/" into unit 3 and "a red bus"; the 6 below
        // is the length of that separator.
        const size_t slash = rest.find("/word/");
        if (slash == std::string_view::npos) continue;
        WordResult result;
        result.unit = std::atoi(std::string(rest.substr(0, slash)).c_str());
        result.word = std::string(rest.substr(slash + 6));
        result.wrong = it->second;
        // Keeps asked at least as large as wrong even if its key is missing, so the share never
        // exceeds one.
        result.asked = std::max(result.wrong, Value(WordKey(book, result.unit, result.word, kAsked)));
        words.push_back(std::move(result));
    }
    std::sort(words.begin(), words.end(), [](const WordResult& a, const WordResult& b) {
        if (a.wrong != b.wrong) return a.wrong > b.wrong;
        // The larger share of wrong first answers first: wrong / asked, compared crosswise.
        const long left = static_cast<long>(a.wrong) * b.asked, right = static_cast<long>(b.wrong) * a.asked;
        // 2 wrong of 2 against 2 of 5 gives 2 * 5 = 10 > 2 * 2 = 4, so the first comes earlier.
        if (left != right) return left > right;
        return a.word < b.word;
    });
    if (words.size() > count) words.resize(count);
    return words;
}

void TobaloProgressManager::ClearBook(BookType book) {
    ForgetWithPrefix(BookPrefix(book));
    WriteSoon();
}

void TobaloProgressManager::ClearAll() {
    ForgetWithPrefix(std::string(KEY_PREFIX));
    WriteSoon();
}

// Put fills both maps, so walking values also reaches results not yet stored; their pending value
// is replaced by a removal.
void TobaloProgressManager::ForgetWithPrefix(const std::string& prefix) {
    auto it = values.lower_bound(prefix);
    while (it != values.end() && it->first.starts_with(prefix)) {
        // Copies the key before erase destroys it; erase then returns the next position.
        pending.insert_or_assign(it->first, std::nullopt);
        it = values.erase(it);
    }
}

void TobaloProgressManager::Put(std::string key, int value) {
    values.insert_or_assign(key, value);
    // Only the latest value of a key is kept, so several changes before a write become one. The
    // key is moved here, after its last other use.
    pending.insert_or_assign(std::move(key), value);
}

void TobaloProgressManager::WriteSoon() {
    // A running CoWrite looks at pending again after each batch and picks up new changes itself.
    if (writing || pending.empty()) return;
    // Set before the start because CoWrite clears it at its end; set afterwards, it could stay
    // true with no routine running.
    writing = true;
    StartRoutine(CoWrite());
}

// A synced transaction takes longer than a frame on slow storage: a worker writes it while the
// frames go on. Changes made meanwhile go in the next one.
engine::Routine TobaloProgressManager::CoWrite() {
    while (!pending.empty()) {
        // Taken before the worker starts, so the worker never touches pending. The batch lives in
        // the routine's frame, which outlasts the wait, and can be captured by reference.
        std::vector<engine::KeyValueStore::Change> changes = ToChanges(pending);
        // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
        std::function<void()> work = [&changes] { WriteNow(changes); };
        co_await engine::CoRunOffMainThread(std::move(work));
    }
    writing = false;
}

// With the flag left set, WriteSoon would return at once after the node is enabled again and
// nothing more would be written.
void TobaloProgressManager::OnDisable() {
    // Stopping the routine waited for the write in flight; what is left goes once active again.
    writing = false;
}

void TobaloProgressManager::OnEnable() {
    WriteSoon();
}

void TobaloProgressManager::OnDestroy() {
    StopAllRoutines();  // the write in flight lands first, so nothing older lands after
    writing = false;
    // Written here and now, since a stopped routine cannot be waited for any more.
    if (!pending.empty()) WriteNow(ToChanges(pending));
}
