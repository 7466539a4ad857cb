/*
 * Records each drawn element in a list and answers buttons from a scripted pixel instead of a
 * pointer. The pending click becomes the frame's click in BeginFrame, the first button that
 * contains it uses it up, and EndFrame drops it if no button did, so one click never reaches two
 * frames.
 */
#include "engine/gui/RecordingDebugGuiBackend.h"

namespace grim {

const RecordingDebugGuiBackend::Element* RecordingDebugGuiBackend::clickedButton() const {
    for (const Element& element : mElements) {
        if (element.clicked) return &element;
    }
    return nullptr;
}

const RecordingDebugGuiBackend::Element* RecordingDebugGuiBackend::Find(const std::string& iText) const {
    for (const Element& element : mElements) {
        if (element.text == iText) return &element;
    }
    return nullptr;
}

void RecordingDebugGuiBackend::BeginFrame(int, int) {
    // Emptied here and not in EndFrame, so a finished frame can still be inspected. Element
    // pointers handed out earlier become invalid.
    mElements.clear();
    mFrameClick = mPendingClick;
    mPendingClick.reset();
}

void RecordingDebugGuiBackend::Box(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) {
    mElements.push_back({GuiElement::Box, iRect, iText, iStyle, false});
}

void RecordingDebugGuiBackend::Label(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) {
    mElements.push_back({GuiElement::Label, iRect, iText, iStyle, false});
}

bool RecordingDebugGuiBackend::Button(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) {
    // The first button under the click takes it, as a real pointer press would.
    const bool clicked = mFrameClick && iRect.Contains(*mFrameClick);
    if (clicked) mFrameClick.reset();
    mElements.push_back({GuiElement::Button, iRect, iText, iStyle, clicked});
    return clicked;
}

void RecordingDebugGuiBackend::EndFrame() {
    mFrameClick.reset();
    ++mFrameCount;
}

}  // namespace grim
