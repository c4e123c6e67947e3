// The stack of open screens with the action that closes each, the home and back buttons, the
// unit label, the back key and the three dialogs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"
#include "shell/alert_message.h"

namespace engine {
class Button;
class Text;
class Texture;
}  // namespace engine

class UIPopup;
class AlertPopup;
class DownloadAlertPopup;
class AppExitPopup;

class TobaloNavigator : public engine::UINode {
public:
    const char* ClassName() const override { return "TobaloNavigator"; }

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;

    // The open screens, most recent last, and for each the action that closes it; always of
    // the same height. The book list, the first screen, is never on them.
    static inline std::vector<UIPopup*> popupList;
    static inline std::vector<engine::Callback<>> backButtonActionList;
    static inline engine::Callback<> ON_CHECK_NAVIGATOR_VISIBLLE;

    void Initialize();
    void Show();
    void Hide();
    void setBtnDefault();
    void setBtnFlashCard();
    void ShowUnitDisplay(int unit);
    void HideUnitDisplay();

    static void AddPopup(UIPopup* popup, engine::Callback<> backAction);
    // Every screen change: `next` comes in and `from` goes with `motion` (LR forward, RL back);
    // a forward change pushes `next` with the action that closes it.
    static void ShowPopup(UIPopup* next, UIPopup* from, MotionType motion,
                          engine::Callback<> backAction = {});

    void OnClickBackButton();
    // Closes the top screen as the back button does, without its sound (nothing when none is open).
    void CloseTopPopup();
    void OnClickHomeButton();
    void BackButtonAction();
    void CheckNavigatorVisible();
    void PlayEffectSound(std::string_view name) { ON_PLAY_EFFECT_SOUND(name); }

    void ShowAlert(std::string_view alert, std::string_view error, engine::Callback<> close);
    void ShowAlert(const AlertMessage& message, engine::Callback<> close);
    void HideAlert();
    void ShowDownloadAlert(std::string_view alert, std::optional<std::string_view> addString,
                           engine::Callback<> confirm, engine::Callback<> cancel);
    void HideDownloadAlert();

    AlertPopup* GetAlertPopup() const { return alertPopup; }

protected:
    void OnDestroy() override;

private:
    friend struct TobaloNavigatorLayout;

    static inline const TobaloNavigator* stacksOwner = nullptr;  // the navigator that set the statics last

    static UIPopup* PopPopup();
    static void PopAndRunBackAction();

    engine::Button* homeButton = nullptr;
    engine::Button* backButton = nullptr;
    std::shared_ptr<engine::Texture> homeImgDef, backImgDef;
    std::shared_ptr<engine::Texture> homeImgFlash, backImgFlash;
    engine::UINode* unitDisplayGroup = nullptr;
    engine::Text* unitText = nullptr;
    AppExitPopup* exitPopup = nullptr;
    AlertPopup* alertPopup = nullptr;
    DownloadAlertPopup* downloadAlertPopup = nullptr;
};
