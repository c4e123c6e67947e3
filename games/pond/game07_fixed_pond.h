// The lotus pond of the sentence game: lays one sentence's words on a chain of neighbouring leaves
// that crosses the pond line by line, fills the other leaves with words of the unit's other
// sentences, and turns a few leaves into open water. The leaves and their neighbourhood are the
// authored layout; this only chooses which leaf carries which word. Presses and releases on the
// pond go to the game.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"

class Game07Lotus;

class Game07FixedPond : public engine::UINode,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    Game07FixedPond() { raycastTarget = true; }
    const char* ClassName() const override { return "Game07FixedPond"; }

    static constexpr int MAX_DECOY_LENGTH = 9;
    // The most words a path carries: the longest fixed route.
    static constexpr size_t MAX_PATH_WORDS = 9;
    // The leaves a short sentence starts on, and the routes a stuck walk falls back to, by the
    // number of words (from 3).
    static constexpr int SHORT_START_LOTUSES[] = {3, 4};
    static const std::vector<std::vector<int>>& FixedRoutes();
    // The words of a sentence as the pond lays them out (split at " ").
    static size_t WordCount(std::string_view sentence);

    engine::Callback<> ON_POINTER_DOWN;
    engine::Callback<> ON_POINTER_UP;

    void Initialize(std::vector<std::string> sentences, GameTypeLevel level);
    void Make(std::string_view sentence);
    void Remove();

    void OnPointerDown(const engine::PointerEvent&) override { ON_POINTER_DOWN(); }
    void OnPointerUp(const engine::PointerEvent&) override { ON_POINTER_UP(); }

    const std::vector<Game07Lotus*>& Lotuses() const { return lotuses; }
    const std::vector<Game07Lotus*>& MapPathList() const { return mapPathList; }
    // The leaf whose picture is this hit, or null.
    Game07Lotus* LotusOfHit(const engine::UINode* hit) const;

    // Whether a walk standing on a leaf of line `line` may hop to a leaf of line `nextLine`, with
    // `wordsLeft` words still to place (this one included).
    static bool PassesLineRule(int wordsLeft, int line, bool isStartLotus, int nextLine);

    static constexpr int maxLineIndex = 3;

private:
    friend struct Game07FixedPondLayout;

    void PrepareWords();
    Game07Lotus* ChooseStartLotus();
    void AdjustNeighbours(Game07Lotus* start);
    void FindNextPath(Game07Lotus* start);
    void ForcedMakePathForHigh();
    void SetPathLotus(Game07Lotus* lotus, const std::string& word);
    void PlaceDecoys();

    engine::UINode* lotusGroupHigh = nullptr;
    engine::UINode* lotusGroupLow = nullptr;
    std::vector<std::shared_ptr<engine::Texture>> lotusSprites;

    std::vector<Game07Lotus*> lotuses;
    std::vector<int> startLotusIndex;
    std::vector<Game07Lotus*> mapPathList;
    std::vector<std::string> exampleStrings;
    std::string correctString;
    std::vector<std::string> correctStrings;
    int correctStringsLength = 0;
    std::vector<std::string> splitExampleStringList;
    int countPathSum = 0;
    std::vector<Game07Lotus*> candidateLotuses;
    std::vector<Game07Lotus*> disableLotuses;
    GameTypeLevel gameTypeLevel = GameTypeLevel::HIGH;
};
