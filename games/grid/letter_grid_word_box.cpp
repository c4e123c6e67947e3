/*
 * Fills a letter cell and gives its centre in world units through the conversion that tracing uses
 * too, so the two can be compared.
 */
#include "games/grid/letter_grid_word_box.h"

#include "engine/world/camera.h"

void LetterGridWordBox::Set(int index, int column, int rowIndex, const std::string& word) {
    boxIndex = index;
    posX = column;
    posY = rowIndex;
    SetWord(word);
}

engine::Vec2 LetterGridWordBox::GetPosition() const {
    return CanvasPointToWorld(boxImage->WorldPosition());
}

// Without a main camera the point stays in screen pixels.
engine::Vec2 CanvasPointToWorld(engine::Vec2 screenPoint) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
}
