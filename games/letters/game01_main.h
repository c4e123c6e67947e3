// The falling letters game (GAME01), still to come: it is opened with the unit's record, the
// book's pictures, the main camera and the book.
#pragma once

#include "app/enums.h"
#include "content/word_game_data.h"
#include "media/coming_soon_popup.h"

namespace engine {
class Camera;
}

class Game01Main : public ComingSoonGame<WordGameData::WordGame01Data> {
public:
    const char* ClassName() const override { return "Game01Main"; }

    engine::Camera* mainCamera = nullptr;

    void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
    void SetBookType(BookType book) { bookType = book; }
    BookType GetBookType() const { return bookType; }

private:
    BookType bookType = BookType::L1;
};
