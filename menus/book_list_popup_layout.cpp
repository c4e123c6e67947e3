#include "menus/book_list_popup_layout.h"

#include "menus/book_list_component_layout.h"
#include "menus/menu_style.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {
constexpr float kToggleEmojiSize = 84;
}  // namespace

BookListPopup* BookListPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<BookListPopup>("BookListPopup");
    engine::Text* title = ShellStyle::AddLabel(popup, "title", 96, ShellStyle::NAVY, {1200, 140}, {0, 0});
    title->SetAnchors({0.5f, 1}, {0.5f, 1});
    title->SetAnchoredPosition({0, -120});
    title->text = "tobalo \xF0\x9F\x93\x9A";  // books
    popup->bookListComponent = BookListComponentLayout::Build(popup);

    // The delete-mode toggle, top right, on a white disc.
    auto* toggle = popup->AddChild<engine::UINode>("deleteMode");
    toggle->SetAnchors({1, 1}, {1, 1});
    toggle->SetSizeDelta({140, 140});
    toggle->SetAnchoredPosition({-110, -105});
    auto* disc = toggle->AddChild<engine::Image>("disc");
    disc->sprite = UiArt::Load("round_button");
    disc->raycastTarget = false;
    disc->SetSizeDelta({140, 140});
    // Drawn big enough that the picture itself is a full touch target.
    popup->deleteModeSprite =
        MenuStyle::EmojiSprite("\xF0\x9F\x97\x91\xEF\xB8\x8F", kToggleEmojiSize);            // bin
    popup->deleteModeExitSprite = MenuStyle::EmojiSprite("\xE2\x9C\x85", kToggleEmojiSize);  // check mark
    popup->deleteModeButton =
        MenuStyle::AddRoundButton(toggle, "deleteModeButton", popup->deleteModeSprite, {0, 4});
    popup->deleteModeButton->SetNativeSize();

    // The grown-ups' page, beside the bin: small, drawn like the navigator's buttons.
    auto* grownUps = popup->AddChild<engine::UINode>("grownUps");
    grownUps->SetAnchors({1, 1}, {1, 1});
    grownUps->SetSizeDelta({140, 140});
    grownUps->SetAnchoredPosition({-290, -105});
    popup->grownUpsButton = grownUps->AddChild<engine::Button>("grownUpsButton");
    popup->grownUpsButton->sprite = UiArt::Load("grown_ups");
    popup->grownUpsButton->SetSizeDelta({140, 140});
    return popup;
}
