/*
 * Resets a road panel, scatters its decorations and puts a word on it. Both Initialize and
 * SetRandom hide the item, so SetItemData has to come after them for the word to show.
 */
#include "games/driving/game08_back_ground_controller.h"

#include "engine/core/random.h"
#include "games/driving/game08_item_controller.h"

void Game08BackGroundController::Initialize() {
    baseTf = this;
    localPosition = initPosition;
    for (engine::Node* decoration : bgObjArray) decoration->SetActive(false);
    if (item) item->Hide();
}

void Game08BackGroundController::SetRandom() {
    for (engine::Node* decoration : bgObjArray)
        decoration->SetActive(engine::Random::Shared().Range(0, 2) == 1);
    if (item) item->Hide();
}

void Game08BackGroundController::SetItemData(const engine::Texture*, const std::string& word) {
    if (!item) return;
    item->SetItemName(word);
    item->Show();
}
