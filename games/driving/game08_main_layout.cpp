/*
 * Builds the node tree of the driving game and wires the private pointers its controllers work
 * with. Build makes the sky, then the scaled road space with its panels, blocks and car, then the
 * camera controller, and last the question box and frame. The panels hang in a group of their own
 * that the camera controller slides, while the car and the blocks stay put in the road space.
 * Sizes and positions inside that space are in road units, which ROAD_SCALE turns into canvas
 * units.
 */
#include "games/driving/game08_main_layout.h"

#include <array>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/driving/game08_back_ground_controller.h"
#include "games/driving/game08_camera_controller.h"
#include "games/driving/game08_item_controller.h"
#include "games/driving/game08_player_controller.h"
#include "games/frame/word_game_frame_layout.h"
#include "games/game02/game02_question_box_layout.h"
#include "shell/shell_style.h"
#include "shell/sky_gradient.h"
#include "shell/ui_art.h"

namespace {

constexpr float kPanelWidth = 640;
constexpr float kRoadHeight = 360;
constexpr float kSpaceHeight = 1440;  // 1080 canvas units at the road's scale
constexpr float kItemFontSize = 72;
constexpr float kQuestionCentreY = 250;
constexpr engine::Vec2 kStepsPosition{600, 470};  // top right, clear of the question

// Decorations by the road, a different set on each panel: behind the road, beside it, in the sky.
struct Decoration {
    const char* emoji;
    float size;
    engine::Vec2 position;
};
// The panel's index modulo four picks the row, so panels 1 and 5 share a set. Positions count from
// the panel's bottom left corner, in road units.
constexpr std::array<std::array<Decoration, 3>, 4> kDecorations = {{
    {{{"\xF0\x9F\x8C\xB3", 220, {180, 395}},
      {"\xF0\x9F\x8C\xBC", 80, {470, 40}},
      {"\xE2\x98\x81", 150, {330, 820}}}},
    {{{"\xF0\x9F\x8F\xA1", 200, {420, 385}},
      {"\xF0\x9F\x8C\xB7", 80, {150, 40}},
      {"\xF0\x9F\x90\xA6", 90, {220, 760}}}},
    {{{"\xF0\x9F\x8C\xB2", 220, {300, 395}},
      {"\xF0\x9F\x8C\xBB", 80, {560, 40}},
      {"\xE2\x98\x81", 130, {120, 800}}}},
    {{{"\xF0\x9F\x8C\xB4", 220, {470, 395}},
      {"\xF0\x9F\x8D\x84", 80, {120, 40}},
      {"\xF0\x9F\xA6\x8B", 80, {380, 740}}}},
}};

// With anchors and pivot all at the bottom left, the position is simply the offset between the two
// bottom left corners.
engine::UINode* AddBottomLeft(engine::UINode* parent, const char* name, engine::Vec2 size,
                              engine::Vec2 position) {
    auto* node = parent->AddChild<engine::UINode>(name);
    node->SetAnchors({0, 0}, {0, 0});
    node->SetPivot({0, 0});
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(position);
    return node;
}

// Unlike AddBottomLeft, this takes the centre of the box, because a body's box lies around its
// local position.
engine::PhysicsBody* AddBlock(engine::UINode* space, const char* name, engine::Vec2 centre,
                              engine::Vec2 size) {
    auto* block = space->AddChild<engine::PhysicsBody>(name);
    block->tag = std::string(Game08Main::BLOCK_TAG);
    block->SetType(engine::PhysicsBody::Type::Static);
    block->localPosition = centre;
    block->SetBox(size);
    return block;
}

}  // namespace

Game08ItemController* Game08MainLayout::AddItem(engine::UINode* panel) {
    // The item rewrites its own local position when it shows, bobs and hides, so a fixed, empty
    // node carries the offset within the panel. From 380, the heights -200 to 150 put the item's
    // centre 180 to 530 above the panel's bottom.
    auto* anchor =
        AddBottomLeft(panel, "itemAnchor", {0, 0}, {kPanelWidth / 2, Game08MainLayout::ITEM_ANCHOR_Y});
    auto* item = anchor->AddChild<Game08ItemController>("item");
    auto* banner = item->AddChild<engine::Image>("itemBanner");
    banner->sprite = UiArt::Load("game08_sign");
    // Slicing keeps the 56-unit borders undistorted while the middle stretches to the width
    // SetItemName sets for the word.
    banner->type = engine::ImageType::Sliced;
    banner->borders = {56, 56, 56, 56};
    banner->raycastTarget = false;
    item->itemBanner = banner;
    auto* text = item->AddChild<engine::Text>("itemText");
    text->fontSize = kItemFontSize;
    text->color = ShellStyle::NAVY;
    text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text->raycastTarget = false;
    item->itemText = text;
    item->SetActive(false);
    return item;
}

