/*
 * Builds the popup from a white sheet at 20% opacity, which lets taps through, and the row of
 * contents entries, and stores both in the popup's private fields.
 */
#include "menus/contents_select_popup_layout.h"

#include "menus/contents_list_component_layout.h"
#include "shell/shell_style.h"

ContentsSelectPopup* ContentsSelectPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<ContentsSelectPopup>("ContentsSelectPopup");
    auto* cover = popup->AddChild<engine::Image>("bgCoverImage");
    ShellStyle::Stretch(cover);
    cover->color = engine::Color{1, 1, 1, 0.2f};
    cover->raycastTarget = false;
    popup->bgCoverImage = cover;
    popup->contentsListComponent = ContentsListComponentLayout::Build(popup);
    return popup;
}
