// The debug GUI drawn with Dear ImGui over the GL frame: boxes, labels (with <color> and <size>
// rich text) and buttons drawn straight into ImGui's draw lists and hit-tested against its pointer
// state; the GL backend paints the result last, over every camera. With a window, ImGui hears the
// window's events; offscreen it draws without input.
#pragma once

#include <memory>
#include <string>

#include "engine/core/CallbackListSubscription.h"
#include "engine/gui/DebugGuiBackend.h"

struct ImFont;

namespace grim {

class GlRenderBackend;
class SdlWindow;

class ImGuiDebugGuiBackend : public DebugGuiBackend {
public:
    // Null with outError when ImGui's GL renderer cannot start. iWindow may be null (offscreen).
    static std::unique_ptr<ImGuiDebugGuiBackend> Create(GlRenderBackend& iRenderer, SdlWindow* iWindow,
                                                        std::string& outError);
    ~ImGuiDebugGuiBackend() override;
    ImGuiDebugGuiBackend(const ImGuiDebugGuiBackend&) = delete;
    ImGuiDebugGuiBackend& operator=(const ImGuiDebugGuiBackend&) = delete;

    void BeginFrame(int iScreenWidth, int iScreenHeight) override;
    void Box(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) override;
    void Label(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) override;
    bool Button(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) override;
    void EndFrame() override;

private:
    ImGuiDebugGuiBackend() = default;
    // Text in the rectangle (pixels), placed by the style's alignment and clipped to the rectangle.
    void DrawText(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle, float iPadding);

    ImFont* mFont = nullptr;
    CallbackListSubscription mEventListener;
    CallbackListSubscription mOverlay;
    // Pixels per ImGui point (above 1 on high-density displays).
    float mPixelScale = 1.0f;
    bool mInFrame = false;
    bool mPlatformStarted = false;
    bool mRendererStarted = false;
};

}  // namespace grim
