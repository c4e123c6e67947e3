/*
 * Builds the node tree of the falling letters screen and hands back the game, switched off, with
 * its private node pointers filled. Build adds the children from back to front, because later
 * siblings are drawn over earlier ones, and leaves the character and the word box to two helpers.
 * The positions at the top are shared: the room for the word box is worked out from the picture
 * and the pass button, so moving either one also changes how far the box may reach.
 */
#include "games/letters/game01_main_layout.h"

#include <string>

#include "engine/ui/button.h"
#include "games/frame/word_game_frame_layout.h"
#include "games/letters/game01_correct_word_box.h"
#include "games/letters/game01_example_layout.h"
#include "games/letters/game01_player.h"
#include "games/letters/game01_touch_area.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

constexpr engine::Vec2 kPicturePosition{-540, 210};  // clear of the navigator's buttons
constexpr float kPictureCard = 330;
constexpr engine::Vec2 kWordBoxPosition{60, 290};
constexpr engine::Vec2 kPassPosition{800, 330};
constexpr float kPassSize = 180;
constexpr float kWordBoxGap = 30;  // between the word box and the picture or the pass button
constexpr float kWordInset = 80;   // the letters keep clear of the box's rounded ends
// Used with both signs, so the two indicators stand mirrored about the centre.
constexpr float kIndicatorX = 830;
constexpr float kIndicatorY = -420;

// Makes a picture that is only looked at: it is no raycast target, so a touch on it goes through
// to the touch area behind.
engine::Image* Decoration(engine::UINode* parent, std::string name, std::string_view art, engine::Vec2 size,
                          engine::Vec2 position) {
    auto* image = parent->AddChild<engine::Image>(std::move(name));
    image->sprite = UiArt::Load(art);
    image->SetSizeDelta(size);
    image->SetAnchoredPosition(position);
    image->raycastTarget = false;
    return image;
}

// A plain node over the whole screen: its children's local positions are canvas units from the
// screen's centre, the frame both the letters and the character move in.
engine::UINode* Playfield(engine::UINode* parent, std::string name) {
    auto* group = parent->AddChild<engine::UINode>(std::move(name));
    ShellStyle::Stretch(group);
    return group;
}

}  // namespace

// The picture is a child stretched over the player node, so mirroring the player's scale to face
// left turns the picture with it.
Game01Player* Game01MainLayout::BuildPlayer(engine::UINode* parent) {
    auto* player = parent->AddChild<Game01Player>("player");
    player->SetSizeDelta({260, 300});
    player->charImage = player->AddChild<engine::Image>("charImage");
    ShellStyle::Stretch(player->charImage);
    player->charImage->raycastTarget = false;
    player->charImage->sprite = UiArt::Load("game01_char_idle");
    player->charAnimator = player->AddChild<engine::Animator>("charAnimator");
    engine::Animator* animator = player->charAnimator;
    // The callback keeps a plain pointer to the image, so the image has to live as long as the
    // animator; both are children of the player.
    animator->ON_FRAME = [image = player->charImage](const std::shared_ptr<engine::Texture>& frame) {
        image->sprite = frame;
    };
    auto idle = UiArt::Load("game01_char_idle");
    // Five open-eyed frames and one blink share the loop, and the idle texture is loaded once for
    // all five.
    animator->AddState({"idle", {idle, idle, idle, idle, idle, UiArt::Load("game01_char_blink")}, 3});
    animator->AddState({"correct", {UiArt::Load("game01_char_correct")}, 1});
    animator->AddState({"wrong", {UiArt::Load("game01_char_wrong")}, 1});
    // "state" 0 (none) and 1 (idle) rest; 2 cheers; 3 is sorry.
    using C = engine::AnimatorCondition;
    animator->AddTransition({"", "idle", {{"state", C::Equals, Game01Player::STATE_NONE}}});
    animator->AddTransition({"", "idle", {{"state", C::Equals, Game01Player::STATE_IDLE}}});
    animator->AddTransition({"", "correct", {{"state", C::Equals, Game01Player::STATE_CORRECT}}});
    animator->AddTransition({"", "wrong", {{"state", C::Equals, Game01Player::STATE_WRONG}}});
    player->SetAnchoredPosition(Game01Player::INIT_POSITION);
    return player;
}

