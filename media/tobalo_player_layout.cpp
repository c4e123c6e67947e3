/*
 * Builds the video player's node tree, fills in the player's pointers and sprites, and returns the
 * screen hidden. Build stacks the layers from back to front: backdrop, video, error card, touch
 * area, panel, open button. BuildPanel then fills the panel with one row of buttons and bars. The
 * final SetActive(false) has to stay last, since the player's OnDisable uses the parts set before
 * it.
 */
#include "media/tobalo_player_layout.h"

#include "media/media_style.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

// The height must match the y of bottomTargetVector in TobaloPlayer::Initialize, or the raised
// panel would not sit flush with the screen's bottom edge.
constexpr engine::Vec2 kPanelSize{1860, 158};
constexpr float kBarTouchHeight = 110;  // a finger finds the bar without aiming
constexpr engine::Color kTrack = engine::Color::FromRGBA8(0xD5, 0xDD, 0xEA);
constexpr engine::Color kFill = engine::Color::FromRGBA8(0xFF, 0x8A, 0x3D);

// Makes the invisible, finger-high area that takes the touches; the thinner visible bars are added
// inside it. Bar must be a node type with a colour, like an Image.
template <class Bar>
Bar* AddTouchBar(engine::UINode* parent, std::string name, float width, float x) {
    auto* bar = parent->AddChild<Bar>(std::move(name));
    bar->color = engine::Color{1, 1, 1, 0};  // the touch area itself is not drawn
    // With the pivot on the left, x is the bar's left edge: the progress bar runs from -610 to
    // 420, and the sound bar from 590 to 764.
    bar->SetPivot({0, 0.5f});
    bar->SetSizeDelta({width, kBarTouchHeight});
    bar->SetAnchoredPosition({x, 0});
    return bar;
}

}  // namespace

void TobaloPlayerLayout::BuildPanel(TobaloPlayer* p, engine::UINode* panel) {
    // The row is a node of its own, so ShowRepeatButton can place it without disturbing the
    // panel's slide.
    auto* row = panel->AddChild<engine::UINode>("controllerGroupRectTf");
    ShellStyle::Stretch(row);
    p->controllerGroupRectTf = row;
    using MediaStyle::AddIconButton;
    // The player keeps the picture's pointer because it swaps the play and pause sprites; the stop
    // button's picture never changes, so none is kept.
    p->playButton = AddIconButton(row, "playButton", "playButtonImage", p->playSprite, {-845, 0},
                                  &p->playButtonImage, 150);
    p->stopButton = AddIconButton(row, "stopButton", "stopButtonImage", UiArt::Load("icon_stop"), {-700, 0});

    auto* progress = AddTouchBar<VideoPlayerProgressBar>(row, "progressBar", 1030, -610);
    auto* track = MediaStyle::AddBar(progress, "baseImage", kTrack, {1030, 28});
    // Starts with no width, which is no progress. The sound bar's fill below starts at the full
    // 174.
    auto* fill = MediaStyle::AddBar(progress, "fillImage", kFill, {0, 16});
    fill->SetAnchoredPosition({0, 0});
    auto* thumb = progress->AddChild<engine::Image>("thumbImage");
    thumb->sprite = UiArt::Load("round_button");
    // A touch on the thumb has to land on the progress bar around it, which handles the drag.
    thumb->raycastTarget = false;
    // Its x counts from the bar's left edge, as it does for the fill.
    thumb->SetAnchors({0, 0.5f}, {0, 0.5f});
    thumb->SetSizeDelta({72, 72});
    progress->SetParts(track, fill, thumb);
    p->progressBar = progress;

    p->volumeButton = AddIconButton(row, "volumeButton", "volumeButtonImage", p->volumeSprite, {510, 0},
                                    &p->volumeButtonImage);
    auto* sound = AddTouchBar<VideoPlayerSoundBar>(row, "soundBar", 174, 590);
    engine::Image* soundTrack = MediaStyle::AddBar(sound, "baseImage", kTrack, {174, 28});
    sound->SetParts(soundTrack, MediaStyle::AddBar(sound, "fillImage", kFill, {174, 16}));
    p->soundBar = sound;
    p->repeatButton = AddIconButton(row, "repeatButton", "repeatButtonImage", p->repeatOffSprite, {850, 0},
                                    &p->repeatButtonImage);
}

