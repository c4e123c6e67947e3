/*
 * Builds the gate's node tree once and hands the question label, buttons and answer labels to the
 * popup, which later fills in their texts. The popup starts inactive, so a caller has to ask a
 * question and show it.
 */
#include "shell/parent_gate_popup_layout.h"

#include <fmt/format.h>

#include "shell/shell_style.h"

namespace {
constexpr engine::Vec2 kPanelSize{1300, 640};
constexpr engine::Vec2 kAnswerSize{240, 200};
constexpr float kAnswerGap = 60;
constexpr engine::Color kAnswerColor = engine::Color::FromRGBA8(0x3F, 0xA9, 0xF5);
}  // namespace

ParentGatePopup* ParentGatePopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<ParentGatePopup>("ParentGatePopup");
    ShellStyle::Stretch(popup);
    ShellStyle::AddDimmer(popup);
    auto* panel = ShellStyle::AddPanel(popup, kPanelSize, {0, 0});
    engine::Text* title =
        ShellStyle::AddLabel(panel, "titleText", 64, ShellStyle::NAVY, {kPanelSize.x - 100, 100}, {0, 220});
    title->text = std::string(ParentGatePopup::TITLE);
    popup->questionText = ShellStyle::AddLabel(panel, "questionText", 56, ShellStyle::SOFT_NAVY,
                                               {kPanelSize.x - 100, 100}, {0, 100});
    for (size_t i = 0; i < popup->answerButtons.size(); ++i) {
        // Centres the row of four: with a step of 240 + 60 = 300, x runs -450, -150, 150, 450. The
        // 1.5 is half of ANSWER_COUNT - 1 and must change with it.
        const float x = (static_cast<float>(i) - 1.5f) * (kAnswerSize.x + kAnswerGap);
        engine::Button* button =
            ShellStyle::AddPillButton(panel, fmt::format("answerButton{}", i), "", kAnswerColor, {x, -130});
        // AddPillButton sizes both the button and its label for an ordinary pill, so both are
        // resized here.
        button->SetSizeDelta(kAnswerSize);
        auto* label = static_cast<engine::Text*>(button->FindChild("label"));
        label->SetSizeDelta(kAnswerSize);
        label->fontSize = 96;
        popup->answerButtons[i] = button;
        popup->answerTexts[i] = label;
    }
    popup->SetActive(false);
    return popup;
}
