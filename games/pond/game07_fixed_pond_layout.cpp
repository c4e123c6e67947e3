#include "games/pond/game07_fixed_pond_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/pond/game07_lotus.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

// Every hop of the fixed routes and of the adjusted neighbourhoods (3 to 0, 4 and 6; 4 to 1, 5
// and 6) is one of these neighbours: leaves 200 to 560 units apart whose straight hop passes at
// least 140 units from any other leaf's centre. The leaves ring leaf 3 on the start side and leaf
// 6 in the middle of the pond. Every such pair is a neighbour, so that the walk rarely needs a
// fixed route (a 5-word sentence about 1 time in 11, a 6-word one 1 in 3).
const std::vector<Game07FixedPondLayout::Leaf>& Game07FixedPondLayout::Leaves() {
    static const std::vector<Leaf> leaves = {
        {{-690, 270}, 0, {1, 3, 4}, true, false},            // 0
        {{-740, 20}, 0, {0, 2, 3, 4, 5}, false, true},       // 1
        {{-710, -240}, 0, {1, 3, 5}, false, true},           // 2
        {{-410, 10}, 0, {0, 1, 2, 4, 5, 6}, true, false},    // 3
        {{-240, 270}, 1, {0, 1, 3, 5, 6}, true, false},      // 4
        {{-260, -260}, 1, {1, 2, 3, 4, 6, 7}, false, true},  // 5
        {{40, 10}, 2, {3, 4, 5, 7, 8, 9}, false, false},     // 6
        {{100, -300}, 2, {5, 6, 9}, false, true},            // 7
        {{490, 130}, 3, {6, 9, 10}, false, false},           // 8
        {{440, -220}, 3, {6, 7, 8, 10}, false, false},       // 9
        {{610, -40}, 3, {8, 9}, false, true},                // 10
    };
    return leaves;
}

namespace {

// The clear water kept between two leaves side by side.
constexpr float kLeafGap = 24;
// The word keeps clear of the leaf's rounded ends.
constexpr float kWordInset = 50;

// No wider than the horizontal distance to any leaf beside it (less the gap): two neighbours at
// their widest then still stand apart.
float RoomBeside(size_t index) {
    const auto& leaves = Game07FixedPondLayout::Leaves();
    float room = 0;
    for (size_t other = 0; other < leaves.size(); ++other) {
        const engine::Vec2 d = leaves[other].position - leaves[index].position;
        if (other == index || std::abs(d.y) >= Game07FixedPondLayout::LEAF_HEIGHT + kLeafGap) continue;
        const float beside = std::abs(d.x) - kLeafGap;
        room = room == 0 ? beside : std::min(room, beside);
    }
    return room;
}

}  // namespace

Game07Lotus* Game07FixedPondLayout::AddLeaf(engine::UINode* group, int index, const Leaf& leaf,
                                            std::shared_ptr<engine::Texture> picture) {
    auto* lotus = group->AddChild<Game07Lotus>("Game07Lotus" + std::to_string(index));
    lotus->SetSize({Game07Lotus::MIN_WIDTH, Game07FixedPondLayout::LEAF_HEIGHT});
    lotus->SetAnchoredPosition(leaf.position);
    lotus->lineIndex = leaf.lineIndex;
    lotus->useStartLotus = leaf.useStartLotus;
    lotus->useDisableLotus = leaf.useDisableLotus;

    lotus->initPosition = leaf.position;
    lotus->initImageHeight = LEAF_HEIGHT;
    lotus->maxWidth = RoomBeside(static_cast<size_t>(index));

    auto* image = lotus->lotusImage = lotus->AddChild<engine::Image>("lotusImage");
    ShellStyle::Stretch(image);
    image->sprite = std::move(picture);
    auto* text = lotus->wordText = lotus->AddChild<engine::Text>("wordText");
    ShellStyle::Stretch(text);
    text->SetSizeDelta({-kWordInset, 0});
    text->raycastTarget = false;
    text->fontSize = WORD_FONT_SIZE;
    text->color = ShellStyle::NAVY;
    text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    return lotus;
}

Game07FixedPond* Game07FixedPondLayout::Build(engine::UINode* parent) {
    auto* pond = parent->AddChild<Game07FixedPond>("pond");
    ShellStyle::Stretch(pond);
    pond->lotusSprites = {UiArt::Load("lotus_leaf"), UiArt::Load("lotus_leaf_flower"),
                          UiArt::Load("lotus_leaf_bud")};

    pond->lotusGroupHigh = pond->AddChild<engine::UINode>("lotusGroupHigh");
    ShellStyle::Stretch(pond->lotusGroupHigh);
    pond->lotusGroupLow = pond->AddChild<engine::UINode>("lotusGroupLow");
    ShellStyle::Stretch(pond->lotusGroupLow);
    pond->lotusGroupLow->SetActive(false);

    std::vector<Game07Lotus*> leaves;
    for (size_t i = 0; i < Leaves().size(); ++i) {
        leaves.push_back(
            AddLeaf(pond->lotusGroupHigh, static_cast<int>(i), Leaves()[i], pond->lotusSprites[0]));
    }
    for (size_t i = 0; i < Leaves().size(); ++i) {
        Game07Lotus* lotus = leaves[i];
        for (int near : Leaves()[i].nearLotuses)
            lotus->nearLotuses.push_back(leaves[static_cast<size_t>(near)]);
    }
    return pond;
}
