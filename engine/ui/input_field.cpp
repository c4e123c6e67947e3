/*
 * Routes the keyboard to one field at a time through a shared static pointer. Selecting an
 * editable field sets the pointer and starts SDL text input; deselecting, disabling or Enter leads
 * to EndEdit, which clears it, stops the input and reports the text. HandleEvent passes typed text
 * and Backspace to that field, which changes `text` and fires the change callback. The label is
 * left alone until Draw sees that the text or the focus differs from what it last showed.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include "engine/render/utf8.h"

namespace engine {

InputField::InputField(std::string nodeName) : Image(std::move(nodeName)) {
    textComponent = AddChild<Text>("Text");
    textComponent->SetAnchors({0, 0}, {1, 1});
    textComponent->SetSizeDelta({-20, 0});  // a little room at both ends
    textComponent->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    textComponent->raycastTarget = false;
    textComponent->color = Color::Black();
}

// HandleEvent would otherwise call through a dangling pointer. ON_END_EDIT is not fired on this
// path.
InputField::~InputField() {
    if (focused_ == this) {
        focused_ = nullptr;
        SDL_StopTextInput();
    }
}

void InputField::OnSelect() {
    if (!editable) return;
    focused_ = this;
    SDL_StartTextInput();
}

void InputField::OnDeselect() {
    if (IsFocused()) EndEdit();
}

void InputField::OnDisable() {
    OnDeselect();
}

void InputField::EndEdit() {
    focused_ = nullptr;
    SDL_StopTextInput();
    ON_END_EDIT(text);
}

void InputField::Type(std::string_view typed) {
    if (!editable || typed.empty()) return;
    // Input over the limit is dropped whole: at 4 of 5 characters, two more add nothing.
    if (characterLimit > 0 && CharacterCount(text) + CharacterCount(typed) > characterLimit) return;
    text += typed;
    ON_VALUE_CHANGED(text);
}

void InputField::Backspace() {
    if (!editable || text.empty()) return;
    // Back over UTF-8 continuation bytes to the start of the last character.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // For "aé" (bytes 61 C3 A9) `end` moves from 2 to 1, leaving "a".
    text.erase(end);
    ON_VALUE_CHANGED(text);
}

bool InputField::HandleEvent(const SDL_Event& event) {
    InputField* field = focused_;
    if (!field) return false;
    if (event.type == SDL_TEXTINPUT) {
        field->Type(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            field->Backspace();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            field->EndEdit();
            return true;
        default:
            return false;
    }
}

void InputField::Draw(Renderer& renderer, const DrawArgs& args) {
    Image::Draw(renderer, args);
    // The label follows the text; a steady caret marks the focused field.
    if (text != shownText_ || IsFocused() != shownFocused_) {
        shownText_ = text;
        shownFocused_ = IsFocused();
        textComponent->text = shownFocused_ ? text + "|" : text;
    }
}

}  // namespace engine
