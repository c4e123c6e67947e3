/*
 * Builds the mole game's node tree and wires it into the private pointers of the game, its moles
 * and their signs. The scene is stacked from back to front as sky, field, moles, question box and
 * frame. Build makes only mole 0; the game calls BuildMole for the others when it opens, so all
 * five share one look.
 */
#include "games/mole/game02_main_layout.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/word_game_frame_layout.h"
#include "games/game02/game02_question_box_layout.h"
#include "games/mole/game02_example_banner.h"
#include "games/mole/game02_mole.h"
#include "shell/shell_style.h"
#include "shell/sky_gradient.h"
#include "shell/ui_art.h"

namespace {

constexpr float kQuestionCentreY = 250;
constexpr engine::Vec2 kStepsPosition{600, 470};
constexpr float kSignFontSize = 60;

// Pictures take no touches unless the caller turns that on, so eyes, arms and rim do not block a
// tap on the body.
engine::Image* AddPicture(engine::UINode* parent, const char* name, const char* art, engine::Vec2 size,
                          engine::Vec2 position) {
    auto* image = parent->AddChild<engine::Image>(name);
    image->sprite = UiArt::Load(art);
    image->raycastTarget = false;
    image->SetSizeDelta(size);
    image->SetAnchoredPosition(position);
    return image;
}

}  // namespace

Game02Mole* Game02MainLayout::BuildMole(engine::UINode* moleGroup, int index) {
    auto* mole = moleGroup->AddChild<Game02Mole>("Game02Mole" + std::to_string(index));
    mole->SetActive(false);
    mole->SetSizeDelta({300, 300});

    auto* space = mole->AddChild<engine::UINode>("holeSpace");
    space->SetSizeDelta({0, 0});
    space->localScale = {MOLE_SCALE, MOLE_SCALE};
    AddPicture(space, "hole", "game02_mole_hole", {160, 56}, {0, 0});
    // The body is drawn only above the hole's middle, so it seems to come out of the ground.
    auto* mask = space->AddChild<engine::UINode>("holeMask");
    mask->clipChildren = true;
    // Its origin is the hole's middle; it reaches down to the front edge of the opening.
    mask->SetPivot({0.5f, 16.0f / 300});
    // With the pivot 16 units above the lower edge, the 300 high window reaches 16 below and 284
    // above the hole's middle, which MOLE_SCALE turns into 24 and 426.
    mask->SetSizeDelta({420, 300});
    mask->SetAnchoredPosition({0, 0});

    auto* body = mask->AddChild<engine::UINode>("bodyGroup");
    body->SetSizeDelta({96, 100});
    mole->bodyGroup = body;
    auto* picture = AddPicture(body, "body", "game02_mole_body", {96, 100}, {0, 0});
    picture->raycastTarget = true;  // a tap on the mole reaches it
    mole->normalEye = AddPicture(body, "normalEye", "game02_mole_eyes", {60, 20}, {0, 24});
    mole->blinkEye = AddPicture(body, "blinkEye", "game02_mole_blink", {60, 20}, {0, 24});

    // Added after the mask and outside it, so the rim is drawn over the body and is not clipped.
    AddPicture(space, "holeFront", "game02_mole_hole_front", {160, 56}, {0, 0});  // the rim before the body

    // As children of the body node, arms and sign move with it and are clipped by the same mask.
    auto* arms = body->AddChild<engine::UINode>("armsGroup");
    arms->SetSizeDelta({140, 60});
    arms->SetAnchoredPosition({0, 66});
    mole->armsGroup = arms;
    AddPicture(arms, "arms", "game02_mole_arms", {140, 60}, {0, 0});
    auto* banner = arms->AddChild<Game02ExampleBanner>("exampleBanner");
    // Cancels MOLE_SCALE: 1.5 times 1/1.5 is 1, so the sizes from BannerSize hold unscaled, while
    // the offset of 62 is still enlarged to 93.
    banner->localScale = {1 / MOLE_SCALE, 1 / MOLE_SCALE};
    banner->SetAnchoredPosition({0, 62});
    mole->exampleBanner = banner;
    auto* sign = banner->AddChild<engine::Image>("bannerImageRectTf");
    sign->sprite = UiArt::Load("game08_sign");
    sign->type = engine::ImageType::Sliced;
    sign->borders = {56, 56, 56, 56};
    banner->bannerImageRectTf = sign;
    banner->wordText =
        ShellStyle::AddLabel(banner, "wordText", kSignFontSize, ShellStyle::NAVY,
                             {Game02ExampleBanner::MIN_WIDTH, Game02ExampleBanner::ONE_LINE_HEIGHT}, {});
    // Needs both pointers set, since SetWordText passes over whichever is null.
    banner->SetWordText("");
    return mole;
}

Game02Main* Game02MainLayout::Build(engine::UINode* parent) {
    auto* game = parent->AddChild<Game02Main>("Game02Main");
    ShellStyle::Stretch(game);
    game->SetActive(false);

    auto* sky = game->AddChild<engine::Image>("sky");
    sky->sprite = SkyGradient::Texture();
    ShellStyle::Stretch(sky);
    auto* field = game->AddChild<engine::Image>("field");
    field->sprite = UiArt::Load("game02_mole_field");
    field->raycastTarget = false;
    // Anchored to the whole bottom edge, the field takes its parent's width with a delta of 0 and
    // is 720 high.
    field->SetAnchors({0, 0}, {1, 0});
    field->SetPivot({0.5f, 0});
    field->SetSizeDelta({0, 720});

    auto* group = game->AddChild<engine::UINode>("moleGroup");
    ShellStyle::Stretch(group);
    game->moleGroup = group;
    game->templateMole = BuildMole(group, 0);

    game->questionBox = Game02QuestionBoxLayout::Build(game, kQuestionCentreY);
    game->frame = WordGameFrameLayout::Build(game, kStepsPosition);
    return game;
}
