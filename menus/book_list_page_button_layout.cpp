/*
 * Builds an arrow at a fixed size of 140 by 140, whatever the size of its picture; the caller
 * chooses name, art and place.
 */
#include "menus/book_list_page_button_layout.h"

#include "shell/ui_art.h"

BookListPageButton* BookListPageButtonLayout::Build(engine::UINode* parent, std::string name,
                                                    std::string_view art, engine::Vec2 position) {
    auto* button = parent->AddChild<BookListPageButton>(std::move(name));
    button->sprite = UiArt::Load(art);
    button->SetSizeDelta({140, 140});
    button->SetAnchoredPosition(position);
    return button;
}
