/*
 * Builds the pond screen as a tree of nodes under a hidden Game07Main and stores the parts the
 * game drives in its private pointers, which the friend declarations open to this struct. Build()
 * adds the parts from the water up to the frame's panels. Nothing is started here, but
 * Game07Main::Initialize() uses the pond, frog, hint, question box and marker line without
 * checking them, so they must be set by the time Build() returns.
 */
#include "games/pond/game07_main_layout.h"

#include "engine/ui/ui_line.h"
#include "engine/world/animator.h"
#include "games/frame/word_game_frame_layout.h"
#include "games/pond/game07_fixed_pond_layout.h"
#include "games/pond/game07_frog.h"
#include "games/pond/game07_hint.h"
#include "games/pond/game07_question_box.h"
#include "games/pond/game07_water_wave.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

// Where the ripples rest on the open water, from the screen's centre.
constexpr engine::Vec2 RIPPLES[] = {{-60, 160}, {260, -120},  {-520, -120},
                                    {280, 330}, {-120, -430}, {700, 120}};
constexpr engine::Vec2 HINT_SIZE{940, 120};
constexpr float HINT_FONT_SIZE = 56;  // the size the course measures its hint widths at

std::vector<std::shared_ptr<engine::Texture>> Pictures(std::initializer_list<const char*> names) {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (const char* name : names) pictures.push_back(UiArt::Load(name));
    return pictures;
}

// An animator that shows its frames in `image`.
engine::Animator* AddImageAnimator(engine::Image* image) {
    // The animator is a child of the image it draws into, so the pointer captured below is its own
    // parent.
    auto* animator = image->AddChild<engine::Animator>("animator");
    animator->ON_FRAME = [image](const std::shared_ptr<engine::Texture>& frame) { image->sprite = frame; };
    return animator;
}

}  // namespace

Game07Main* Game07MainLayout::Build(engine::UINode* parent) {
    auto* game = parent->AddChild<Game07Main>("Game07Main");
    // Hidden before it has children, and returned that way; the caller shows it once it has its
    // data.
    game->SetActive(false);
    BuildWater(game);
    game->pond = Game07FixedPondLayout::Build(game);
    // The order of these calls is the stacking order: the trace lies over the leaves, the frog
    // over the trace, and the frame's panels over them all.
    game->markerLine = game->AddChild<engine::UILine>("markerLine");
    ShellStyle::Stretch(game->markerLine);
    game->markerLine->width = 28;
    game->markerLine->color = {1, 1, 1, 0.55f};  // the words stay readable under the trace
    BuildFrog(game);
    BuildQuestionBox(game);
    BuildHint(game);
    const WordGameFrame frame = WordGameFrameLayout::Build(game);
    // Game07Main::Frame() puts these three pointers together again each time it is asked for the
    // frame.
    game->progressStepComponent = frame.progressStepComponent;
    game->displayCorrect = frame.displayCorrect;
    game->startOverPopup = frame.startOverPopup;
    return game;
}

void Game07MainLayout::BuildWater(Game07Main* game) {
    auto* water = game->AddChild<engine::Image>("pondWater");
    ShellStyle::Stretch(water);
    water->sprite = UiArt::Load("pond_water");
    // Decoration takes no touches here and below, which keeps it out of the hits whose front one
    // the game reads as the leaf.
    water->raycastTarget = false;
    auto* waves = game->AddChild<Game07WaterWave>("waterWave");
    ShellStyle::Stretch(waves);
    waves->bgGroup = waves->AddChild<engine::UINode>("bgGroup");
    ShellStyle::Stretch(waves->bgGroup);
    const auto frames = Pictures({"ripple_0", "ripple_1", "ripple_2"});
    int index = 0;
    for (engine::Vec2 at : RIPPLES) {
        // The running index gives each ripple its own name, ripple0 to ripple5, in the order of
        // RIPPLES.
        auto* ripple = waves->bgGroup->AddChild<engine::Image>("ripple" + std::to_string(index++));
        ripple->SetSize({200, 80});
        ripple->SetAnchoredPosition(at);
        ripple->raycastTarget = false;
        AddImageAnimator(ripple)->AddState({"ripple", frames, 2.5f});
    }
}

void Game07MainLayout::BuildFrog(Game07Main* game) {
    auto* frog = game->frog = game->AddChild<Game07Frog>("frog");
    frog->SetSize({200, 180});
    frog->SetAnchoredPosition(frog->initPosVector);
    frog->frogImage = frog->AddChild<engine::Image>("frogImage");
    ShellStyle::Stretch(frog->frogImage);
    frog->frogImage->raycastTarget = false;  // the finger traces the leaves under it
    frog->frogImage->sprite = UiArt::Load("frog_idle");
    auto* animator = frog->frogAnimator = AddImageAnimator(frog->frogImage);
    // One blink in six frames: repeating the open-eyed picture is what spaces the blinks out, so
    // removing repeats makes the frog blink more often.
    const auto idle =
        Pictures({"frog_idle", "frog_idle", "frog_idle", "frog_idle", "frog_idle", "frog_blink"});
    animator->AddState({"idle", idle, 4});
    animator->AddState({"correct", Pictures({"frog_happy"}), 4});
    animator->AddState({"wrong", Pictures({"frog_sad"}), 4});
    // A state's place in this array is the value its transition compares with ANI_STATE_KEY: 0 is
    // idle, 1 correct, 2 wrong. Reordering the names would show the wrong face.
    const char* states[] = {"idle", "correct", "wrong"};
    for (int value = 0; value < 3; ++value) {
        animator->AddTransition(
            {"", states[value], {{Game07Frog::ANI_STATE_KEY, engine::AnimatorCondition::Equals, value}}});
    }
}

