/*
 * Builds the start and end panels as one node tree and stores its parts in the popup's fields,
 * which start out null. Small helpers make the title pictures, the panel buttons, the stars and
 * the listen button. Sibling order matters, since later children are drawn over earlier ones: the
 * dimming image comes first and the two panels follow. The finished popup is returned hidden, with
 * the mission clear title already chosen.
 */
#include "games/frame/game_start_over_popup_layout.h"

#include <string>

#include "engine/render/text_image.h"
#include "engine/render/text_layout.h"
#include "games/frame/game_frame_button.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

constexpr engine::Vec2 kStartPanelSize{1400, 720};
constexpr float kListenButtonSize = 150;
constexpr engine::Vec2 kOverPanelSize{1120, 720};
constexpr engine::Vec2 kButtonSize{360, 168};
constexpr float kTitleFontSize = 132;
constexpr engine::Color kClearOrange = engine::Color::FromRGBA8(0xFF, 0x8A, 0x1F);
constexpr engine::Color kOverSlate = engine::Color::FromRGBA8(0x5A, 0x6B, 0x8C);

// An end title is a picture of its words in the app's rounded face, made when first shown.
std::shared_ptr<engine::Texture> TitleSprite(std::string_view words, engine::Color color) {
    engine::TextStyle style;
    style.fontSize = kTitleFontSize;
    style.color = color;
    style.characterSpacing = 4;
    return engine::RenderTextWhenDrawn(engine::TextLayout::Layout(words, style)).texture;
}

// Takes a button class that has normalSprite, overSprite and buttonImage, so Start and Retry share
// one build. The art name gives both pictures: "game_start_button" loads that one and
// "game_start_button_pressed".
template <class Button>
Button* AddPanelButton(engine::UINode* panel, std::string name, std::string_view art, engine::Vec2 position) {
    auto* button = panel->AddChild<Button>(std::move(name));
    button->SetSizeDelta(kButtonSize);
    button->SetAnchoredPosition(position);
    button->normalSprite = UiArt::Load(art);
    button->overSprite = UiArt::Load(std::string(art) + "_pressed");
    // The picture is a stretched child that takes the raycast, so the whole 360 by 168 area can be
    // pressed.
    button->buttonImage = button->template AddChild<engine::Image>("buttonImage");
    ShellStyle::Stretch(button->buttonImage);
    button->buttonImage->sprite = button->normalSprite;
    button->buttonImage->raycastTarget = true;
    return button;
}

engine::UINode* AddStars(engine::UINode* panel) {
    auto* stars = panel->AddChild<engine::UINode>("starsGroup");
    stars->SetSizeDelta({720, 220});
    stars->SetAnchoredPosition({0, 30});
    // The middle star is larger and higher. The left star ends at -220 + 85 = -135 and the middle
    // one begins at -105, so they stay apart before the tilt.
    const engine::Vec2 places[] = {{-220, -10}, {0, 20}, {220, -10}};
    const float sizes[] = {170, 210, 170};
    for (int i = 0; i < 3; ++i) {
        auto* star = stars->AddChild<engine::Image>("star" + std::to_string(i));
        star->sprite = UiArt::Load("game_star");
        star->SetSizeDelta({sizes[i], sizes[i]});
        star->SetAnchoredPosition(places[i]);
        // Tilts of 12, 0 and -12 make the outer stars mirror each other.
        star->localRotation = (1 - i) * 12.0f;
        star->raycastTarget = false;
    }
    return stars;
}

// The speaker that says the instruction again, left of its text.
engine::Button* AddListenButton(engine::UINode* panel, engine::Vec2 position) {
    auto* button = panel->AddChild<engine::Button>("instructionListenButton");
    button->SetSizeDelta({kListenButtonSize, kListenButtonSize});
    button->SetAnchoredPosition(position);
    button->sprite = UiArt::Load("round_button");
    button->color = ShellStyle::OK_GREEN;
    auto* icon = button->AddChild<engine::Image>("picture");
    icon->sprite = UiArt::Load("icon_listen_white");
    icon->SetSizeDelta({kListenButtonSize * 0.6f, kListenButtonSize * 0.6f});
    icon->SetAnchoredPosition({0, 4});
    // The icon, 150 * 0.6 = 90 units wide, ignores raycasts so that a press on it lands on the
    // button.
    icon->raycastTarget = false;
    return button;
}

}  // namespace

GameStartOverPopup* GameStartOverPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<GameStartOverPopup>("startOverPopup");
    ShellStyle::Stretch(popup);
    popup->bgImage = popup->AddChild<engine::Image>("bgImage");
    ShellStyle::Stretch(popup->bgImage);
    popup->bgImage->color = GameStartOverPopup::START_BG_COLOR;  // and it keeps taps off the game

    popup->startPopup = popup->AddChild<engine::UINode>("startPopup");
    ShellStyle::Stretch(popup->startPopup);
    // Measured from the panel's centre, the text spans heights 95 to 335, the hand's tray -90 to
    // 90 and the Start button -309 to -141. The gap between text and tray is only 5, so a change
    // to one size or position can make them touch.
    auto* startPanel = ShellStyle::AddPanel(popup->startPopup, kStartPanelSize, {0, 0});
    // The speaker and the words on top, the hand that shows the first move under them, then Start.
    popup->instructionListenButton = AddListenButton(startPanel, {-560, 215});
    popup->startInstructionText = ShellStyle::AddLabel(startPanel, "startInstructionText", 60,
                                                       ShellStyle::NAVY, {1060, 240}, {80, 215});
    popup->startInstructionText->lineSpacing = 12;
    ShellStyle::FitInside(popup->startInstructionText, 40);  // the longer instructions take two lines
    popup->howToHand = HowToHandLayout::Build(startPanel, {0, 0});
    popup->startButton =
        AddPanelButton<GameStartButton>(startPanel, "startButton", "game_start_button", {0, -225});
    // Shares the Start button's position because the message stands in for the button; it starts
    // inactive so that the two do not overlap.
    popup->startMessageText = ShellStyle::AddLabel(startPanel, "startMessageText", 52,
                                                   ShellStyle::CANCEL_CORAL, {1120, 160}, {0, -225});
    ShellStyle::FitInside(popup->startMessageText, 40);
    popup->startMessageText->SetActive(false);

    popup->overPopup = popup->AddChild<engine::UINode>("overPopup");
    ShellStyle::Stretch(popup->overPopup);
    auto* overPanel = ShellStyle::AddPanel(popup->overPopup, kOverPanelSize, {0, 0});
    popup->missionClearSprite = TitleSprite("Mission Clear!", kClearOrange);
    popup->gameOverSprite = TitleSprite("Game Over", kOverSlate);
    popup->overPopupTextImage = overPanel->AddChild<engine::Image>("overPopupTextImage");
    popup->overPopupTextImage->SetAnchoredPosition({0, 230});
    popup->overPopupTextImage->raycastTarget = false;
    popup->starsGroup = AddStars(overPanel);
    popup->retryButton =
        AddPanelButton<GameRetryButton>(overPanel, "retryButton", "game_retry_button", {0, -220});

    // Comes after the title image, both title pictures and the stars are in place, since those
    // fields are null until then.
    popup->SetMissionClearTextImage();
    popup->SetActive(false);
    return popup;
}
