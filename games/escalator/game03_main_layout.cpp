/*
 * Builds the node tree of the escalator game and wires its parts to each other. Build adds the
 * children from back to front, since the order decides what covers what: escalators, back layer,
 * front piece, front layer, then the buttons with their signs and the question. The character
 * lives in one of the two layers and changes between them during a ride. The helpers fill the
 * pointers that Game03Main and Game03Player use later without checking, and the finished game is
 * returned inactive.
 */
#include "games/escalator/game03_main_layout.h"

#include <iterator>
#include <string>

#include "engine/ui/button.h"
#include "games/escalator/game03_bg_cloud.h"
#include "games/escalator/game03_player.h"
#include "games/escalator/game03_question_box.h"
#include "games/frame/word_game_frame_layout.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

// Also written as plain numbers in the paths of Game03Player::Initialize (-456 and 456); change
// them together, or the car will ride beside the escalators.
constexpr float kEscalatorX = 456;
constexpr float kSignY = 10;                        // under the question, over the escalators' tops
constexpr engine::Vec2 kQuestionPosition{60, 285};  // clear of the navigator's buttons
constexpr engine::Vec2 kStepsPosition{0, 482};

// An empty art name gives a picture without a sprite, for places whose image is set with each
// question. Pictures do not take raycasts, so a tap on one reaches the button behind it.
engine::Image* Picture(engine::UINode* parent, std::string name, std::string_view art, engine::Vec2 size,
                       engine::Vec2 position) {
    auto* image = parent->AddChild<engine::Image>(std::move(name));
    image->sprite = art.empty() ? nullptr : UiArt::Load(art);
    image->SetSizeDelta(size);
    image->SetAnchoredPosition(position);
    image->raycastTarget = false;
    return image;
}

engine::UINode* Layer(engine::UINode* parent, std::string name) {
    auto* layer = parent->AddChild<engine::UINode>(std::move(name));
    ShellStyle::Stretch(layer);
    return layer;
}

}  // namespace

Game03Player* Game03MainLayout::BuildPlayer(Game03Main* game, engine::UINode* frontLayer,
                                            engine::UINode* backLayer) {
    auto* player = frontLayer->AddChild<Game03Player>("player");
    player->gameGrp = game;
    // The player needs both layers because Game03Player::SetSortingOrder moves it from one to the
    // other; it starts in the front one.
    player->frontLayer = frontLayer;
    player->backLayer = backLayer;
    player->SetSizeDelta({300, 270});
    player->SetPivot({0.5f, 0});  // its place is where the wheels touch the floor
    player->charImage = player->AddChild<engine::Image>("charImage");
    ShellStyle::Stretch(player->charImage);
    player->charImage->raycastTarget = false;
    player->charImage->sprite = UiArt::Load("game03_car_back");
    player->charAnimator = player->AddChild<engine::Animator>("charAnimator");
    engine::Animator* animator = player->charAnimator;
    // The animator only hands out frames; this callback puts them on the image. It holds a plain
    // pointer, which relies on charImage living as long as the animator, its sibling under the
    // player.
    animator->ON_FRAME = [image = player->charImage](const std::shared_ptr<engine::Texture>& frame) {
        image->sprite = frame;
    };
    // "state" 1 faces the child, 2 shows the back; 0 keeps what shows.
    animator->AddState({"back", {UiArt::Load("game03_car_back")}, 1});
    animator->AddState({"idle", {UiArt::Load("game03_car_front")}, 1});
    using C = engine::AnimatorCondition;
    animator->AddTransition({"", "idle", {{"state", C::Equals, Game03Player::STATE_IDLE}}});
    animator->AddTransition({"", "back", {{"state", C::Equals, Game03Player::STATE_BACK}}});
    return player;
}