Game01CorrectWordBox* Game01MainLayout::BuildWordBox(engine::UINode* parent) {
    auto* box = parent->AddChild<Game01CorrectWordBox>("correctWordBox");
    box->SetAnchoredPosition(kWordBoxPosition);
    box->SetSizeDelta({600, 180});
    box->wordBoxRectTf = box->AddChild<engine::Image>("wordBoxRectTf");
    box->wordBoxRectTf->sprite = UiArt::Load("panel");
    // Slicing keeps the 60-unit corners undistorted when the panel changes width. At a height of
    // 180, 60 units are left between the top and bottom borders.
    box->wordBoxRectTf->type = engine::ImageType::Sliced;
    box->wordBoxRectTf->borders = {60, 60, 60, 60};
    box->wordBoxRectTf->SetSizeDelta({600, 180});
    box->wordBoxRectTf->raycastTarget = false;
    // Distance from the box's centre to its left limit: -540 + 165 + 30 - 60 = -405.
    box->roomLeft = kPicturePosition.x + kPictureCard / 2 + kWordBoxGap - kWordBoxPosition.x;
    // The right limit likewise: 800 - 90 - 30 - 60 = 620. The two sides are unequal, so a wide box
    // cannot simply grow evenly about its centre.
    box->roomRight = kPassPosition.x - kPassSize / 2 - kWordBoxGap - kWordBoxPosition.x;
    box->wordText =
        ShellStyle::AddLabel(box->wordBoxRectTf, "wordText", 120, ShellStyle::NAVY, {0, 0}, {0, 6});
    ShellStyle::Stretch(box->wordText);
    // Has to follow Stretch: the size is now relative to the parent, so a 600-wide box leaves 520
    // for the letters.
    box->wordText->SetSizeDelta({-kWordInset, 0});
    return box;
}

Game01Main* Game01MainLayout::Build(engine::UINode* parent) {
    auto* game = parent->AddChild<Game01Main>("Game01Main");
    auto* background = game->AddChild<engine::Image>("background");
    ShellStyle::Stretch(background);
    background->sprite = UiArt::Load("game01_bg");
    background->raycastTarget = false;
    // Added right after the background, so it lies under the rest. Pictures above it let touches
    // through, while the pass button takes its own.
    game->touchArea = game->AddChild<Game01TouchArea>("touchArea");
    ShellStyle::Stretch(game->touchArea);

    // The letters fall behind the picture and the word box, which stay readable.
    game->exampleGroup = Playfield(game, "exampleGroup");
    auto* card = ShellStyle::AddPanel(game, {kPictureCard, kPictureCard}, kPicturePosition);
    card->raycastTarget = false;
    game->exampleImage = card->AddChild<engine::Image>("exampleImage");
    game->exampleImage->SetSizeDelta({280, 280});
    game->exampleImage->raycastTarget = false;
    game->correctWordBox = BuildWordBox(game);

    // This letter also plays: the group holds five children during a game, this one and four
    // copies, and one after closing.
    game->exampleObj = Game01ExampleLayout::Build(game->exampleGroup, "Game01Example0");
    for (int i = 0; i < Game01Main::MATERIAL_SPRITE_COUNT; ++i) {
        game->materialSprites[static_cast<size_t>(i)] = UiArt::Load("game01_item" + std::to_string(i));
    }
    game->exampleObj->SetExamImage(game->materialSprites[0]);
    game->playerGroup = Playfield(game, "playerGroup");
    game->player = BuildPlayer(game->playerGroup);

    game->leftButtonImage =
        Decoration(game, "leftButtonImage", "arrow_left", {160, 160}, {-kIndicatorX, kIndicatorY});
    game->rightButtonImage =
        Decoration(game, "rightButtonImage", "arrow_right", {160, 160}, {kIndicatorX, kIndicatorY});
    game->passButton = game->AddChild<engine::Button>("passButton");
    game->passButton->sprite = UiArt::Load("game_pass_button");
    game->passButton->SetSizeDelta({kPassSize, kPassSize});
    game->passButton->SetAnchoredPosition(kPassPosition);

    // Comes last so that the frame's popups cover the playfield and the pass button.
    game->frame = WordGameFrameLayout::Build(game, WordGameFrameLayout::STEPS_TOP_CENTRE, {0, 20});
    // Stays hidden until opened; the game has to be activated as well as initialized.
    game->SetActive(false);
    return game;
}
