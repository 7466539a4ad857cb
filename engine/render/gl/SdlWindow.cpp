/*
 * Opens an SDL window with its GL context and turns SDL's event queue into callbacks. Open works
 * in a fixed order: subsystems, GL attributes, window, context, then the first screen update. The
 * handles go into the object as soon as they exist, so the destructor also cleans up after a
 * failed step. After that PumpEvents drains the queue and Present swaps the buffers.
 */
#include "engine/render/gl/SdlWindow.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/render/Screen.h"

namespace grim {

namespace {
// A variable that is set but empty counts as absent.
bool HasValue(const char* iVariable) {
    const char* value = std::getenv(iVariable);
    return value && *value;
}
}  // namespace

bool SdlWindow::DisplayAvailable() { return HasValue("DISPLAY") || HasValue("WAYLAND_DISPLAY"); }

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& iTitle, int iWidth, int iHeight, std::string& outError) {
    // SDL counts these starts, and the destructor gives back exactly one. On failure no object
    // exists yet, so nothing is given back.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        outError = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // The attributes must come before SDL_CreateWindow and SDL_GL_CreateContext, which read them;
    // set later they would not affect this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window->mWindow = SDL_CreateWindow(iTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, iWidth, iHeight,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->mWindow) {
        outError = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    window->mGlContext = SDL_GL_CreateContext(window->mWindow);
    if (!window->mGlContext) {
        outError = std::string("no OpenGL 3.3 core context for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->mWindow, window->mGlContext);
    // Vertical sync where the driver has it; the app caps the frame rate itself either way.
    SDL_GL_SetSwapInterval(1);
    window->UpdateScreen();
    return window;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and the subsystems last; the null checks cover an Open
    // that stopped halfway.
    if (mGlContext) SDL_GL_DeleteContext(mGlContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Present() { SDL_GL_SwapWindow(mWindow); }

// The size is in pixels, which can exceed the window's own units on a high-density display.
glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(mWindow, &size.x, &size.y);
    return size;
}

void SdlWindow::UpdateScreen() {
    const glm::ivec2 size = drawableSize();
    Screen::SetSize(size.x, size.y);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(mWindow);
    // A dpi of 0 tells Screen that the density is unknown.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0.0f;
    Screen::SetDpi(dpi);
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) mCloseRequested = true;
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
            // Runs before Raise, so listeners that handle a resize already see the new Screen
            // size.
            UpdateScreen();
        }
        mEvents.Raise(event);
    }
}

}  // namespace grim