// Both levels are built into one box, each in its own group: a sentence with a picture for the
// high level, a picture alone for the low one. Game03Main fills the one that fits the record's
// level.
Game03QuestionBox* Game03MainLayout::BuildQuestionBox(engine::UINode* parent) {
    auto* box = parent->AddChild<Game03QuestionBox>("questionBox");
    box->SetSizeDelta({1300, 240});
    box->SetAnchoredPosition(kQuestionPosition);

    box->highLevelGroup = Layer(box, "highLevelGroup");
    auto* panel = ShellStyle::AddPanel(box->highLevelGroup, {1300, 240}, {0, 0});
    panel->raycastTarget = false;
    // The picture spans x from -630 to -440 in a panel that reaches to -650, which leaves a margin
    // of 20 on the left.
    box->highLevelExampleImage = Picture(panel, "highLevelExampleImage", "", {190, 190}, {-535, 0});
    box->highLevelExampleText =
        ShellStyle::AddLabel(panel, "highLevelExampleText", Game03QuestionBox::SENTENCE_FONT_SIZE,
                             ShellStyle::NAVY, {Game03QuestionBox::SENTENCE_BOX_WIDTH, 200}, {90, 0});
    box->highLevelExampleText->wordWrap = true;
    // As a child of the text, the cover's frame moves along with the sentence. The cover is
    // stretched over this frame, so sizing the frame for a hint sizes the cover too.
    box->underlineRectTf = box->highLevelExampleText->AddChild<engine::UINode>("underlineRectTf");
    box->underlineRectTf->SetSizeDelta({120, 84});
    box->underlineCover = box->underlineRectTf->AddChild<engine::Image>("underlineCover");
    ShellStyle::Stretch(box->underlineCover);
    box->underlineCover->color = engine::Color::FromRGBA8(0xFF, 0xC8, 0x3D);
    box->underlineCover->raycastTarget = false;

    box->lowLevelGroup = Layer(box, "lowLevelGroup");
    // The shift of -60 cancels the box's own x of 60, so the card stands in the middle of the
    // screen.
    auto* card = ShellStyle::AddPanel(box->lowLevelGroup, {270, 270}, {-kQuestionPosition.x, 0});
    card->raycastTarget = false;
    box->lowLevelExampleImage = Picture(card, "lowLevelExampleImage", "", {240, 240}, {0, 0});
    box->SetActive(false);
    return box;
}

// The whole escalator and its sign answer a tap; the button itself is see-through.
engine::Button* Game03MainLayout::BuildEscalator(engine::UINode* parent, std::string name, float x,
                                                 engine::Text*& sign) {
    auto* button = parent->AddChild<engine::Button>(std::move(name));
    button->color = engine::Color::Clear();
    button->pressDip = 0;
    // At x of -456 and 456 a width of 560 covers -736 to -176 and 176 to 736, so the two tap areas
    // do not overlap.
    button->SetSizeDelta({560, 860});
    button->SetAnchoredPosition({x, -110});
    // The button sits at y -110, so adding 110 cancels that: the local y of 120 puts the sign at
    // kSignY, 10, in the game's own space.
    auto* board = Picture(button, "sign", "game03_sign", {500, 220}, {0, kSignY + 110});
    // sign refers to the caller's pointer, so this assignment fills exampleTextL or exampleTextR
    // of the game. A negative x means the left escalator.
    sign = ShellStyle::AddLabel(board, x < 0 ? "exampleTextL" : "exampleTextR", 96, ShellStyle::NAVY,
                                {460, 150}, {0, 29});
    return button;
}

Game03Main* Game03MainLayout::Build(engine::UINode* parent) {
    auto* game = parent->AddChild<Game03Main>("Game03Main");
    auto* background = Picture(game, "background", "game03_bg", {0, 0}, {0, 0});
    // Fills the whole game, so the zero size passed above does not matter.
    ShellStyle::Stretch(background);
    const engine::Vec2 clouds[] = {{-620, 430}, {380, 400}};
    for (size_t i = 0; i < std::size(clouds); ++i) {
        const engine::Vec2 place = clouds[i];
        auto* cloud = game->AddChild<Game03BgCloud>("Game03BgCloud" + std::to_string(i));
        cloud->sprite = UiArt::Load("cloud");
        cloud->SetSizeDelta({300, 130});
        cloud->SetAnchoredPosition(place);
        cloud->raycastTarget = false;
    }
    Picture(game, "leftEscalator", "game03_escalator_up", {400, 620}, {-kEscalatorX, -230});
    Picture(game, "rightEscalator", "game03_escalator_down", {400, 480}, {kEscalatorX, -300});
    // Added between the right escalator and the front piece: a character in this layer is drawn
    // over the escalator but behind the railing.
    auto* backLayer = Layer(game, "backLayer");
    Picture(game, "frontPiece", "game03_front", {520, 260}, {kEscalatorX, -410});
    auto* frontLayer = Layer(game, "frontLayer");
    game->player = BuildPlayer(game, frontLayer, backLayer);
    game->leftEscalatorButton = BuildEscalator(game, "leftEscalatorButton", -kEscalatorX, game->exampleTextL);
    game->rightEscalatorButton =
        BuildEscalator(game, "rightEscalatorButton", kEscalatorX, game->exampleTextR);
    game->questionBox = BuildQuestionBox(game);
    // Set here because the player is built before the question box; Game03Player::Initialize
    // already uses it.
    game->player->questionBox = game->questionBox;
    game->frame = WordGameFrameLayout::Build(game, kStepsPosition);
    // Comes last so that the buttons, the player and the frame, which Game03Main::OnDisable uses,
    // are all in place before the game is switched off.
    game->SetActive(false);
    return game;
}
