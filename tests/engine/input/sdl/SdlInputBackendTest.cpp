/*
 * Feeds hand-made SDL events to the SDL backend and reads back the snapshot they produce. OnEvent
 * may be called many times between frames, and the effect is read after the next Sample. SDL
 * counts y down from the top of the window while the snapshot counts up from the bottom, so
 * positions are flipped by the window height. In touch mode the left mouse button also acts as a
 * finger.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputSnapshot.h"
#include "engine/input/sdl/SdlInputBackend.h"

namespace grim {
namespace {

// Events are built by hand: the backend only reads them, so no SDL video is started.
SDL_Event Key(Uint32 iType, SDL_Keycode iKey, Uint8 iRepeat = 0) {
    // Zeroed first, so the fields a test leaves alone have a known value. SDL_Event is a union, so
    // only the member matching the type is filled in.
    SDL_Event event{};
    event.type = iType;
    event.key.keysym.sym = iKey;
    event.key.repeat = iRepeat;
    return event;
}

SDL_Event Button(Uint32 iType, Uint8 iButton, int iX, int iY) {
    SDL_Event event{};
    event.type = iType;
    event.button.button = iButton;
    event.button.x = iX;
    event.button.y = iY;
    return event;
}

SDL_Event Motion(int iX, int iY) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = iX;
    event.motion.y = iY;
    return event;
}

class SdlInputBackendTest : public ::testing::Test {
protected:
    // One frame as the backend sees it. Events sent before this call show up in it, and the edges
    // of the frame before are cleared first.
    void Sample() {
        snapshot.BeginFrame();
        backend.Sample(snapshot);
    }
    // Touch mode in a 540 by 960 window. The density of 0 counts as unknown and reads as 160.
    SdlInputBackend backend{true, 540, 960, 0.0f};
    InputSnapshot snapshot;
};

TEST_F(SdlInputBackendTest, KeysArePressedOnceAndReleased) {
    backend.OnEvent(Key(SDL_KEYDOWN, SDLK_a));
    backend.OnEvent(Key(SDL_KEYDOWN, SDLK_F1));
    Sample();
    EXPECT_TRUE(snapshot.GetKeyDown(KeyCode::A));
    // A key held down makes SDL send more key-down events with the repeat field set. They must not
    // read as new presses.
    backend.OnEvent(Key(SDL_KEYDOWN, SDLK_a, 1));
    Sample();
    EXPECT_TRUE(snapshot.GetKey(KeyCode::A));
    EXPECT_FALSE(snapshot.GetKeyDown(KeyCode::A));
    backend.OnEvent(Key(SDL_KEYUP, SDLK_a));
    // Escape tapped between two frames reads pressed and released in one.
    backend.OnEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    backend.OnEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    Sample();
    EXPECT_TRUE(snapshot.GetKeyUp(KeyCode::A));
    EXPECT_TRUE(snapshot.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(snapshot.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(snapshot.GetKey(KeyCode::Escape));
}

TEST_F(SdlInputBackendTest, TheMouseIsTheFirstFingerFromTheBottomLeft) {
    backend.OnEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 900));
    Sample();
    ASSERT_EQ(snapshot.touchCount(), 1);
    EXPECT_EQ(snapshot.GetTouch(0).phase, TouchPhase::Began);
    // The flip gives 960 - 900 = 60, and the motion to y 880 further down gives 80.
    EXPECT_EQ(snapshot.GetTouch(0).position, glm::vec2(100.0f, 60.0f));
    EXPECT_TRUE(snapshot.GetMouseButtonDown(MouseButton::Left));
    Sample();
    // With no event since the last frame the finger stays in the list as Stationary instead of
    // vanishing.
    EXPECT_EQ(snapshot.GetTouch(0).phase, TouchPhase::Stationary);
    backend.OnEvent(Motion(120, 880));
    Sample();
    EXPECT_EQ(snapshot.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(snapshot.mousePosition(), glm::vec2(120.0f, 80.0f));
    backend.OnEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 121, 879));
    Sample();
    EXPECT_EQ(snapshot.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(snapshot.GetMouseButtonUp(MouseButton::Left));
    // Ended lasts one frame, and only the Sample after it drops the touch.
    Sample();
    EXPECT_EQ(snapshot.touchCount(), 0);
    EXPECT_EQ(snapshot.dpi(), 160.0f);
}

TEST_F(SdlInputBackendTest, OtherButtonsAndResizesReachTheSnapshot) {
    backend.OnEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 600;
    resize.window.data2 = 1000;
    backend.OnEvent(resize);
    // Sent after the resize, so it is flipped with the new height: 1000 - 10 = 990, where the old
    // height would give 950.
    backend.OnEvent(Motion(10, 10));
    Sample();
    EXPECT_TRUE(snapshot.GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(snapshot.GetMouseButton(MouseButton::Left));
    // The right button is down and the pointer has moved, yet neither makes a finger, even in
    // touch mode.
    EXPECT_EQ(snapshot.touchCount(), 0);
    EXPECT_EQ(snapshot.screenWidth(), 600);
    EXPECT_EQ(snapshot.screenHeight(), 1000);
    EXPECT_EQ(snapshot.mousePosition(), glm::vec2(10.0f, 990.0f));
}

TEST_F(SdlInputBackendTest, WithoutTouchModeTheMouseIsOnlyTheMouse) {
    // A second backend with touch mode off. The fixture's own backend is not sampled here, only
    // its snapshot is shared.
    SdlInputBackend keyboard(false, 540, 960, 96.0f);
    keyboard.OnEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    snapshot.BeginFrame();
    keyboard.Sample(snapshot);
    EXPECT_EQ(snapshot.touchCount(), 0);
    EXPECT_TRUE(snapshot.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(snapshot.dpi(), 96.0f);
}

}  // namespace
}  // namespace grim
