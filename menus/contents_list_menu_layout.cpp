#include "menus/contents_list_menu_layout.h"

#include <fmt/format.h>

#include "menus/menu_style.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

ContentsListMenu* ContentsListMenuLayout::Build(engine::UINode* parent, int layoutIndex) {
    auto* entry = parent->AddChild<ContentsListMenu>(fmt::format("ContentsListMenu{}", layoutIndex));
    entry->SetSizeDelta(ENTRY_SIZE);
    ShellStyle::AddPanel(entry, ENTRY_SIZE, {0, 0});
    entry->bgImage = MenuStyle::AddRounded(entry, "bgImage", engine::Color::White(), {260, 260}, {0, 60});
    entry->contentIconImage = entry->bgImage->AddChild<engine::Image>("contentIconImage");
    entry->contentIconImage->SetSizeDelta({190, 190});
    entry->contentIconImage->raycastTarget = false;
    entry->contentNameText = ShellStyle::AddLabel(entry, "contentNameText", 56, ShellStyle::NAVY,
                                                  {ENTRY_SIZE.x - 20, 90}, {0, -148});

    // What is still missing stays covered, and the cover draws back from the bottom up.
    auto* cover = entry->AddChild<engine::Image>("coverImage");
    cover->sprite = UiArt::Load("contents_cover");
    cover->type = engine::ImageType::Filled;
    cover->fillMethod = engine::FillMethod::Vertical;
    cover->fillOrigin = 1;
    cover->SetSizeDelta(ENTRY_SIZE);
    // The kind's picture still shows through; the arrow says it comes from the internet.
    ShellStyle::AddEmoji(cover, "downloadImage", "\xE2\xAC\x87\xEF\xB8\x8F", 100, {100, -20});  // down arrow
    cover->SetActive(false);
    entry->coverImage = cover;

    // Over the picture's top right corner, where it hides no word.
    entry->clearedMark = entry->AddChild<engine::Image>("clearedMark");
    entry->clearedMark->sprite = UiArt::Load("cleared_check");
    entry->clearedMark->raycastTarget = false;
    entry->clearedMark->SetSizeDelta({CLEARED_MARK_SIZE, CLEARED_MARK_SIZE});
    entry->clearedMark->SetAnchoredPosition(
        {ENTRY_SIZE.x / 2 - CLEARED_MARK_SIZE / 2 + 14, ENTRY_SIZE.y / 2 - CLEARED_MARK_SIZE / 2 + 14});
    entry->clearedMark->SetActive(false);
    return entry;
}
