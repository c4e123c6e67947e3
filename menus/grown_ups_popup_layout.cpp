/*
 * Builds the grown-ups' page on one panel: book buttons across the top, two rows of five unit
 * cells on the left, the hardest words and the reset button on the right. Positions are measured
 * from the panel's centre with y upwards. The finished widgets go into the popup's arrays and
 * pointers, which its ShowBook later fills with results.
 */
#include "menus/grown_ups_popup_layout.h"

#include <fmt/format.h>

#include "menus/menu_style.h"
#include "menus/unit_stars.h"
#include "model/ebook_utils.h"
#include "shell/ebook_sprites.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {
// Below the navigator's buttons, which stay shown over the page.
constexpr engine::Vec2 kPanelSize{1760, 820};
constexpr engine::Vec2 kPanelCentre{0, -70};
constexpr engine::Vec2 kBookButtonSize{340, 110};
constexpr engine::Vec2 kCellSize{168, 190};
constexpr float kCellGap = 18;
// The panel is 1760 wide, so its left edge is at -880 and the cells start 60 inside it. Five cells
// and four gaps take 912 and end at 92, clear of the words column, which starts at 190.
constexpr float kCellsLeft = -820;  // the first column's left edge, in panel units
constexpr float kCellsTop = 150;    // the first row's top edge
constexpr float kWordsCentreX = 480;
constexpr engine::Vec2 kWordSize{580, 64};
constexpr float kWordPictureSize = 60;
// 480 - 290 + 60 + 16 = 266: the column's left edge, past the picture and a gap of 16.
constexpr float kWordTextLeft = kWordsCentreX - kWordSize.x / 2 + kWordPictureSize + 16;

void BuildUnitCell(GrownUpsPopup::UnitCell& cell, engine::UINode* panel, int index) {
    // Index 7 is column 2, row 1, so its centre is x -820 + 84 + 2 * 186 = -364 and y 150 - 95 -
    // 208 = -153.
    const int column = index % 5, row = index / 5;
    const engine::Vec2 centre{
        kCellsLeft + kCellSize.x / 2 + static_cast<float>(column) * (kCellSize.x + kCellGap),
        kCellsTop - kCellSize.y / 2 - static_cast<float>(row) * (kCellSize.y + kCellGap)};
    cell.bgImage = MenuStyle::AddRounded(panel, fmt::format("GrownUpsUnit{}", index), engine::Color::White(),
                                         kCellSize, centre);
    engine::Text* label = ShellStyle::AddLabel(cell.bgImage, "unitNumberText", 42, engine::Color::White(),
                                               {kCellSize.x - 12, 56}, {0, 56});
    // Names count from 0 and labels from 1: GrownUpsUnit0 reads "Unit 1".
    label->text = fmt::format("Unit {}", index + 1);
    cell.unitStars = UnitStarsLayout::Build(cell.bgImage, 44, {0, -8});
    // Overlaps the places of the stars and the check mark; ShowBook hides this text once the unit
    // has a result.
    cell.stateText = ShellStyle::AddLabel(cell.bgImage, "stateText", 40, engine::Color::White(),
                                          {kCellSize.x - 12, 100}, {0, -34});
    cell.stateText->text = "Not\nplayed";
    cell.clearedMark = cell.bgImage->AddChild<engine::Image>("clearedMark");
    cell.clearedMark->sprite = UiArt::Load("cleared_check");
    cell.clearedMark->raycastTarget = false;
    cell.clearedMark->SetSizeDelta({64, 64});
    cell.clearedMark->SetAnchoredPosition({0, -62});
}
}  // namespace

GrownUpsPopup* GrownUpsPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<GrownUpsPopup>("GrownUpsPopup");
    ShellStyle::Stretch(popup);
    auto* panel = ShellStyle::AddPanel(popup, kPanelSize, kPanelCentre);
    engine::Text* title =
        ShellStyle::AddLabel(panel, "titleText", 64, ShellStyle::NAVY, {900, 90}, {0, kPanelSize.y / 2 - 70});
    title->text = "For grown-ups";

    for (size_t i = 0; i < popup->bookButtons.size(); ++i) {
        const auto book = static_cast<BookType>(i);
        // Centres four buttons: with a step of 380 they sit at -570, -190, 190 and 570. The 1.5 is
        // half of 4 - 1, so it has to change if BOOK_COUNT does.
        const float x = (static_cast<float>(i) - 1.5f) * (kBookButtonSize.x + 40);
        engine::Button* button =
            ShellStyle::AddPillButton(panel, fmt::format("bookButton{}", i), MenuStyle::BookName(book),
                                      EbookUtils::GetBookTypeColor(book), {x, 230});
        button->SetSizeDelta(kBookButtonSize);
        popup->bookButtons[i] = button;
    }
    for (size_t i = 0; i < popup->unitCells.size(); ++i)
        BuildUnitCell(popup->unitCells[i], panel, static_cast<int>(i));
    // Half of its 900 width is added to kCellsLeft, which lines its left edge up with the cells.
    engine::Text* legend = ShellStyle::AddLabel(panel, "legendText", 40, ShellStyle::SOFT_NAVY, {900, 60},
                                                {kCellsLeft + 450, -285});
    legend->text = "Stars: best score. Check: game won.";

    engine::Text* heading =
        ShellStyle::AddLabel(panel, "hardWordsTitle", 48, ShellStyle::NAVY, kWordSize, {kWordsCentreX, 120});
    heading->text = "Hardest words";
    popup->wordPictures = popup->AddChild<EbookSprites>("GrownUpsWordPictures");
    for (size_t i = 0; i < popup->hardWordTexts.size(); ++i) {
        // Rows are one line height apart, at 50, -14, -78, -142 and -206, so they touch without
        // overlapping.
        const float y = 50 - static_cast<float>(i) * 64;
        auto* picture = panel->AddChild<engine::Image>(fmt::format("hardWordPicture{}", i));
        picture->raycastTarget = false;
        picture->SetSizeDelta({kWordPictureSize, kWordPictureSize});
        picture->SetAnchoredPosition({kWordsCentreX - kWordSize.x / 2 + kWordPictureSize / 2, y});
        // Stays hidden until the popup's routine finds a picture for this row's word.
        picture->SetActive(false);
        popup->hardWordPictures[i] = picture;
        const float right = kWordsCentreX + kWordSize.x / 2;
        // The text box runs from 266 to the column's right edge at 770, so it is 504 wide and
        // centred on 518.
        engine::Text* line =
            ShellStyle::AddLabel(panel, fmt::format("hardWord{}", i), 40, ShellStyle::SOFT_NAVY,
                                 {right - kWordTextLeft, kWordSize.y}, {(right + kWordTextLeft) / 2, y});
        line->horizontalAlign = engine::HorizontalAlign::Left;
        ShellStyle::FitInside(line, 28);
        popup->hardWordTexts[i] = line;
    }
    popup->resetProgressButton = ShellStyle::AddPillButton(panel, "resetProgressButton", "Reset progress",
                                                           ShellStyle::CANCEL_CORAL, {kWordsCentreX, -315});
    popup->resetProgressButton->SetSizeDelta({520, 120});
    // The label has a size of its own, so it is set to match the enlarged button.
    static_cast<engine::UINode*>(popup->resetProgressButton->FindChild("label"))->SetSizeDelta({520, 120});
    // Switched off last: the popup's OnDisable goes through every word picture once wordPictures
    // is set, so the array has to be full by then.
    popup->SetActive(false);
    return popup;
}
