/*
 * Builds the unit selection screen as cover, logo and unit list, and stores the pointers that the
 * popup's methods use without creating them.
 */
#include "menus/unit_select_popup_layout.h"

#include "menus/menu_style.h"
#include "menus/unit_list_component_layout.h"
#include "shell/shell_style.h"

UnitSelectPopup* UnitSelectPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<UnitSelectPopup>("UnitSelectPopup");
    auto* cover = popup->AddChild<engine::Image>("bgCoverImage");
    ShellStyle::Stretch(cover);
    cover->color = engine::Color{1, 1, 1, 0.2f};
    // The cover is stretched over the popup, so it must let taps through.
    cover->raycastTarget = false;
    popup->bgCoverImage = cover;

    popup->logoSprites.push_back(MenuStyle::EmojiSprite("\xF0\x9F\x8E\x92", 120));  // school bag
    auto* logo = popup->AddChild<engine::Image>("logoImage");
    logo->sprite = popup->logoSprites.front();
    // The sprite must be set first, since the native size comes from it.
    logo->SetNativeSize();
    logo->raycastTarget = false;
    logo->SetAnchors({0.5f, 1}, {0.5f, 1});
    logo->SetAnchoredPosition({0, -110});
    popup->logoImage = logo;

    popup->unitListComponent = UnitListComponentLayout::Build(popup);
    return popup;
}
