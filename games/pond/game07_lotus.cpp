/*
 * Resets a leaf and fits its width to its word: setting the text also resizes the leaf, while
 * emptying it only hides the picture and leaves the text as it was.
 */
#include "games/pond/game07_lotus.h"

#include <algorithm>

#include "engine/world/camera.h"
#include "model/ebook_utils.h"

void Game07Lotus::Initialize() {
    SetAnchoredPosition(initPosition);
    isPath = false;
    lotusImage->color = engine::Color::White();
    SetEmpaty(false);
    SetWordText("");
    SetActive(true);
}

void Game07Lotus::SetWordText(std::string_view word) {
    wordText->text = word;
    SetWidth();
}

void Game07Lotus::SetEmpaty(bool empty) {
    lotusImage->SetActive(!empty);
}

void Game07Lotus::SetImageSprite(std::shared_ptr<engine::Texture> picture) {
    lotusImage->sprite = std::move(picture);
}

engine::Vec2 Game07Lotus::GetPosition(const engine::Camera& camera) const {
    return camera.ScreenToWorld(WorldPosition());
}

// Each letter is measured on its own, as the word is laid out on the leaf.
void Game07Lotus::SetWidth() {
    float width =
        50 + static_cast<float>(EbookUtils::GetTextWidth(wordText->text, &EbookUtils::GetWordWidthForGame07));
    // A zero maxWidth means no cap, and the minimum comes last: text measuring 300 asks for 350, a
    // cap of 320 gives 320, a cap of 200 still gives 274.
    if (maxWidth > 0) width = std::min(width, maxWidth);
    SetSize({std::max(width, MIN_WIDTH), initImageHeight});
}
