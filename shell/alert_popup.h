// The one-button alert: a message, a smaller second line and OK. A caller may make it
// impossible to close while it is shown (CanClose).
#pragma once

#include <string_view>

#include "engine/core/callback.h"
#include "engine/ui/ui_node.h"
#include "shell/alert_message.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class AlertPopup : public engine::UINode {
public:
    const char* ClassName() const override { return "AlertPopup"; }

    engine::Callback<> ON_CONFIRM;

    void Show(std::string_view alert, std::string_view error, engine::Callback<> closeAction);
    // With its picture, and the technical reason under "Details" when there is one.
    void Show(const AlertMessage& message, engine::Callback<> closeAction);
    void Hide();
    void OnClickOkButton();
    void SetButtonInteraction(bool enable);
    void SetAlertText(std::string_view text);
    void SetErrorText(std::string_view text);
    // "Details: " and the reason, small; empty hides the line.
    void SetDetailText(std::string_view text);

    bool IsShow() const { return isShow; }
    bool CanClose() const { return canClose; }
    void CanClose(bool value) { canClose = value; }

private:
    friend struct AlertPopupLayout;

    engine::Button* okButton = nullptr;
    engine::Text* alertText = nullptr;
    engine::Text* errorText = nullptr;
    engine::Text* detailText = nullptr;
    engine::Image* alertImage = nullptr;
    bool isShow = false;
    bool canClose = true;
};
