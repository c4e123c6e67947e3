/*
 * The body is moved by physics alone: a jump clears the velocity and adds one force, contacts
 * arrive through the callback set in the constructor, and an endless tween rocks the picture.
 * Awake has to run before Initialize, which returns the body to the place Awake recorded.
 */
#include "games/driving/game08_player_controller.h"

#include "engine/ui/ui_node.h"
#include "games/driving/game08_item_controller.h"
#include "games/driving/game08_main.h"

Game08PlayerController::Game08PlayerController() : PhysicsBody("playerController") {
    tag = std::string(Game08Main::PLAYER_TAG);
    ON_CONTACT_BEGIN = [this](const engine::Contact& contact) { OnContactBegin(contact); };
}

void Game08PlayerController::Awake() {
    LoadJumpVector();
    initVector = localPosition;
}

void Game08PlayerController::OnDisable() {
    rockTween.Kill();
    PhysicsBody::OnDisable();
}

void Game08PlayerController::LoadJumpVector() {
    jumpVector = {static_cast<float>(Game08Main::JUMP_VECTOR_X),
                  static_cast<float>(Game08Main::JUMP_VECTOR_Y)};
}

void Game08PlayerController::Initialize() {
    SetSimulated(true);
    SetVelocity({});
    localPosition = initVector;
    if (!characterImageObj) return;
    // Initialize can run again for a new round, so the earlier endless loop ends before the next
    // one starts.
    rockTween.Kill();
    characterImageObj->localRotation = -ROCK_ANGLE;
    rockTween =
        engine::Tweens::Rotate(characterImageObj, ROCK_ANGLE, ROCK_SECONDS).Loops(-1, engine::LoopType::Yoyo);
}

void Game08PlayerController::Jump() {
    LoadJumpVector();
    // With the old speed cleared, a jump while falling gets the same push as one while rising.
    SetVelocity({});
    AddForce(jumpVector * forceScale, ForceMode::Force);
    Game08Main::ON_JUMP_PLAYER();
}

void Game08PlayerController::OnContactBegin(const engine::Contact& contact) {
    if (!contact.other || contact.other->tag != Game08Main::ITEM_TAG) return;
    if (auto* item = dynamic_cast<Game08ItemController*>(contact.other)) item->Hit();
}
