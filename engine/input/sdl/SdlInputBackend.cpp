/*
 * Collects SDL events as they arrive and writes them to the snapshot when sampled. Keys and the
 * right and middle buttons wait in a list of changes, while the left button and mouse motion go to
 * the pointer, which turns them into a button and, in touch mode, a finger. Events have to be
 * delivered before Sample to count in that frame.
 */
#include "engine/input/sdl/SdlInputBackend.h"

#include <optional>

#include <SDL.h>

#include "engine/input/InputSnapshot.h"

namespace grim {

namespace {

std::optional<KeyCode> KeyOf(SDL_Keycode iKey) {
    // SDL's letter codes are consecutive and KeyCode starts at A, so SDLK_d gives 3, KeyCode::D.
    if (iKey >= SDLK_a && iKey <= SDLK_z) return static_cast<KeyCode>(iKey - SDLK_a);
    switch (iKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return std::nullopt;
    }
}

std::optional<MouseButton> ButtonOf(Uint8 iButton) {
    switch (iButton) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

SdlInputBackend::SdlInputBackend(bool iTouchMode, int iScreenWidth, int iScreenHeight, float iDpi)
    : mTouchMode(iTouchMode), mScreenWidth(iScreenWidth), mScreenHeight(iScreenHeight), mDpi(iDpi) {
    mChanges.reserve(32);
}

void SdlInputBackend::SetScreen(int iWidth, int iHeight, float iDpi) {
    mScreenWidth = iWidth;
    mScreenHeight = iHeight;
    mDpi = iDpi;
}

// SDL counts y down from the top, the snapshot up from the bottom: with a height of 960, y 100
// becomes 860. The height must be current when the event arrives, as the result is stored already
// converted.
glm::vec2 SdlInputBackend::ToScreen(int iX, int iY) const {
    return {static_cast<float>(iX), static_cast<float>(mScreenHeight - iY)};
}

void SdlInputBackend::OnEvent(const SDL_Event& iEvent) {
    switch (iEvent.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; only the first press counts.
            if (iEvent.key.repeat != 0) return;
            if (const std::optional<KeyCode> key = KeyOf(iEvent.key.keysym.sym)) {
                // The button here is only a filler, since Sample looks at isKey first; button
                // changes fill the key the same way.
                mChanges.push_back(Change{true, *key, MouseButton::Left, iEvent.type == SDL_KEYDOWN});
            }
            return;
        case SDL_MOUSEMOTION:
            mPointer.Move(ToScreen(iEvent.motion.x, iEvent.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::optional<MouseButton> button = ButtonOf(iEvent.button.button);
            if (!button) return;
            const bool down = iEvent.type == SDL_MOUSEBUTTONDOWN;
            // The left button stays out of the list because the pointer writes it itself in
            // Sample.
            if (*button == MouseButton::Left) {
                const glm::vec2 at = ToScreen(iEvent.button.x, iEvent.button.y);
                if (down) {
                    mPointer.Press(at);
                } else {
                    mPointer.Release(at);
                }
            } else {
                mChanges.push_back(Change{false, KeyCode::Escape, *button, down});
            }
            return;
        }
        case SDL_WINDOWEVENT:
            // Later positions are flipped against the new height; the dpi stays as it was.
            if (iEvent.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                mScreenWidth = iEvent.window.data1;
                mScreenHeight = iEvent.window.data2;
            }
            return;
        default:
            return;
    }
}

void SdlInputBackend::Sample(InputSnapshot& ioSnapshot) {
    // Replayed in arrival order, so a key pressed and released between two samples still shows
    // both transitions.
    for (const Change& change : mChanges) {
        if (change.isKey) {
            if (change.down) {
                ioSnapshot.PressKey(change.key);
            } else {
                ioSnapshot.ReleaseKey(change.key);
            }
        } else if (change.down) {
            ioSnapshot.PressMouseButton(change.button);
        } else {
            ioSnapshot.ReleaseMouseButton(change.button);
        }
    }
    // Without this the same changes would be applied again next frame.
    mChanges.clear();
    mPointer.Sample(ioSnapshot, mTouchMode);
    ioSnapshot.SetScreen(mScreenWidth, mScreenHeight, mDpi);
}

}  // namespace grim
