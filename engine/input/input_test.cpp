/*
 * Drives the static Input through whole frames of hand-built SDL events and checks the edges,
 * hold, position and touch count after each. The state outlives a test, so the fixture resets it
 * on both sides, and tests that depend on a multi-touch mode set it themselves.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

const Vec2 kWindow{800, 600};

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Fills the button fields only, so it suits button events and not motion; `which` defaults to an
// ordinary mouse, not the touch one.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Keeps the frame loop's order. The surface defaults to the window's size, which makes the
    // mouse scale 1.
    void Frame(std::initializer_list<SDL_Event> events, Vec2 pixels = kWindow) {
        Input::BeginFrame();
        for (const SDL_Event& event : events) Input::HandleEvent(event, kWindow, pixels);
    }
};

TEST_F(InputTest, BackKeyIsReleasedForOneFrameOnly) {
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_FALSE(Input::BackKeyReleased());  // pressing is not enough
    Frame({Key(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::BackKeyReleased());
    // An empty frame still runs BeginFrame, which is what clears the flag.
    Frame({});
    EXPECT_FALSE(Input::BackKeyReleased());
    Frame({Key(SDL_KEYUP, SDLK_AC_BACK)});
    EXPECT_TRUE(Input::BackKeyReleased());
    Frame({Key(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_FALSE(Input::BackKeyReleased());
    Input::InjectBackKey();
    EXPECT_FALSE(Input::BackKeyReleased());  // injected input waits for the next frame
    Frame({});
    EXPECT_TRUE(Input::BackKeyReleased());
}

TEST_F(InputTest, MousePressHoldReleaseInScreenPixelsYUp) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)}, {1600, 1200});  // a 2x dense display
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerUp());
    // x is 100 * 2 = 200, and y is 1200 - 50 * 2 = 1100.
    EXPECT_EQ(Input::PointerPosition(), Vec2(200, 1100));
    Frame({});
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    // The window's bottom edge, y 600, maps to 1200 - 600 * 2 = 0.
    Frame({Mouse(SDL_MOUSEBUTTONUP, 0, 600)}, {1600, 1200});
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(0, 0));
    // A touch's synthetic mouse twin is not a second press.
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 400, 150, SDL_TOUCH_MOUSEID)});
    // Both events map to (400, 450), as 0.5 * 800 = 400 and 0.75 * 600 = 450, so only the count
    // would reveal a second press.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerPosition(), Vec2(400, 450));
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
    Input::InjectPress({10, 20});
    Input::InjectRelease({12, 22});
    Frame({});
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    // The release moves the pointer too, so its position wins over that of the press.
    EXPECT_EQ(Input::PointerPosition(), Vec2(12, 22));
}

TEST_F(InputTest, SingleTouchFollowsTheFirstFingerOnly) {
    Input::SetMultiTouch(false);
    // Lands at 0.125 * 800 = 100 and (1 - 0.75) * 600 = 150, the position that finger 2 must not
    // disturb below.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.125f, 0.75f)});
    Frame({Finger(SDL_FINGERDOWN, 2, 0.8f, 0.2f), Finger(SDL_FINGERMOTION, 2, 0.7f, 0.2f)});
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 150));
    Frame({Finger(SDL_FINGERUP, 2, 0.7f, 0.2f)});
    // Finger 2 never became the driver, so lifting it gives no up edge and leaves the hold alone.
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_TRUE(Input::PointerHeld());
    Frame({Finger(SDL_FINGERMOTION, 1, 0.25f, 0.75f), Finger(SDL_FINGERUP, 1, 0.25f, 0.75f)});
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(200, 150));
}

TEST_F(InputTest, MultiTouchPressesWithEveryFinger) {
    Input::SetMultiTouch(true);
    Frame({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f)});
    Frame({Finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f)});
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::TouchCount(), 2);
    // The newest press takes the pointer over: 0.9 * 800 = 720.
    EXPECT_EQ(Input::PointerPosition(), Vec2(720, 300));
    Frame({Finger(SDL_FINGERUP, 2, 0.9f, 0.5f)});
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_TRUE(Input::PointerHeld());  // the first finger is still down
    // Lifting finger 2 left the pointer without a driver, so this motion makes finger 1 the driver
    // and moves it to 0.2 * 800 = 160.
    Frame({Finger(SDL_FINGERMOTION, 1, 0.2f, 0.5f)});
    EXPECT_EQ(Input::PointerPosition(), Vec2(160, 300));
    Frame({Finger(SDL_FINGERUP, 1, 0.2f, 0.5f)});
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine
