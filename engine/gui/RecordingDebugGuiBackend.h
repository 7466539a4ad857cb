// The debug GUI backend of headless runs and tests: it draws nothing, keeps the elements of the last
// frame (kind, rectangle, text, style) and can be scripted to click: the next frame's first button
// whose rectangle holds the clicked pixel reports the click.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gui/DebugGuiBackend.h"
#include "engine/gui/GuiElement.h"

namespace grim {

class RecordingDebugGuiBackend : public DebugGuiBackend {
public:
    struct Element {
        GuiElement kind = GuiElement::Box;
        Rect rect;
        std::string text;
        GuiStyle style;
        bool clicked = false;
    };

    // Pixels with the origin at the top left; the click is spent by the next frame drawn.
    void ScriptClick(const glm::vec2& iPixel) { mPendingClick = iPixel; }

    // The elements of the last frame, in drawing order.
    const std::vector<Element>& elements() const { return mElements; }
    // The button of the last frame that received the scripted click; null when it hit none.
    const Element* clickedButton() const;
    // The first element of the last frame with exactly this text; null when none.
    const Element* Find(const std::string& iText) const;
    int frameCount() const { return mFrameCount; }

    void BeginFrame(int iScreenWidth, int iScreenHeight) override;
    void Box(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) override;
    void Label(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) override;
    bool Button(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) override;
    void EndFrame() override;

private:
    std::vector<Element> mElements;
    std::optional<glm::vec2> mPendingClick;
    std::optional<glm::vec2> mFrameClick;
    int mFrameCount = 0;
};

}  // namespace grim
