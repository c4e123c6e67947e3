// The authored book list screen.
#pragma once

#include "menus/book_list_popup.h"

struct BookListPopupLayout {
    static BookListPopup* Build(engine::UINode* parent);
};