void Game07MainLayout::BuildQuestionBox(Game07Main* game) {
    // Top right, above the leaf below it (leaf 8 reaches up to y 205): a box over a leaf would
    // take the touches on that part of it.
    constexpr engine::Vec2 kBoxSize{420, 300};
    auto* box = game->questionBox = game->AddChild<Game07QuestionBox>("questionBox");
    box->SetSize(kBoxSize);
    // Centred at y 370 and 300 high, the box ends at y 220, which leaves 15 above that leaf; a
    // taller or lower box uses up this gap first.
    box->SetAnchoredPosition({700, 370});
    box->highLevelGroup = box->AddChild<engine::UINode>("highLevelGroup");
    ShellStyle::Stretch(box->highLevelGroup);
    ShellStyle::AddPanel(box->highLevelGroup, kBoxSize, {0, 0});
    box->highLevelQuestionImage = box->highLevelGroup->AddChild<engine::Image>("highLevelQuestionImage");
    box->highLevelQuestionImage->SetSize({250, 250});
    box->highLevelQuestionImage->SetAnchoredPosition({-60, 0});
    box->highLevelQuestionImage->raycastTarget = false;
    auto* listen = box->highLevelListenButton =
        box->highLevelGroup->AddChild<engine::Button>("highLevelListenButton");
    listen->sprite = UiArt::Load("round_button");
    listen->color = ShellStyle::OK_GREEN;
    listen->SetSize({130, 130});
    listen->SetAnchoredPosition({130, -80});
    auto* speaker = listen->AddChild<engine::Image>("picture");
    speaker->sprite = UiArt::Load("icon_listen_white");
    speaker->SetSizeDelta({80, 80});
    speaker->SetAnchoredPosition({0, 2});
    // The picture covers part of the button, so it must let the tap through to it.
    speaker->raycastTarget = false;
    // Stays empty and hidden: Game07Main initializes the box with GameTypeLevel::HIGH.
    box->lowLevelGroup = box->AddChild<engine::UINode>("lowLevelGroup");
    box->lowLevelGroup->SetActive(false);
}

// The tab's left end is its handle; the background runs right from it, so sliding the tab left by
// the sentence's width brings the whole sentence in.
void Game07MainLayout::BuildHint(Game07Main* game) {
    auto* hint = game->hint = game->AddChild<Game07Hint>("hint");
    // With the pivot on the left edge, the tab's x is the place of its left end, whatever the
    // width of the background.
    hint->SetPivot({0, 0.5f});
    hint->SetSize({130, HINT_SIZE.y});
    hint->SetAnchoredPosition({Game07Hint::REST_X, -465});
    auto* bg = hint->hintBgGroup = hint->AddChild<engine::Image>("hintBgGroup");
    bg->SetAnchors({0, 0.5f}, {0, 0.5f});
    bg->SetPivot({0, 0.5f});
    bg->SetSize(HINT_SIZE);
    bg->sprite = UiArt::Load("pill");
    // Sliced drawing keeps the 56-unit ends unstretched, so the pill stays round when the hint's
    // width changes.
    bg->type = engine::ImageType::Sliced;
    bg->borders = {56, 56, 56, 56};
    // The background reaches out over the pond, so a finger passes through it to what lies below;
    // taps are for the button.
    bg->raycastTarget = false;
    // The sentence fills the tab but for its padding: the handle's side, and the rounded end on
    // the other, which the last letter must keep clear of.
    constexpr float kHandleSide = 80, kEndSide = 40;
    hint->hintText =
        ShellStyle::AddLabel(bg, "hintText", HINT_FONT_SIZE, ShellStyle::NAVY, HINT_SIZE, {0, 0});
    hint->hintText->SetAnchors({0, 0}, {1, 1});
    // The anchors tie the text to the background, so it follows a change of width. At 940 wide the
    // text gets 820, and centring alone would leave 60 on either side; the shift of 20 makes that
    // 80 at the handle and 40 at the end.
    hint->hintText->SetSizeDelta({-(kHandleSide + kEndSide), 0});
    hint->hintText->SetAnchoredPosition({(kHandleSide - kEndSide) / 2, 0});
    hint->hintText->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    hint->hintText->raycastTarget = false;
    auto* button = hint->hintButton = hint->AddChild<engine::Button>("hintButton");
    button->sprite = UiArt::Load("round_button");
    button->color = engine::Color::FromRGBA8(0xFF, 0xC9, 0x3C);
    button->SetAnchors({0, 0.5f}, {0, 0.5f});
    button->SetSize({120, 120});
    // At 120 wide and centred on x 20, the button runs from -40 to 80, so it ends just where the
    // text's handle side does. Changing its size or place calls for a new kHandleSide.
    button->SetAnchoredPosition({20, 0});  // over the tab's left end
    auto* bulb = ShellStyle::AddLabel(button, "label", 60, engine::Color::White(), {120, 120}, {0, 0});
    bulb->text = "\xF0\x9F\x92\xA1";  // light bulb
    bulb->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    bulb->raycastTarget = false;
}
