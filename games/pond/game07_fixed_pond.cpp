/*
 * Deals one sentence out over the leaves. Initialize gathers the leaves and the unit's sentences;
 * after that, Make runs once for each sentence and its steps build on one another. The words are
 * split, a start leaf is chosen, its neighbours may be rewritten, and a random walk places word
 * after word, falling back to a fixed route when it gets stuck. Leaves the walk did not mark with
 * isPath then get decoys or become water. The steps share countPathSum, the number of words still
 * to place, so their order matters.
 */
#include "games/pond/game07_fixed_pond.h"

#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/render/utf8.h"
#include "games/pond/game07_lotus.h"

namespace {

// Empty pieces are kept: "a  b" gives "a", "" and "b", and an empty text gives one empty word. The
// result therefore has at least one entry, which FindNextPath relies on when it reads the first
// word.
std::vector<std::string> SplitAtSpaces(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        // After the last space the count is huge, and substr cuts it down to the rest of the text.
        words.emplace_back(text.substr(start, space - start));
        if (space == std::string_view::npos) return words;
        start = space + 1;
    }
}

bool Contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Draws without putting back, so an entry can't be picked twice. The index must lie inside the
// list.
template <class T>
T TakeAt(std::vector<T>& list, int index) {
    T item = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return item;
}

// The upper bound is exclusive, so the result is a valid index as long as the list isn't empty;
// callers check that first.
int DrawIndex(size_t count) {
    return engine::Random::Shared().Range(0, static_cast<int>(count));
}

}  // namespace

const std::vector<std::vector<int>>& Game07FixedPond::FixedRoutes() {
    // Row r holds the route for r + 3 words and has exactly that many leaves: 5 words use row 2,
    // which is 0, 4, 5, 7, 9.
    static const std::vector<std::vector<int>> routes = {
        {3, 6, 9},
        {0, 4, 6, 9},
        {0, 4, 5, 7, 9},
        {3, 4, 1, 5, 6, 9},
        {0, 4, 1, 5, 6, 7, 9},
        {3, 0, 1, 4, 5, 7, 6, 8},
        {0, 3, 4, 1, 2, 5, 6, 7, 9},
    };
    return routes;
}

size_t Game07FixedPond::WordCount(std::string_view sentence) {
    return SplitAtSpaces(sentence).size();
}

void Game07FixedPond::Initialize(std::vector<std::string> sentences, GameTypeLevel level) {
    exampleStrings = std::move(sentences);
    gameTypeLevel = level;
    lotuses.clear();
    // Child order becomes the leaf index that the fixed routes, the short starts and
    // AdjustNeighbours use, so reordering the group's children changes them all. The pointers are
    // borrowed from the group.
    for (const auto& child : lotusGroupHigh->Children()) {
        if (auto* lotus = dynamic_cast<Game07Lotus*>(child.get())) lotuses.push_back(lotus);
    }
    lotusGroupHigh->SetActive(true);
    lotusGroupLow->SetActive(false);
    mapPathList.clear();
    splitExampleStringList.clear();
    candidateLotuses.clear();
    disableLotuses.clear();
}

void Game07FixedPond::Make(std::string_view sentence) {
    startLotusIndex.clear();
    for (size_t i = 0; i < lotuses.size(); ++i) {
        lotuses[i]->Initialize();
        if (lotuses[i]->useStartLotus) startLotusIndex.push_back(static_cast<int>(i));
    }
    correctString = sentence;
    PrepareWords();
    Game07Lotus* start = ChooseStartLotus();
    if (!start) {
        engine::Logger::Error("Game07FixedPond.Make >> the pond has no leaf to start on");
        return;
    }
    // Must come before the walk, whose first hop already reads the start leaf's neighbours.
    AdjustNeighbours(start);
    FindNextPath(start);
    PlaceDecoys();
}

void Game07FixedPond::PrepareWords() {
    correctStrings = SplitAtSpaces(correctString);
    correctStringsLength = static_cast<int>(correctStrings.size());
    splitExampleStringList.clear();
    for (const std::string& other : exampleStrings) {
        if (other == correctString) continue;
        for (std::string& word : SplitAtSpaces(other)) {
            // An empty word (a doubled space) would be a leaf that reads as nothing.
            if (word.empty() || engine::CharacterCount(word) > MAX_DECOY_LENGTH) continue;
            // Each decoy word enters the pool once, however many sentences contain it.
            if (!Contains(splitExampleStringList, word)) splitExampleStringList.push_back(std::move(word));
        }
    }
    // A word of the sentence itself must not also lie on a decoy leaf. The match is exact, so
    // "The" doesn't remove "the".
    std::erase_if(splitExampleStringList,
                  [this](const std::string& w) { return Contains(correctStrings, w); });
}

// Up to 4 words start on leaf 3 or 4, 5 to 8 words on a random marked leaf, and 9 or more on the
// first marked one. Gives null when the pond has too few leaves for the chosen index.
Game07Lotus* Game07FixedPond::ChooseStartLotus() {
    countPathSum = correctStringsLength;
    mapPathList.clear();
    std::vector<int> candidates = startLotusIndex;
    if (correctStringsLength <= 4 || candidates.empty()) {
        candidates.assign(std::begin(SHORT_START_LOTUSES), std::end(SHORT_START_LOTUSES));
    }
    int index = candidates[static_cast<size_t>(DrawIndex(candidates.size()))];
    if (correctStringsLength >= 9 && !startLotusIndex.empty()) index = startLotusIndex.front();
    return index < static_cast<int>(lotuses.size()) ? lotuses[static_cast<size_t>(index)] : nullptr;
}

