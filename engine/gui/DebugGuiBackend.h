// What draws the debug GUI's elements: the recording backend (headless runs and tests, scriptable
// clicks) or Dear ImGui over the GL frame. DebugGui resolves styles and calls these once per element;
// rectangles are pixels with the origin at the top left.
#pragma once

#include <string>

#include "engine/gui/GuiStyle.h"
#include "engine/render/Rect.h"

namespace grim {

class DebugGuiBackend {
public:
    virtual ~DebugGuiBackend() = default;
    virtual void BeginFrame(int iScreenWidth, int iScreenHeight) = 0;
    virtual void Box(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) = 0;
    virtual void Label(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) = 0;
    // True when the button was clicked in this frame.
    virtual bool Button(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace grim
