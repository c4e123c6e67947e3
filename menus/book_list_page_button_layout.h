// The authored look of a page arrow.
#pragma once

#include "menus/book_list_page_button.h"

struct BookListPageButtonLayout {
    // `art` is "arrow_left" or "arrow_right".
    static BookListPageButton* Build(engine::UINode* parent, std::string name, std::string_view art,
                                     engine::Vec2 position);
};
