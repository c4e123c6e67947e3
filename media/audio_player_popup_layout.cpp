/*
 * Builds the node tree of the audio player screen and stores the nodes in the popup's fields.
 * Build loads the play and pause pictures, adds the backdrop, the sound source and the covers,
 * then hands the panel to BuildControls for the list, the progress bar and the buttons. The list
 * starts with one inactive template row; CopyRow makes further rows beside it, and PlaceRows
 * stacks whatever audioTrackList holds. Offsets are worked out from the sizes at the top, so the
 * two have to change together.
 */
#include "media/audio_player_popup_layout.h"

#include <fmt/format.h>

#include "media/media_style.h"
#include "model/ebook_utils.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {
constexpr engine::Color kBackdrop = engine::Color::FromRGBA8(0xCF, 0xEB, 0xFF);
constexpr engine::Color kTrack = engine::Color::FromRGBA8(0xFF, 0xFF, 0xFF);
constexpr engine::Color kPanelTint = engine::Color::FromRGBA8(0xE4, 0xEE, 0xFA);
constexpr engine::Vec2 kPanelSize{940, 960};
constexpr engine::Vec2 kRowSize{820, 88};
// Distance from one row's top to the next: 88 for the row and 12 for the gap.
constexpr float kRowStep = 100;
constexpr engine::Vec2 kListSize{860, 400};
// AudioPlayerProgressBar::FullFillSize repeats this 543 as the width of a full bar; change both,
// or a finished track will not end at the track's right edge.
constexpr float kProgressWidth = 543;
}  // namespace

AudioTrackUnit* AudioPlayerPopupLayout::BuildRow(engine::UINode* parent, int index) {
    auto* row = parent->AddChild<AudioTrackUnit>(fmt::format("AudioTrackUnit{}", index));
    // Hung from the top centre of the parent, so PlaceRows can count downwards with negative y
    // however tall the content grows.
    row->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->SetSizeDelta(kRowSize);
    auto* button = row->AddChild<engine::Button>("listBtn");
    ShellStyle::Stretch(button);
    // Round ends as high as the row: a picture with rounder corners than its borders shows a
    // pointed end.
    button->sprite = UiArt::Load("track_row");
    button->type = engine::ImageType::Sliced;
    button->borders = {44, 44, 44, 44};
    button->color = ShellStyle::NAVY;
    button->pressDip = 3;
    row->listBtn = button;
    // The kind in a white disc, the unit's picture, then the name.
    auto* disc = row->AddChild<engine::Image>("kindDisc");
    disc->sprite = UiArt::Load("round_button");
    disc->SetSizeDelta({72, 72});
    disc->SetAnchoredPosition({-kRowSize.x / 2 + 52, 2});
    // The pictures lie over the button, so they are kept out of pointer hits and a press on them
    // can reach it.
    disc->raycastTarget = false;
    row->kindImage = disc->AddChild<engine::Image>("kindImage");
    row->kindImage->SetSizeDelta({52, 52});
    row->kindImage->SetAnchoredPosition({0, 3});
    row->kindImage->raycastTarget = false;
    row->themeImage = ShellStyle::AddEmoji(row, "themeImage", "", 54, {-kRowSize.x / 2 + 136, 2});
    constexpr float kTextLeft = 184;
    // The text box runs from 184 after the row's left edge to 30 before its right one: 820 - 184 -
    // 30 = 606 wide, centred at (184 - 30) / 2 = 77, which spans -226 to 380 in a row spanning
    // -410 to 410.
    auto* text = ShellStyle::AddLabel(row, "trackListText", 46, engine::Color::White(),
                                      {kRowSize.x - kTextLeft - 30, 80}, {(kTextLeft - 30) / 2, 4});
    text->horizontalAlign = engine::HorizontalAlign::Left;
    row->trackListText = text;
    return row;
}

// Builds a fresh row and takes nothing but the parent from the template, so texts, card index,
// listener and the inactive state are not carried over. The template must already hang under a
// UINode, as the cast is unchecked.
AudioTrackUnit* AudioPlayerPopupLayout::CopyRow(AudioTrackUnit* firstTrack, int index) {
    return BuildRow(static_cast<engine::UINode*>(firstTrack->Parent()), index);
}

// Rows are placed by their position in audioTrackList, not by card index. Row 0 is centred at -50
// (half of 88 plus a margin of 6), row 1 at -150. Call it again after the list changes.
void AudioPlayerPopupLayout::PlaceRows(AudioPlayerPopup* popup) {
    const auto& rows = popup->audioTrackList;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->SetAnchoredPosition({0, -kRowSize.y / 2 - 6 - kRowStep * static_cast<float>(i)});
    // Never shorter than the visible list: 3 rows need 312 and get 400, while 5 rows get 512 and
    // can scroll.
    popup->trackListGroup->SetHeight(std::max(kListSize.y, kRowStep * static_cast<float>(rows.size()) + 12));
    popup->trackScrollRect->StopMovement();
}

