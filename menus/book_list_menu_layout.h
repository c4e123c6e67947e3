// The authored look of a book tile: a white card holding the book's cover and name, with the
// download presentation and the delete button laid over it.
#pragma once

#include "menus/book_list_menu.h"

struct BookListMenuLayout {
    static constexpr engine::Vec2 TILE_SIZE{340, 520};

    static BookListMenu* Build(engine::UINode* parent, BookType book, engine::Vec2 position);
};
