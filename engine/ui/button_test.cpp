/*
 * Drives a button through a test scene with simulated taps and raw pointer states, so the event
 * system's routing is tested along with the button itself. Listeners append words to a shared
 * list, which shows both which of them ran and in what order.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/test_scene.h"

namespace engine {
namespace {

using testing::Place;

class ButtonTest : public ::testing::Test {
protected:
    testing::TestScene scene;
    // The point (150, 150) used by the tests falls on this button, while (900, 900) is well off
    // it.
    Button* button = Place<Button>(scene.canvas.get(), "okButton", {100, 100, 200, 120});
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, ListenersRunInOrderAndCanBeRemoved) {
    button->AddListener([&] { calls.push_back("first"); });
    Button::ListenerId second = button->AddListener([&] { calls.push_back("second"); });
    button->AddListener([&] { calls.push_back("third"); });
    scene.Tap({150, 150});
    button->RemoveListener(second);
    scene.Tap({150, 150});
    button->RemoveAllListeners();
    scene.Tap({150, 150});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "first", "third"}));
}

TEST_F(ButtonTest, AListenerMayReplaceTheListeners) {
    // As a screen does when it rewires a button from inside its own click.
    button->AddListener([&] {
        calls.push_back("old");
        button->RemoveAllListeners();
        button->AddListener([&] { calls.push_back("new"); });
    });
    button->AddListener([&] { calls.push_back("old second"); });
    scene.Tap({150, 150});
    scene.Tap({150, 150});
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "old second", "new"}));
}

TEST_F(ButtonTest, NotInteractableIgnoresTapsAndLooksDisabled) {
    button->AddListener([&] { calls.push_back("click"); });
    button->interactable = false;
    // Down and up are sent separately here so that the state in between can be checked.
    scene.events.Process({.position = {150, 150}, .down = true, .held = true});
    EXPECT_FALSE(button->IsPressed());
    scene.events.Process({.position = {150, 150}, .up = true});
    EXPECT_TRUE(calls.empty());
    // The listener was kept while the button was off, so switching it on is enough for the next
    // tap to count.
    button->interactable = true;
    scene.Tap({150, 150});
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ButtonTest, PressDipsUntilReleaseOrExit) {
    scene.events.Process({.position = {150, 150}, .down = true, .held = true});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->DrawOffset(), (Vec2{0, -button->pressDip}));
    // No button change is reported in this frame; the movement alone triggers the new hit test
    // that sends the exit.
    scene.events.Process({.position = {900, 900}, .held = true});  // slides off
    EXPECT_FALSE(button->IsPressed());
    scene.events.Process({.position = {900, 900}, .up = true});
    EXPECT_EQ(button->DrawOffset(), (Vec2{0, 0}));
}

TEST_F(ButtonTest, ATapOnAChildLabelClicksTheButton) {
    // Handlers are searched from the hit node up the tree, so a press that lands on the label
    // reaches its parent button.
    Place<Graphic>(button, "label", {10, 10, 100, 50});
    button->AddListener([&] { calls.push_back("click"); });
    scene.Tap({120, 120});
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace engine