Game08BackGroundController* Game08MainLayout::AddPanel(engine::UINode* group, int index) {
    auto* panel =
        group->AddChild<Game08BackGroundController>("Game08BackGroundController" + std::to_string(index));
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetPivot({0, 0});
    panel->SetSizeDelta({kPanelWidth, kSpaceHeight});
    // Panels stand edge to edge: index 3 starts at 1920.
    panel->SetAnchoredPosition({kPanelWidth * static_cast<float>(index), 0});
    // Has to follow the placing above, since this is the place the panel goes back to in
    // Initialize.
    panel->initPosition = panel->localPosition;
    panel->baseTf = panel;
    for (const Decoration& d : kDecorations[static_cast<size_t>(index) % kDecorations.size()]) {
        engine::Text* decoration = ShellStyle::AddLabel(panel, "decoration", d.size, engine::Color::White(),
                                                        {d.size * 1.3f, d.size * 1.3f}, {});
        decoration->SetAnchors({0, 0}, {0, 0});
        decoration->SetAnchoredPosition(d.position);
        decoration->text = d.emoji;
        // Decorations start hidden; SetRandom decides later which of them show, through
        // bgObjArray.
        decoration->SetActive(false);
        panel->bgObjArray.push_back(decoration);
    }
    auto* road = panel->AddChild<engine::Image>("road");
    road->sprite = UiArt::Load("game08_road");
    road->raycastTarget = false;
    road->SetAnchors({0, 0}, {0, 0});
    road->SetPivot({0, 0});
    road->SetSizeDelta({kPanelWidth, kRoadHeight});
    road->SetAnchoredPosition({0, 0});
    panel->item = AddItem(panel);
    return panel;
}

Game08PlayerController* Game08MainLayout::AddCar(engine::UINode* space) {
    auto* car = space->AddChild<Game08PlayerController>("playerController");
    // Half the box height below 205 is 150, exactly GROUND_TOP, so the car starts at rest on the
    // road. A change to one of the three values needs the others checked.
    car->localPosition = Game08MainLayout::CAR_POSITION;
    car->SetFixedRotation(true);
    // Box2D does not update contacts between a sleeping body and a static one, so a car dozing on
    // the road would miss the items that slide into it.
    car->SetSleepingAllowed(false);
    car->SetMass(Game08MainLayout::CAR_MASS);
    car->SetBox(Game08MainLayout::CAR_BOX);
    auto* picture = car->AddChild<engine::Image>("characterImageObj");
    picture->sprite = UiArt::Load("game08_car");
    picture->raycastTarget = false;
    picture->SetSizeDelta({260, 170});
    picture->SetPivot({0.5f, 0.2f});
    // The pivot lies a fifth of the way up the picture, 34 units, so a position of -21 puts the
    // picture's lower edge at -55, the bottom of the car's box.
    picture->SetAnchoredPosition({0, -55 + 170 * 0.2f});
    car->characterImageObj = picture;
    return car;
}

Game08Main* Game08MainLayout::Build(engine::UINode* parent) {
    auto* game = parent->AddChild<Game08Main>("Game08Main");
    ShellStyle::Stretch(game);
    game->SetActive(false);

    auto* sky = game->AddChild<engine::Image>("sky");
    sky->sprite = SkyGradient::Texture();
    ShellStyle::Stretch(sky);

    engine::UINode* space = AddBottomLeft(game, "roadSpace", {kPanelWidth * 4, kSpaceHeight}, {0, 0});
    space->localScale = {ROAD_SCALE, ROAD_SCALE};
    game->roadSpace = space;
    // Eight panels make 5120 units, twice the visible width, so half of the ring lies out of
    // sight. The length matches maxDestPosX in Game08Main, and the two must change together.
    engine::UINode* group =
        AddBottomLeft(space, "bgGroupObj", {kPanelWidth * PANEL_COUNT, kSpaceHeight}, {0, 0});
    for (int i = 0; i < PANEL_COUNT; ++i) game->backGroundObjs.push_back(AddPanel(group, i));
    // The blocks belong to the space and not to the sliding group, so the ground stays under the
    // car. Its centre at 75 and height of 150 put its top at GROUND_TOP; the ceiling's lower face
    // is likewise at CEILING_Y.
    AddBlock(space, "ground", {kPanelWidth * 2, GROUND_TOP / 2}, {kPanelWidth * 4, GROUND_TOP});
    AddBlock(space, "ceiling", {kPanelWidth * 2, CEILING_Y + 50}, {kPanelWidth * 4, 100});
    game->playerController = AddCar(space);

    auto* camera = game->AddChild<Game08CameraController>("cameraController");
    camera->bgGroupObj = group;
    game->cameraController = camera;

    game->questionBox = Game02QuestionBoxLayout::Build(game, kQuestionCentreY);
    game->frame = WordGameFrameLayout::Build(game, kStepsPosition);
    return game;
}
