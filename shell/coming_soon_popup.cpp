/*
 * Builds and fills the placeholder screens: Decorate creates the backdrop, the card and its
 * labels, and stores the detail label on the popup, through which SetDetail changes the second
 * line later.
 */
#include "shell/coming_soon_popup.h"

#include <fmt/format.h>

#include "shell/shell_style.h"

namespace {
constexpr engine::Vec2 kCardSize{1100, 620};
// The menus' moving sky stops while a screen like this is open, so it brings its own.
constexpr engine::Color kBackdrop = engine::Color::FromRGBA8(0xCF, 0xEB, 0xFF);
}  // namespace

void ComingSoonPopup::SetDetail(std::string detail) {
    // Before Decorate has run there is no label, and the text is dropped, not kept for later.
    if (detailText) detailText->text = std::move(detail);
}

std::string ComingSoonPopup::ReadyCount(size_t count, std::string_view thing) {
    // The plural only adds an s, so thing must be a noun that forms it that way; zero gives "0
    // cards are ready".
    return count == 1 ? fmt::format("1 {} is ready", thing) : fmt::format("{} {}s are ready", count, thing);
}

void ComingSoonLayout::Decorate(ComingSoonPopup* screen, std::string_view emoji, std::string_view title) {
    auto* backdrop = screen->AddChild<engine::Image>("backdrop");
    ShellStyle::Stretch(backdrop);
    backdrop->color = kBackdrop;
    engine::Image* card = ShellStyle::AddPanel(screen, kCardSize, {0, -40});
    engine::Text* picture =
        ShellStyle::AddLabel(card, "picture", 200, engine::Color::White(), {400, 260}, {0, 140});
    picture->text = std::string(emoji);
    engine::Text* heading = ShellStyle::AddLabel(card, "title", 76, ShellStyle::NAVY, {1040, 120}, {0, -60});
    heading->text = std::string(title);
    screen->detailText =
        ShellStyle::AddLabel(card, "detailText", 48, ShellStyle::SOFT_NAVY, {1040, 90}, {0, -190});
}
