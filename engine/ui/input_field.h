// A one-line text entry: a tap selects it and opens the platform's text input (the on-screen
// keyboard on a phone); typed text, Backspace and Enter reach it through HandleEvent, which the
// frame loop calls for every SDL event.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/callback.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"

union SDL_Event;

namespace engine {

class InputField : public Image, public SelectHandler {
public:
    explicit InputField(std::string nodeName = "InputField");
    ~InputField() override;
    const char* ClassName() const override { return "InputField"; }

    std::string text;
    bool editable = true;
    size_t characterLimit = 0;  // in characters; 0: no limit
    Text* textComponent;        // the label showing `text` (created with the field)

    Callback<const std::string&> ON_VALUE_CHANGED;
    Callback<const std::string&> ON_END_EDIT;

    bool IsFocused() const { return focused_ == this; }
    static InputField* Focused() { return focused_; }

    // Text input and editing keys go to the focused field; returns whether one took the event.
    static bool HandleEvent(const SDL_Event& event);

    void OnSelect() override;
    void OnDeselect() override;
    void Draw(Renderer& renderer, const DrawArgs& args) override;

protected:
    void OnDisable() override;

private:
    void Type(std::string_view typed);
    void Backspace();
    void EndEdit();

    std::string shownText_;
    bool shownFocused_ = false;
    static inline InputField* focused_ = nullptr;
};

}  // namespace engine
