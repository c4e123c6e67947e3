/*
 * Drives an InputField with taps sent through the test scene and made-up SDL events passed to the
 * static HandleEvent. The tests check who holds the focus, what the text becomes and what the end
 * callback receives.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/ui/test_scene.h"

namespace engine {
namespace {

using testing::Place;

// The event starts zeroed and the copy stops one byte short, so the text stays terminated.
SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

class InputFieldTest : public ::testing::Test {
protected:
    std::string ended;  // declared before the scene: ending the scene ends a running edit too
    testing::TestScene scene;
    InputField* field = Place<InputField>(scene.canvas.get(), "wordInputText", {100, 100, 400, 100});
};

TEST_F(InputFieldTest, TapFocusesThenTypingBackspaceAndEnterEdit) {
    field->ON_END_EDIT = [&](const std::string& text) { ended = text; };
    EXPECT_FALSE(InputField::HandleEvent(Typed("x")));  // nothing focused yet
    scene.Tap({200, 150});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(InputField::HandleEvent(Typed("ca")));
    EXPECT_TRUE(InputField::HandleEvent(Typed("f\xC3\xA9")));  // "fé": two bytes for é
    EXPECT_EQ(field->text, "caf\xC3\xA9");
    InputField::HandleEvent(Key(SDLK_BACKSPACE));
    EXPECT_EQ(field->text, "caf");
    InputField::HandleEvent(Key(SDLK_RETURN));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "caf");
    scene.Tap({200, 150});  // a second tap on the same field takes the keys again
    EXPECT_TRUE(field->IsFocused());
}

// The field covers x 100 to 500 and y 100 to 200, so {1000, 900} is outside it.
TEST_F(InputFieldTest, TapElsewhereEndsTheEditAndReadOnlyFieldsIgnoreTaps) {
    scene.Tap({200, 150});
    scene.Tap({1000, 900});
    EXPECT_FALSE(field->IsFocused());
    field->editable = false;
    scene.Tap({200, 150});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(InputField::HandleEvent(Typed("a")));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->characterLimit = 2;
    scene.Tap({200, 150});
    InputField::HandleEvent(Typed("\xC3\xA9"));
    InputField::HandleEvent(Typed("a"));
    InputField::HandleEvent(Typed("b"));
    // The literal is split because a hex escape takes in every hex digit after it: "\xA9a" would
    // be one escape. The text is three bytes but two characters, so b was refused.
    EXPECT_EQ(field->text,
              "\xC3\xA9"
              "a");
}

TEST_F(InputFieldTest, ADestroyedFocusedFieldLetsGoOfTheKeys) {
    scene.Tap({200, 150});
    field->Destroy();
    Node::FlushDestroyed();
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_FALSE(InputField::HandleEvent(Typed("a")));
    scene.Tap({200, 150});  // the event system forgot it too
}

}  // namespace
}  // namespace engine
