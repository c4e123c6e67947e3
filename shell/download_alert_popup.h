// The two-button alert: a question, an optional additional line (such as a download size), OK
// and Cancel.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/ui/ui_node.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DownloadAlertPopup : public engine::UINode {
public:
    const char* ClassName() const override { return "DownloadAlertPopup"; }

    // Where the question sits with and without an additional line.
    static constexpr engine::Vec2 QUESTION_POSITION_WITH_LINE{0, 126};
    static constexpr engine::Vec2 QUESTION_POSITION_ALONE{0, 99};

    engine::Callback<> ON_CONFIRM;
    engine::Callback<> ON_CANCEL;

    void Show(std::string_view alert, std::optional<std::string_view> addString, engine::Callback<> confirm,
              engine::Callback<> cancel);
    void Hide();
    void OnClickOkButton();
    void OnClickCancel();

    bool IsShow() const { return isShow; }

private:
    friend struct DownloadAlertPopupLayout;

    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::Text* alertText = nullptr;
    engine::Text* addText = nullptr;
    engine::UINode* alertTextRectTf = nullptr;
    bool isShow = false;
};
