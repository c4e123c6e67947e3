/*
 * Passes the book, stars, theme pictures and position reset on to the unit list, and fades the
 * cover image. The owner sets the callback before Initialize, which hands it to the list.
 */
#include "menus/unit_select_popup.h"

#include "engine/core/tween.h"
#include "menus/bg_cover_fade.h"
#include "menus/unit_list_component.h"

void UnitSelectPopup::Initialize() {
    unitListComponent->Initialize();
    unitListComponent->GO_TO_SELECCT_CONTENTS = GO_TO_SELECCT_CONTENTS;
}

void UnitSelectPopup::SetBookType(BookType book) {
    bookType = book;
    unitListComponent->SetBookTypeColor(book);
    if (progressManager) unitListComponent->SetUnitStars(book, *progressManager);
}

void UnitSelectPopup::OnEnable() {
    if (progressManager && unitListComponent) unitListComponent->SetUnitStars(bookType, *progressManager);
}

void UnitSelectPopup::SetThemeImages(const std::vector<std::string>& pictures) {
    unitListComponent->SetThemeImages(pictures);
}

void UnitSelectPopup::SetPositionInit() {
    unitListComponent->InitListPosition();
}

void UnitSelectPopup::SetBgCoverImageEnable(bool enable) {
    SetBgCoverEnabled(bgCoverImage, enable, bgCoverColor);
}

// The fade is a tween on the cover, so it is ended here, leaving the alpha at the value reached.
void UnitSelectPopup::OnDisable() {
    if (bgCoverImage) engine::Tweens::Kill(bgCoverImage);
}
