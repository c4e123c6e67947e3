/*
 * Builds a dot whose picture is a child stretched to the dot's size, so resizing the dot resizes
 * the picture.
 */
#include "menus/book_list_indicator_layout.h"

#include "shell/shell_style.h"
#include "shell/ui_art.h"

BookListIndicator* BookListIndicatorLayout::Build(engine::UINode* parent) {
    auto* dot = parent->AddChild<BookListIndicator>("indicator");
    dot->SetSizeDelta({DOT_SIZE, DOT_SIZE});
    auto* image = dot->AddChild<engine::Image>("indicatorImage");
    image->sprite = UiArt::Load("dot");
    image->color = ShellStyle::NAVY;
    // The dot is only a display and takes no touches.
    image->raycastTarget = false;
    image->SetAnchors({0, 0}, {1, 1});
    image->SetSizeDelta({0, 0});
    dot->indicatorImage = image;
    return dot;
}
