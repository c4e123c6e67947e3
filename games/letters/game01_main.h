// The falling letters game (GAME01), still to come: it is opened with the unit's record, the
// book's pictures, the main camera and the book.
#pragma once

#include "app/model/enums.h"
#include "app/model/word_game_data.h"
#include "games/frame/word_game_screen.h"

namespace engine {
class Camera;
}

class Game01Main : public WordGameScreenOf<WordGameData::WordGame01Data> {
public:
    const char* ClassName() const override { return "Game01Main"; }

    void Open(const WordGameOpening& opening) override {
        WordGameScreenOf::Open(opening);
        mainCamera = opening.mainCamera;
        SetBookType(opening.book);
    }

    engine::Camera* mainCamera = nullptr;

    void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
    void SetBookType(BookType book) { bookType = book; }
    BookType GetBookType() const { return bookType; }

private:
    BookType bookType = BookType::L1;
};
