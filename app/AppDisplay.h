// What the app draws into, chosen from its options: a resizable window when there is a display
// and no --headless; an offscreen GL context for headless runs that take screenshots (only those
// frames are drawn); else the null backend. It owns the renderer and the debug GUI and adds their
// stages to the engine: the window's event pump first among the Input stages, then at the end of
// the frame the debug GUI's panels, then the drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/FramePacer.h"

namespace grim {

class DebugGuiBackend;
class DebugGuiSystem;
class Engine;
class GlContext;
class GlRenderBackend;
class RenderBackend;
class SdlWindow;

class AppDisplay {
public:
    AppDisplay();
    ~AppDisplay();
    AppDisplay(const AppDisplay&) = delete;
    AppDisplay& operator=(const AppDisplay&) = delete;

    // False with outError (the app exits with status 2) when there is no display for a window or
    // offscreen rendering cannot start. Call before any other stage is added to the engine.
    bool Open(const AppOptions& iOptions, Engine& ioEngine, std::string& outError);

    // Before frame iFrame (counted from 1) is stepped: asks for the screenshots of that frame.
    void BeforeFrame(int64_t iFrame);
    // The window's frame delta: waits for the frame's slot of a steady 60 a second and returns the
    // real time since the previous frame.
    float PaceWindowFrame();
    bool windowed() const { return mWindow != nullptr; }
    bool closeRequested() const;
    // The window, for input listeners; null headless.
    SdlWindow* window() const { return mWindow; }
    // What draws the debug panels (the recording backend headless); null before Open.
    DebugGuiBackend* guiBackend() const { return mGuiBackend.get(); }
    // After the last frame: screenshots that failed or whose frame never came (each logged).
    int FailedScreenshots(int64_t iFramesRun) const;

private:
    std::unique_ptr<GlContext> mContext;
    SdlWindow* mWindow = nullptr;
    std::unique_ptr<RenderBackend> mRenderer;
    GlRenderBackend* mGlRenderer = nullptr;
    std::unique_ptr<DebugGuiBackend> mGuiBackend;
    std::unique_ptr<DebugGuiSystem> mGui;
    std::vector<AppOptions::ScreenshotRequest> mScreenshots;
    FramePacer mPacer;
};

}  // namespace grim
