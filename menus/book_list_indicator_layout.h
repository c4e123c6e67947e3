// The authored page dot, the template of every further dot.
#pragma once

#include "menus/book_list_indicator.h"

struct BookListIndicatorLayout {
    static constexpr float DOT_SIZE = 32;

    static BookListIndicator* Build(engine::UINode* parent);
};
