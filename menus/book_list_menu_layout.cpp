/*
 * Builds one book tile in layers, from back to front: card, cover and name, download veil, delete
 * button. The order of creation gives the order of drawing, so the veil covers the book and the
 * delete button stays above the veil. The gauge and arrow are children of the veil and are shown
 * or hidden with it.
 */
#include "menus/book_list_menu_layout.h"

#include <fmt/format.h>

#include "menus/book_list_menu_download_gauge.h"
#include "menus/menu_style.h"
#include "model/ebook_utils.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

constexpr engine::Vec2 kGaugeSize{260, 40};

// Makes either half of the gauge; track and fill share one picture and size, so a full fill covers
// the track exactly.
engine::Image* AddGaugeBar(engine::UINode* parent, std::string name, engine::Color color) {
    auto* bar = parent->AddChild<engine::Image>(std::move(name));
    bar->sprite = UiArt::Load("gauge");
    bar->color = color;
    bar->raycastTarget = false;
    bar->SetSizeDelta(kGaugeSize);
    return bar;
}

}  // namespace

BookListMenu* BookListMenuLayout::Build(engine::UINode* parent, BookType book, engine::Vec2 position) {
    auto* tile = parent->AddChild<BookListMenu>(fmt::format("BookListMenu{}", static_cast<int>(book)));
    tile->SetSizeDelta(TILE_SIZE);
    tile->SetAnchoredPosition(position);
    ShellStyle::AddPanel(tile, TILE_SIZE, {0, 0});
    // The cover spans y -125 to 235 and the name below it -235 to -145, which leaves 20 between
    // them inside a card reaching from -260 to 260.
    tile->bookImage = MenuStyle::AddBookCover(tile, "bookImage", book, {290, 360}, {0, 55});
    tile->bookNameText =
        ShellStyle::AddLabel(tile, "bookNameText", 56, ShellStyle::NAVY, {320, 90}, {0, -190});
    tile->bookNameText->text = MenuStyle::BookName(book);

    // A book that is not on the device waits under a veil with a download arrow and its gauge.
    auto* cover =
        MenuStyle::AddRounded(tile, "downloadCover", engine::Color{1, 1, 1, 0.85f}, TILE_SIZE, {0, 0});
    tile->downloadCover = cover;
    auto* arrow = cover->AddChild<engine::Image>("downloadButtonImage");
    arrow->sprite = MenuStyle::EmojiSprite("\xE2\xAC\x87\xEF\xB8\x8F", 140);  // down arrow
    // Takes its size from the sprite, so the sprite has to be set first.
    arrow->SetNativeSize();
    arrow->raycastTarget = false;
    arrow->SetAnchoredPosition({0, 40});
    tile->downloadButtonImage = arrow;
    auto* gauge = cover->AddChild<BookListMenuDownloadGauge>("downloadGauge");
    gauge->SetSizeDelta(kGaugeSize);
    gauge->SetAnchoredPosition({0, -150});
    gauge->baseImage = AddGaugeBar(gauge, "baseImage", engine::Color::FromRGBA8(0xD5, 0xDD, 0xEA));
    gauge->fillImage = AddGaugeBar(gauge, "fillImage", EbookUtils::GetBookTypeColor(book));
    // Progress is shown by how much of the picture is drawn, from one side to the other, not by
    // resizing the node.
    gauge->fillImage->type = engine::ImageType::Filled;
    gauge->fillImage->fillMethod = engine::FillMethod::Horizontal;
    tile->downloadGauge = gauge;

    // On the tile's corner, clear of the next tile.
    tile->deleteDataButton = MenuStyle::AddRoundButton(tile, "deleteDataButton", UiArt::Load("round_button"),
                                                       {TILE_SIZE.x / 2 - 36, TILE_SIZE.y / 2 - 20});
    ShellStyle::AddEmoji(tile->deleteDataButton, "picture", "\xF0\x9F\x97\x91\xEF\xB8\x8F", 76,
                         {0, 4});  // bin
    // The listener keeps a plain pointer to the tile; the button is the tile's own child.
    tile->deleteDataButton->AddListener([tile] { tile->OnClickDeleteData(); });
    tile->deleteDataButton->SetActive(false);
    return tile;
}
