/*
 * Decides between an SDL window, an offscreen GL context and no GL at all, and hangs the matching
 * work on the engine as stages. Open fills the owning members, while the raw mWindow and
 * mGlRenderer point into mContext and mRenderer and, by being null, tell the later methods which
 * mode runs. The stages capture this, so the display must outlive the engine's last step.
 * BeforeFrame belongs ahead of each step and FailedScreenshots after the last one.
 */
#include "app/AppDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/DebugGuiSystem.h"
#include "engine/gui/RecordingDebugGuiBackend.h"
#include "engine/gui/gl/ImGuiDebugGuiBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/SdlWindow.h"

namespace grim {

AppDisplay::AppDisplay() : mPacer(std::chrono::duration<double>(1.0 / 60.0)) {}

AppDisplay::~AppDisplay() {
    // The GUI and the renderer hold GL objects of the context, so they go first.
    mGui.reset();
    // mGui was built on a reference to this backend, so it has to be gone already.
    mGuiBackend.reset();
    mRenderer.reset();
    mContext.reset();
}

bool AppDisplay::Open(const AppOptions& iOptions, Engine& ioEngine, std::string& outError) {
    mScreenshots = iOptions.screenshots;
    if (!iOptions.headless) {
        if (!SdlWindow::DisplayAvailable()) {
            outError = "no display is available (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless --frames N";
            return false;
        }
        std::string error;
        auto window = SdlWindow::Open("Grimstride", iOptions.windowWidth, iOptions.windowHeight, error);
        if (!window) {
            outError = "the window cannot open: " + error;
            return false;
        }
        // Kept before the move below empties the local pointer.
        mWindow = window.get();
        mContext = std::move(window);
        ioEngine.AddStage(FramePhase::Input, [this] { mWindow->PumpEvents(); });
    } else {
        // No window exists in this branch, so the options give the screen size that Application
        // later reads for the input backend.
        Screen::SetSize(iOptions.windowWidth, iOptions.windowHeight);
        if (!mScreenshots.empty()) {
            std::string error;
            mContext = EglOffscreenContext::Create(error);
            if (!mContext) {
                outError = "offscreen rendering cannot start: " + error;
                return false;
            }
        }
    }
    if (mContext) {
        std::string error;
        auto renderer = GlRenderBackend::Create(*mContext, error);
        if (!renderer) {
            outError = "the OpenGL renderer cannot start: " + error;
            return false;
        }
        mGlRenderer = renderer.get();
        mRenderer = std::move(renderer);
    } else {
        mRenderer = std::make_unique<NullRenderBackend>();
    }
    if (mWindow) {
        std::string error;
        mGuiBackend = ImGuiDebugGuiBackend::Create(*mGlRenderer, mWindow, error);
        // A missing debug GUI is no reason to stop: the run goes on with the recording backend
        // made below.
        if (!mGuiBackend) Log::Warning("Debug GUI: " + error + "; panels are not shown");
    }
    if (!mGuiBackend) mGuiBackend = std::make_unique<RecordingDebugGuiBackend>();
    mGui = std::make_unique<DebugGuiSystem>(*mGuiBackend);
    ioEngine.AddStage(FramePhase::Draw, [this, &ioEngine] { mGui->Draw(ioEngine.scene()); });
    ioEngine.AddStage(FramePhase::Draw, [this, &ioEngine] {
        // The shader time goes in before Render, so the frame is drawn with its own time.
        if (mGlRenderer) mGlRenderer->SetShaderTime(ioEngine.time().timeSinceLevelLoad());
        mRenderer->Render(ioEngine.scene());
    });
    return true;
}

void AppDisplay::BeforeFrame(int64_t iFrame) {
    if (!mGlRenderer) return;
    for (const AppOptions::ScreenshotRequest& request : mScreenshots) {
        if (request.frame == iFrame) mGlRenderer->CaptureNextFrame(request.path);
    }
}

float AppDisplay::PaceWindowFrame() { return mPacer.Wait(); }

bool AppDisplay::closeRequested() const { return mWindow && mWindow->closeRequested(); }

int AppDisplay::FailedScreenshots(int64_t iFramesRun) const {
    int failed = mGlRenderer ? mGlRenderer->failedCaptures() : 0;
    for (const AppOptions::ScreenshotRequest& request : mScreenshots) {
        // Frames count from 1, so after a run of 10 a request for frame 10 had its turn and one
        // for 11 did not.
        if (request.frame > iFramesRun) {
            Log::Error("Screenshot: frame " + std::to_string(request.frame) + " never came (the run stopped after " +
                       std::to_string(iFramesRun) + "); " + request.path + " not written");
            ++failed;
        }
    }
    return failed;
}

}  // namespace grim
