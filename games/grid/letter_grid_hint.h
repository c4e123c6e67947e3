// The cover over the word in a grid game's sentence. A tap lifts it for hintShowDelayT seconds
// (a timer on the game screen) and says so through ON_CLICK_HINT; once the word is found the
// cover goes for the rest of the step.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"

// The cover is its own button.
class LetterGridHint : public engine::Button {
public:
    explicit LetterGridHint(std::string nodeName = "hintButton") : engine::Button(std::move(nodeName)) {}
    const char* ClassName() const override { return "LetterGridHint"; }

    static constexpr std::string_view HINT_REINIT = "hintReinit";

    engine::Callback<> ON_CLICK_HINT;
    float hintShowDelayT = 2;

    // The tap goes to OnClickHint; the timer runs on `owner`. Shows the cover.
    void Initialize(engine::Callback<> hintAction, engine::Node* owner);
    void SetWidth(float width);
    void SetPosition(engine::Vec2 position);
    void Show();
    void Hide();
    // Stops a running timer and hides the cover.
    void ForcedHide();
    void DelayShow();
    void OnClickHint();

private:
    engine::Routine CoDelayShow(std::string tag);

    engine::Button* hintButton = this;
    engine::Node* monoBehaviour = nullptr;
};
