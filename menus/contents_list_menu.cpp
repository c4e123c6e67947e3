/*
 * Fills one contents entry with its kind's name and picture, and drives its tint, download cover
 * and check mark. Parts that are not set are skipped, so an entry with only some of its images
 * still works.
 */
#include "menus/contents_list_menu.h"

#include <string_view>

#include "model/ebook_utils.h"
#include "shell/ui_art.h"

namespace {

std::string_view IconOf(ContentsListMenuType type) {
    switch (type) {
        case ContentsListMenuType::FLASH_CARD:
            return "icon_cards";
        case ContentsListMenuType::SOUND:
            return "icon_song";
        case ContentsListMenuType::CHANT:
            return "icon_chant";
        case ContentsListMenuType::STORY:
            return "icon_story";
        case ContentsListMenuType::WORD_GAME:
            return "icon_game";
        case ContentsListMenuType::NONE:
            break;
    }
    return "";
}

}  // namespace

void ContentsListMenu::Initialize(ContentsListMenuType type) {
    menuType = type;
    if (contentNameText) {
        contentNameText->text = EbookUtils::GetContentsListMenuName(type);
        contentNameText->characterSpacing = 0;
    }
    if (contentIconImage) {
        const std::string_view icon = IconOf(type);
        // NONE has no icon: the sprite is dropped and the image hidden.
        contentIconImage->sprite = icon.empty() ? nullptr : UiArt::Load(icon);
        contentIconImage->SetActive(!icon.empty());
    }
}

void ContentsListMenu::SetBgImage(std::shared_ptr<engine::Texture> picture) {
    if (bgImage) bgImage->sprite = std::move(picture);
}

void ContentsListMenu::SetBgImageColor(engine::Color color) {
    if (bgImage) bgImage->color = color;
}

void ContentsListMenu::SetCoverImage(bool enable) {
    if (coverImage) coverImage->SetActive(enable);
    // Kept even without a cover image, so GetIsOnCover answers either way.
    isOnCover = enable;
    // A new cover starts whole, not at the fill an earlier download left.
    if (enable) FillCoverImage(0);
}

void ContentsListMenu::FillCoverImage(float amount) {
    // A quarter downloaded (0.25) leaves 0.75 of the cover.
    if (coverImage) coverImage->fillAmount = 1 - amount;
}

void ContentsListMenu::SetCleared(bool cleared) {
    if (clearedMark) clearedMark->SetActive(cleared);
}
