/*
 * Runs a word item from placing to touch: SetItemName fits the box and sign to the word, Show
 * starts the bobbing, and a player's contact leads through Hit to the game's callback.
 */
#include "games/driving/game08_item_controller.h"

#include "engine/core/random.h"
#include "engine/render/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/driving/game08_main.h"

namespace {

constexpr engine::Vec2 kBannerPadding{56, 36};

}  // namespace

Game08ItemController::Game08ItemController() : PhysicsBody("item") {
    tag = std::string(Game08Main::ITEM_TAG);
    SetType(Type::Static);
    ON_CONTACT_BEGIN = [this](const engine::Contact& contact) { OnContactBegin(contact); };
}

void Game08ItemController::Awake() {
    if (!hasOrigin) {
        originPosVector = {0, -10};
        hasOrigin = true;
    }
}

void Game08ItemController::SetItemName(const std::string& word) {
    itemName = word;
    // A three-letter word gets a box of 135 by 90 and, with the padding, a sign of 191 by 126.
    const engine::Vec2 box{CHARACTER_WIDTH * static_cast<float>(engine::CharacterCount(word)),
                           COLLIDER_HEIGHT};
    SetBox(box, {}, true);
    if (itemText) {
        itemText->text = word;
        itemText->SetSize(box + kBannerPadding);
    }
    if (itemBanner) itemBanner->SetSize(box + kBannerPadding);
}

void Game08ItemController::Show() {
    bobTween.Kill();
    SetColliderEnabled(true);
    SetActive(true);
    localPosition = originPosVector;
    const float height = positionYArray[static_cast<size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(positionYArray.size())))];
    localPosition.y = height;
    // The endless yoyo swings between both ends, 75 to 125 for a height of 75, so Show and Hide
    // must kill it before they set the position.
    bobTween =
        engine::Tweens::MoveLocalY(this, height + BOB_HEIGHT, BOB_SECONDS).Loops(-1, engine::LoopType::Yoyo);
}

void Game08ItemController::Hide() {
    SetActive(false);
    bobTween.Kill();
    localPosition = {0, 0};
}

void Game08ItemController::Hit() {
    // The item is gone before the word is judged; Hide leaves itemName alone, so it can still be
    // passed on.
    SetColliderEnabled(false);
    Hide();
    Game08Main::ON_CHECK_EXAMPLE(itemName);
}

void Game08ItemController::OnContactBegin(const engine::Contact& contact) {
    if (contact.other && contact.other->tag == Game08Main::PLAYER_TAG) Hit();
}
