// The desktop game's window: SDL2 with an OpenGL 3.3 core context, resizable, shaped like a phone
// held upright. It owns SDL's event loop: PumpEvents (an Input-phase stage that runs before any
// other) hands every event to the listeners (input, the debug GUI) after keeping the screen size
// and the close request up to date.
#pragma once

#include <memory>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/render/gl/GlContext.h"

union SDL_Event;
struct SDL_Window;

namespace grim {

class SdlWindow : public GlContext {
public:
    using EventList = CallbackList<const SDL_Event&>;

    // SDL falls back to an offscreen video driver without a display, so the app asks this first.
    static bool DisplayAvailable();
    // Null with outError set when SDL, the window or the GL context cannot be had. Sets the screen's
    // size and dots per inch.
    static std::unique_ptr<SdlWindow> Open(const std::string& iTitle, int iWidth, int iHeight, std::string& outError);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void Present() override;
    bool hasWindow() const override { return true; }
    glm::ivec2 drawableSize() const override;

    // Every SDL event of the frame, in arrival order.
    EventList& events() { return mEvents; }
    void PumpEvents();
    // The user asked to close the window (the app then stops).
    bool closeRequested() const { return mCloseRequested; }
    SDL_Window* sdlWindow() const { return mWindow; }
    void* glContext() const { return mGlContext; }

private:
    SdlWindow() = default;
    void UpdateScreen();

    SDL_Window* mWindow = nullptr;
    void* mGlContext = nullptr;
    EventList mEvents;
    bool mCloseRequested = false;
};

}  // namespace grim
