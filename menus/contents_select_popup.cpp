/*
 * Connects the contents selection screen to its list of entries. Initialize gives the list its
 * five kinds and both callbacks, then each opened unit goes through SetContentsListBookType. The
 * background cover follows the popup's motion: it is switched on once the show motion has
 * completed and off as soon as the hide motion starts.
 */
#include "menus/contents_select_popup.h"

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "engine/core/tween.h"
#include "menus/bg_cover_fade.h"
#include "menus/contents_list_component.h"

void ContentsSelectPopup::Initialize() {
    engine::Logger::Log("Initialize ContentsSelectPopup~~~");
    contentsListMenuTypeList = {ContentsListMenuType::FLASH_CARD, ContentsListMenuType::SOUND,
                                ContentsListMenuType::CHANT, ContentsListMenuType::STORY,
                                ContentsListMenuType::WORD_GAME};
    contentsListComponent->Initialize(contentsListMenuTypeList);
    // The callbacks are passed on at this point, so the owner assigns both before calling
    // Initialize.
    contentsListComponent->ON_SELECT_CONTETNS_LIST_MENU = OPEN_CONTENTS;
    contentsListComponent->CHECK_CONTENTS_LIST_MENU = CHECK_CONTENTS_LIST_MENU;
}

void ContentsSelectPopup::SetContentsListBookType(BookType book, int unitIndex) {
    engine::Logger::Log(fmt::format("SetContentsListBookType : {}, unit {}", Name(book), unitIndex));
    contentsListComponent->SetContentsListBookType(book, unitIndex);
    // The covers are checked after the book and unit are set, because what is missing depends on
    // them.
    contentsListComponent->CheckContentsListMenu();
}

void ContentsSelectPopup::SetBgCoverImageEnable(bool enable) {
    SetBgCoverEnabled(bgCoverImage, enable, bgCoverColor);
}

void ContentsSelectPopup::CompleteShowMotion() {
    UIPopup::CompleteShowMotion();
    SetBgCoverImageEnable(true);
}

void ContentsSelectPopup::StartHideMotion() {
    UIPopup::StartHideMotion();
    SetBgCoverImageEnable(false);
}

void ContentsSelectPopup::OnDisable() {
    // Stops a fade still running on the cover when the popup is disabled partway through it.
    if (bgCoverImage) engine::Tweens::Kill(bgCoverImage);
}
