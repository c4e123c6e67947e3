/*
 * Builds the popup's node tree and stores the parts the popup needs later in its private fields,
 * as a friend. The four book groups lie on the same spot, so their active flags decide which one
 * is seen.
 */
#include "menus/audio_select_popup_layout.h"

#include <fmt/format.h>

#include "menus/menu_style.h"
#include "shell/shell_style.h"

namespace {
constexpr engine::Vec2 kBookCardSize{560, 720};
constexpr engine::Vec2 kChoiceSize{640, 300};
}  // namespace

AudioSelectPopup* AudioSelectPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<AudioSelectPopup>("AudioSelectPopup");
    for (int i = 0; i < static_cast<int>(popup->bookImgGrp.size()); ++i) {
        // The loop index doubles as the BookType value, so the enum has to run from 0 without
        // gaps.
        const auto book = static_cast<BookType>(i);
        auto* group = popup->AddChild<engine::UINode>(fmt::format("bookImgGrp{}", i));
        group->SetSizeDelta(kBookCardSize);
        group->SetAnchoredPosition({-420, -50});
        ShellStyle::AddPanel(group, kBookCardSize, {0, 0});
        MenuStyle::AddBookCover(group, "bookImage", book, {480, 560}, {0, 55});
        engine::Text* name =
            ShellStyle::AddLabel(group, "bookName", 64, ShellStyle::NAVY, {500, 100}, {0, -290});
        name->text = MenuStyle::BookName(book);
        // Leaves one group visible: with nowBookNum at its initial 1, group 1 is active and 0, 2
        // and 3 are hidden.
        group->SetActive(i == popup->nowBookNum);
        popup->bookImgGrp[static_cast<size_t>(i)] = group;
    }
    popup->audioButton =
        MenuStyle::AddCardButton(popup, "audioButton", "\xF0\x9F\x8E\xA7", "Audio",  // headphones
                                 kChoiceSize, {380, 150});
    popup->contentsButton =
        MenuStyle::AddCardButton(popup, "contentsButton", "\xF0\x9F\x93\x9A", "Units",  // books
                                 kChoiceSize, {380, -250});
    return popup;
}
