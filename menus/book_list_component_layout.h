// The authored book strip: four tiles on one page, the page dots under them.
#pragma once

#include "menus/book_list_component.h"

struct BookListComponentLayout {
    static BookListComponent* Build(engine::UINode* parent);
};
