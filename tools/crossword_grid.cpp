/*
 * Keeps the letters of a square crossword grid and the rules for locking, filling and copying
 * them. Cells lie row by row in `wordList`, with the active ones at its front, and `lockWordList`
 * holds one entry per lock, so that a fill draws only letters no locked cell uses. A grid is made
 * first, then letters are typed or laid along a random path, locked, filled round and copied out;
 * a filled grid refuses locking all and random words until it is reset. Operations that can refuse
 * clear `refusal` on entry and leave their reason in it.
 */
#include "tools/crossword_grid.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/render/utf8.h"
#include "model/crossword_preset.h"
#include "model/record_numbers.h"

using engine::Logger;

namespace {

// Far beyond any board a child can play; keeps a mistyped size from making millions of cells.
constexpr int kMaxSize = 64;

// Removes the first match only: when two locked cells both hold "a", unlocking one leaves the
// other's entry. A value not in the list is ignored.
template <class T>
void EraseOne(std::vector<T>& list, const T& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

CrosswordGrid::CrosswordGrid(engine::Random& random_) : random(random_) {}

// Both texts go in and out: an empty one stands for the current size and is replaced by that
// number on success. Sizes must be equal and from 2 to 64, so "5" and "5" make 25 cells while "5"
// and "6" are refused.
bool CrosswordGrid::MakeCorssword(std::string& rowInputText, std::string& colInputText) {
    refusal.clear();
    // A refused make changes nothing: not the fields, not the size, not the cells.
    const std::string rowText = rowInputText.empty() ? std::to_string(row) : rowInputText;
    const std::string colText = colInputText.empty() ? std::to_string(col) : colInputText;
    const std::optional<int> newRow = RecordNumbers::ReadInt(rowText);
    const std::optional<int> newCol = RecordNumbers::ReadInt(colText);
    if (!newRow || !newCol) return Refuse("row and col must be whole numbers.");
    if (*newRow != *newCol) return Refuse("row and col are not same value.");
    if (*newRow < 2) return Refuse("row and col are not enough value.");
    if (*newRow > kMaxSize) return Refuse(fmt::format("row and col are too big (at most {}).", kMaxSize));
    rowInputText = rowText;
    colInputText = colText;
    row = *newRow;
    col = *newCol;
    lockWordList.clear();
    const size_t count = static_cast<size_t>(row) * static_cast<size_t>(row);
    // The list grows but never shrinks. Going from 5x5 to 3x3 keeps 25 cells, clears them all and
    // leaves the first 9 active.
    wordList.resize(std::max(count, wordList.size()));
    for (size_t i = 0; i < wordList.size(); ++i) {
        InitializeCell(wordList[i]);
        wordList[i].active = i < count;
    }
    return true;
}

// Length is not checked, so RandomCorssword can pass a whole word at once.
std::optional<std::string> CrosswordGrid::CellRefusal(std::string_view letter) {
    // Copy writes each row as a quoted JSON text of comma-separated cells.
    if (letter.find(',') != std::string_view::npos)
        return "A cell cannot hold \",\": the copied rows split cells at commas.";
    if (letter.find('"') != std::string_view::npos)
        return "A cell cannot hold '\"': it would end the copied row's quotes.";
    if (letter.find('\\') != std::string_view::npos)
        return "A cell cannot hold \"\\\": the copied rows would read it as an escape.";
    return std::nullopt;
}

// Returns false so that bool callers can refuse and return in one statement. The message is logged
// before it is moved away.
bool CrosswordGrid::Refuse(std::string message) {
    Logger::Error(message);
    refusal = std::move(message);
    return false;
}

void CrosswordGrid::LockCrossword() {
    refusal.clear();
    if (isFill) {
        Refuse("LockCrossword is refused: the grid is filled, reset it first.");
        return;
    }
    for (size_t i = 0; i < wordList.size(); ++i) {
        // Empty cells stay unlocked, so a later fill can still write to them.
        if (wordList[i].word.empty()) continue;
        if (isLock) {
            Unlock(i);
        } else {
            Lock(i);
        }
    }
    isLock = !isLock;
}

// Draws without putting back, so no letter repeats until the pool runs out. With "a" and "b"
// locked the pool has 24 letters: 23 open cells all differ, while 34 use each letter once and then
// 10 of them again. Typed letters in unlocked cells are overwritten.
void CrosswordGrid::FillCorssword() {
    refusal.clear();
    std::vector<std::string> enableAlphavetList;
    for (char letter = 'a'; letter <= 'z'; ++letter) enableAlphavetList.emplace_back(1, letter);
    for (const auto& locked : lockWordList) EraseOne(enableAlphavetList, locked);
    if (enableAlphavetList.empty()) {
        Refuse("FillCorssword is refused: the locked letters leave no letter to fill with.");
        return;
    }
    const std::vector<std::string> copyEnableAlphavetList = enableAlphavetList;
    for (auto& cell : wordList) {
        if (!cell.active || cell.isLock) continue;
        const int pick = random.Range(0, static_cast<int>(enableAlphavetList.size()));
        cell.word = enableAlphavetList[pick];
        enableAlphavetList.erase(enableAlphavetList.begin() + pick);
        if (enableAlphavetList.empty()) enableAlphavetList = copyEnableAlphavetList;
    }
    isFill = true;
}

// The size and the active flags stay as they are.
void CrosswordGrid::ResetCrossword() {
    refusal.clear();
    for (auto& cell : wordList) InitializeCell(cell);
    lockWordList.clear();
    isLock = false;
    isFill = false;
}

std::vector<std::string> CrosswordGrid::PresetRows() const {
    std::vector<std::string> rows;
    const size_t shown = ShownCount();
    for (size_t i = 0; i < shown; ++i) {
        // Dividing by `row` works because active cells have no gaps: in a 3x3 grid, cells 0, 3 and
        // 6 start rows. An empty cell still gets its comma, as in "a,,c".
        if (i % row == 0) {
            rows.emplace_back();
        } else {
            rows.back() += ',';
        }
        rows.back() += wordList[i].word;
    }
    return rows;
}

std::string CrosswordGrid::CopyCrossword() {
    refusal.clear();
    std::string text;
    for (const auto& line : PresetRows()) {
        if (!text.empty()) text += ",\n";
        text += fmt::format("\"{}\"", line);
    }
    Logger::Log(text);
    return text;
}

// Lays the word along a random path, one character per cell. `free` holds the cells the path may
// still use, `candidates` those the next character may take.
bool CrosswordGrid::RandomCorssword(std::string_view word) {
    refusal.clear();
    if (isFill) return Refuse("RandomCorssword is refused: the grid is filled, reset it first.");
    if (word.empty()) return Refuse("RandomCorssword is refused: the word is empty.");
    if (auto why = CellRefusal(word)) return Refuse("RandomCorssword is refused. " + *why);
    const int count = row * col;
    if (static_cast<int>(ShownCount()) < count)
        return Refuse("RandomCorssword is refused: make the grid first.");
    std::vector<int> free(count);
    for (int i = 0; i < count; ++i) free[i] = i;
    std::vector<int> candidates;
    const std::vector<std::string> letters = engine::SplitCharacters(word);
    for (size_t n = 0; n < letters.size(); ++n) {
        int at = 0;
        if (n == 0) {
            at = free[random.Range(0, count)];
            EraseOne(free, at);
            candidates = Neighbours(at, count);
        } else {
            // A dead end: the characters placed so far stay written and locked.
            if (candidates.empty()) return Refuse("nextEnableIndexes is ZERO");
            at = candidates[random.Range(0, static_cast<int>(candidates.size()))];
            // The cells beside the path that were not taken stay unused, so the path never touches itself.
            for (int candidate : candidates) EraseOne(free, candidate);
            candidates.clear();
            for (int next : Neighbours(at, count)) {
                if (Contains(free, next) && CheckEnableIndex(next, count, free)) candidates.push_back(next);
            }
        }
        // The letter goes in before the lock, because Lock records the cell's word as it stands.
        SetWord(at, letters[n]);
        Lock(at);
    }
    return true;
}

// Looks one step ahead only: a cell passes if some free cell lies beside it, so the path can still
// run into a dead end later.
bool CrosswordGrid::CheckEnableIndex(int checkIndex, int maxIndex, const std::vector<int>& free) const {
    int checkCount = 0;
    for (int neighbour : Neighbours(checkIndex, maxIndex)) {
        if (Contains(free, neighbour)) ++checkCount;
    }
    Logger::Log(fmt::format("checkIndex : {0},  checkCount : {1}", checkIndex, checkCount));
    return checkCount > 0;
}

bool CrosswordGrid::SetWord(size_t index, std::string word) {
    refusal.clear();
    if (auto why = CellRefusal(word)) return Refuse(*why);
    wordList[index].word = std::move(word);
    return true;
}

void CrosswordGrid::Lock(size_t index) {
    wordList[index].isLock = true;
    lockWordList.push_back(wordList[index].word);
}

// Finds the entry by the cell's present word, so the word must not have changed since Lock.
void CrosswordGrid::Unlock(size_t index) {
    wordList[index].isLock = false;
    EraseOne(lockWordList, wordList[index].word);
}

// Unlike LockCrossword, this also locks an empty cell; its empty entry matches no letter in the
// fill's alphabet.
void CrosswordGrid::OnClickLock(size_t index) {
    if (wordList[index].isLock) {
        Unlock(index);
    } else {
        Lock(index);
    }
}

// Leaves `lockWordList` alone, so callers that clear the whole grid must empty it themselves.
void CrosswordGrid::InitializeCell(Cell& cell) const {
    cell.word.clear();
    cell.isLock = false;
}

size_t CrosswordGrid::ShownCount() const {
    return static_cast<size_t>(
        std::count_if(wordList.begin(), wordList.end(), [](const Cell& c) { return c.active; }));
}

std::vector<int> CrosswordGrid::Neighbours(int index, int count) const {
    return CrosswordPreset::Neighbours(index, row, count);
}