// The changes stay on the leaves: later sentences of the game see them.
void Game07FixedPond::AdjustNeighbours(Game07Lotus* start) {
    const auto leaf = [this](size_t i) { return lotuses[i]; };
    // Leaf 6 is the highest index used below.
    if (lotuses.size() < 7) return;
    if (correctStringsLength == 3) {
        start->nearLotuses = {leaf(6)};
    } else if (correctStringsLength >= 4 && start->nearLotuses.size() <= 1) {
        if (start == leaf(3)) start->nearLotuses = {leaf(0), leaf(4)};
        if (start == leaf(4)) start->nearLotuses = {leaf(1), leaf(5), leaf(6)};
    }
}

bool Game07FixedPond::PassesLineRule(int wordsLeft, int line, bool isStartLotus, int nextLine) {
    const int ahead = maxLineIndex - line;
    if (wordsLeft <= ahead) return nextLine > line;
    // Two words with one line ahead: the first stays on this line, the second crosses.
    if (ahead == 1) return wordsLeft == 2 ? nextLine == line : nextLine <= line;
    if (isStartLotus || wordsLeft == ahead + 1) return nextLine >= line;
    if (wordsLeft == ahead + 2) return nextLine <= line;
    return nextLine < line;
}

// A greedy walk without backtracking. The first word is placed before the loop, so countPathSum
// counts just the words after it when the first hop is tested.
void Game07FixedPond::FindNextPath(Game07Lotus* start) {
    SetPathLotus(start, correctStrings[0]);
    Game07Lotus* current = start;
    for (int i = 1; i < correctStringsLength; ++i) {
        candidateLotuses.clear();
        for (Game07Lotus* next : current->nearLotuses) {
            if (!next->isPath &&
                PassesLineRule(countPathSum, current->lineIndex, current->useStartLotus, next->lineIndex)) {
                candidateLotuses.push_back(next);
            }
        }
        if (candidateLotuses.empty()) {
            engine::Logger::Log("pathLotus is NULL");
            ForcedMakePathForHigh();
            return;
        }
        current = candidateLotuses[static_cast<size_t>(DrawIndex(candidateLotuses.size()))];
        SetPathLotus(current, correctStrings[static_cast<size_t>(i)]);
    }
}

// The leaves of the abandoned walk keep their words, so they get no decoy either.
void Game07FixedPond::ForcedMakePathForHigh() {
    mapPathList.clear();
    const size_t route = static_cast<size_t>(correctStringsLength - 3);
    // Only 3 to 9 words have a route; otherwise the path is left empty. For fewer than 3 words the
    // unsigned index wraps, so the length is tested first.
    if (correctStringsLength < 3 || route >= FixedRoutes().size()) return;
    for (size_t i = 0; i < FixedRoutes()[route].size(); ++i) {
        SetPathLotus(lotuses[static_cast<size_t>(FixedRoutes()[route][i])], correctStrings[i]);
    }
}

void Game07FixedPond::SetPathLotus(Game07Lotus* lotus, const std::string& word) {
    lotus->SetWordText(word);
    if (!lotusSprites.empty())
        lotus->SetImageSprite(lotusSprites[static_cast<size_t>(DrawIndex(lotusSprites.size()))]);
    lotus->isPath = true;
    mapPathList.push_back(lotus);
    --countPathSum;
}

void Game07FixedPond::PlaceDecoys() {
    disableLotuses.clear();
    bool ranOut = false;
    for (Game07Lotus* lotus : lotuses) {
        if (lotus->isPath) continue;
        // A marked leaf gets a decoy and may still be turned into water below.
        if (lotus->useDisableLotus) disableLotuses.push_back(lotus);
        if (splitExampleStringList.empty()) {
            engine::Logger::Log("splitExampleStringList count is ZERO.");
            ranOut = true;
            break;
        }
        lotus->SetWordText(TakeAt(splitExampleStringList, DrawIndex(splitExampleStringList.size())));
    }
    // Zero, one or two leaves.
    const int emptied = engine::Random::Shared().Range(0, 3);
    for (int k = 0; k < emptied && !disableLotuses.empty(); ++k) {
        Game07Lotus* water = TakeAt(disableLotuses, DrawIndex(disableLotuses.size()));
        water->SetEmpaty(true);
        water->SetWordText("");
    }
    disableLotuses.clear();
    if (!ranOut) return;
    // Once the pool has run dry, leaves without a word would be blank, so they become water too.
    for (Game07Lotus* lotus : lotuses) {
        if (lotus->Word().empty()) lotus->SetEmpaty(true);
    }
}

Game07Lotus* Game07FixedPond::LotusOfHit(const engine::UINode* hit) const {
    for (Game07Lotus* lotus : lotuses) {
        if (lotus->HitTarget() == hit) return lotus;
    }
    return nullptr;
}

// Drops the borrowed leaf pointers without destroying the leaves. The groups and sprites stay, so
// Initialize can set the pond up again.
void Game07FixedPond::Remove() {
    lotuses.clear();
    ON_POINTER_DOWN.Reset();
    ON_POINTER_UP.Reset();
    exampleStrings.clear();
    correctString.clear();
    correctStrings.clear();
    splitExampleStringList.clear();
    mapPathList.clear();
    startLotusIndex.clear();
    candidateLotuses.clear();
    disableLotuses.clear();
}