// Reads p->playSprite for the play button, so the sprites must be loaded before this runs.
void AudioPlayerPopupLayout::BuildControls(AudioPlayerPopup* p, engine::UINode* panel) {
    p->cdNumText = ShellStyle::AddLabel(panel, "cdNumText", 64, EbookUtils::GetBookTypeColor(BookType::L4),
                                        {180, 100}, {-340, 400});
    p->clipTitleText =
        ShellStyle::AddLabel(panel, "clipTitleText", 60, ShellStyle::NAVY, {640, 100}, {90, 400});
    p->clipTitleText->horizontalAlign = engine::HorizontalAlign::Left;

    auto* list = panel->AddChild<AudioListScrollRect>("trackScrollRect");
    list->SetSizeDelta(kListSize);
    list->SetAnchoredPosition({0, 130});
    list->horizontal = false;
    list->clipChildren = true;
    list->raycastTarget = true;
    auto* content = list->AddChild<engine::UINode>("trackListGroup");
    // Stretched to the list's width and pivoted at its top edge, so a new height extends the
    // content downwards and leaves the first row in place.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, kListSize.y});
    list->content = content;
    p->trackScrollRect = list;
    p->trackListGroup = content;
    p->firstTrack = BuildRow(content, 0);
    // Stays hidden as the template; CopyRow finds the parent for new rows through it.
    p->firstTrack->SetActive(false);

    auto* progress = panel->AddChild<AudioPlayerProgressBar>("progressBar");
    // Fully transparent: the node is a 60 high area around the 41 high bars, which do the drawing.
    progress->color = engine::Color{1, 1, 1, 0};
    // With the pivot on the left edge, x = -271.5 is where the bar begins, and it ends at 271.5.
    progress->SetPivot({0, 0.5f});
    progress->SetSizeDelta({kProgressWidth, 60});
    progress->SetAnchoredPosition({-kProgressWidth / 2, -150});
    auto* track = MediaStyle::AddBar(progress, "baseImage", kTrack, {kProgressWidth, 41});
    auto* fill =
        MediaStyle::AddBar(progress, "fillImage", EbookUtils::GetBookTypeColor(BookType::L4), {0, 41});
    progress->SetParts(track, fill, nullptr);
    p->progressBar = progress;
    p->clipTimeText =
        ShellStyle::AddLabel(panel, "clipTimeText", 48, ShellStyle::SOFT_NAVY, {600, 70}, {0, -215});
    p->clipTimeText->text = "00:00 / 00:00";

    using MediaStyle::AddIconButton;
    p->prevButton =
        AddIconButton(panel, "prevButton", "prevButtonImage", UiArt::Load("icon_previous"), {-300, -350});
    // Unlike the other three, this button also hands back its image, into p->playButtonImage, and
    // is given a size of its own.
    p->playButton = AddIconButton(panel, "playButton", "playButtonImage", p->playSprite, {-100, -350},
                                  &p->playButtonImage, 170);
    p->stopButton =
        AddIconButton(panel, "stopButton", "stopButtonImage", UiArt::Load("icon_stop"), {100, -350});
    p->nextButton =
        AddIconButton(panel, "nextButton", "nextButtonImage", UiArt::Load("icon_next"), {300, -350});
}

AudioPlayerPopup* AudioPlayerPopupLayout::Build(engine::UINode* parent) {
    auto* p = parent->AddChild<AudioPlayerPopup>("AudioPlayerPopup");
    p->playSprite = UiArt::Load("icon_play");
    p->pauseSprite = UiArt::Load("icon_pause");
    auto* backdrop = p->AddChild<engine::Image>("backdrop");
    ShellStyle::Stretch(backdrop);
    backdrop->color = kBackdrop;
    p->source = p->AddChild<AudioSourceNode>("source", "audio_track");

    // Covers enter bookImgGrp in the order of this list, L1 at position 0 and L4 at 3, while the
    // node names carry the enum's numeric value. All start hidden.
    for (BookType book : {BookType::L1, BookType::L2, BookType::L3, BookType::L4}) {
        engine::UINode* group = MediaStyle::AddAlbumCover(
            p, fmt::format("bookImgGrp{}", static_cast<int>(book)), book, {-500, -20});
        group->SetActive(false);
        p->bookImgGrp.push_back(group);
    }
    engine::Image* panel = ShellStyle::AddPanel(p, kPanelSize, {440, -20});
    panel->raycastTarget = false;
    panel->color = kPanelTint;  // white buttons stand out on it
    BuildControls(p, panel);
    p->SetActive(false);  // the screen's clean-up runs once, on a complete screen
    return p;
}
