// The exit question shown by the back key when no screen is open.
#pragma once

#include "engine/ui/ui_node.h"

namespace engine {
class Button;
}

class AppExitPopup : public engine::UINode {
public:
    const char* ClassName() const override { return "AppExitPopup"; }

    void Show();
    void Hide();
    void OnClickOkButton();
    void OnClickCancelButton() { Hide(); }

private:
    friend struct AppExitPopupLayout;

    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
};
