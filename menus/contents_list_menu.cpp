#include "menus/contents_list_menu.h"

#include <string_view>

#include "model/ebook_utils.h"

namespace {

std::string_view IconOf(ContentsListMenuType type) {
    switch (type) {
        case ContentsListMenuType::FLASH_CARD:
            return "\xF0\x9F\x83\x8F";  // joker card
        case ContentsListMenuType::SOUND:
            return "\xF0\x9F\x8E\xB5";  // musical note
        case ContentsListMenuType::CHANT:
            return "\xF0\x9F\xA5\x81";  // drum
        case ContentsListMenuType::STORY:
            return "\xF0\x9F\x93\x96";  // open book
        case ContentsListMenuType::WORD_GAME:
            return "\xF0\x9F\x8E\xAE";  // game controller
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
    if (contentIconText) contentIconText->text = std::string(IconOf(type));
}

void ContentsListMenu::SetBgImage(std::shared_ptr<engine::Texture> picture) {
    if (bgImage) bgImage->sprite = std::move(picture);
}

void ContentsListMenu::SetBgImageColor(engine::Color color) {
    if (bgImage) bgImage->color = color;
}

void ContentsListMenu::SetCoverImage(bool enable) {
    if (coverImage) coverImage->SetActive(enable);
    isOnCover = enable;
    if (enable) FillCoverImage(0);
}

void ContentsListMenu::FillCoverImage(float amount) {
    if (coverImage) coverImage->fillAmount = 1 - amount;
}

void ContentsListMenu::SetCleared(bool cleared) {
    if (clearedMark) clearedMark->SetActive(cleared);
}