TobaloPlayer* TobaloPlayerLayout::Build(engine::UINode* parent) {
    auto* p = parent->AddChild<TobaloPlayer>("TobaloPlayer");
    // The sprites are loaded before BuildPanel runs, as it hands them to the buttons.
    p->playSprite = UiArt::Load("icon_play");
    p->pauseSprite = UiArt::Load("icon_pause");
    p->volumeSprite = UiArt::Load("icon_volume");
    p->muteSprite = UiArt::Load("icon_mute");
    // Repeat off is the same loop, dimmed: it never reads as "next".
    p->repeatOnSprite = UiArt::Load("icon_repeat");
    p->repeatOffSprite = UiArt::Load("icon_repeat_off");

    auto* backdrop = p->AddChild<engine::Image>("backdrop");
    ShellStyle::Stretch(backdrop);
    backdrop->color = engine::Color{0, 0, 0, 1};
    backdrop->raycastTarget = false;
    p->backdrop = backdrop;
    p->videoPlayer = p->AddChild<engine::VideoPlayer>("videoPlayer");
    p->audioSource = p->AddChild<AudioSourceNode>("audioSource", "video");
    p->videoImage = p->AddChild<engine::Image>("videoImage");
    ShellStyle::Stretch(p->videoImage);
    p->videoImage->preserveAspect = true;  // bars on the black backdrop, never a squeezed picture
    p->videoImage->raycastTarget = false;
    p->videoImage->SetActive(false);

    // What a child sees when a stored video cannot play: a face and a word, not a black screen.
    auto* error = p->AddChild<engine::UINode>("errorGroup");
    error->SetSizeDelta({1200, 520});
    ShellStyle::AddPanel(error, {1200, 520}, {0, 0})->raycastTarget = false;
    ShellStyle::AddLabel(error, "errorPicture", 200, engine::Color::White(), {400, 260}, {0, 90})->text =
        "\xF0\x9F\x98\xA2";  // crying face
    p->errorText = ShellStyle::AddLabel(error, "errorText", 64, ShellStyle::NAVY, {1100, 120}, {0, -150});
    error->SetActive(false);
    p->errorGroup = error;

    // Above the video and the error card, so a tap on either still works the panel; below the
    // panel and the open button, so those get their own touches.
    p->touchArea = p->AddChild<VideoPlayerTouchArea>("touchArea");
    ShellStyle::Stretch(p->touchArea);

    auto* panel = p->AddChild<engine::Image>("bottomGroup");
    panel->sprite = UiArt::Load("panel");
    panel->type = engine::ImageType::Sliced;
    panel->borders = {56, 56, 56, 56};
    panel->color = engine::Color{1, 1, 1, 0.92f};
    // Fixed to the bottom middle of the screen by its top edge, so at y 0 the whole panel hangs
    // out of view.
    panel->SetAnchors({0.5f, 0}, {0.5f, 0});
    panel->SetPivot({0.5f, 1});
    panel->SetSizeDelta(kPanelSize);
    panel->SetAnchoredPosition({0, 0});
    // Both pointers name the same node: one is compared with raycast hits, the other is moved by
    // the slide.
    p->bottomGroup = panel;
    p->bottomGroupRectTf = panel;
    BuildPanel(p, panel);

    p->openButton =
        MediaStyle::AddIconButton(p, "openButton", "openButtonImage", UiArt::Load("icon_open"), {-110, 110});
    // Positions now count from the bottom right corner: the 130-wide button centred 110 in leaves
    // a 45 gap to both edges.
    p->openButton->SetAnchors({1, 0}, {1, 0});
    // Hidden at first, because the panel comes up by itself when the screen is shown.
    p->openButton->SetActive(false);
    p->SetActive(false);  // the screen's clean-up runs once, on a complete screen
    return p;
}
