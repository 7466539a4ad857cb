/*
 * Hands each element to the backend together with the style on top of that element kind's stack.
 * The constructor seeds every stack with a default, and PopStyle and RestoreTo leave that bottom
 * entry in place, which is why style() can take the last entry without checking for an empty
 * stack.
 */
#include "engine/gui/DebugGui.h"

#include "engine/render/Screen.h"

namespace grim {

DebugGui::DebugGui(DebugGuiBackend& iBackend) : mBackend(iBackend) {
    for (size_t i = 0; i < mStyles.size(); ++i) mStyles[i].push_back(DefaultStyle(static_cast<GuiElement>(i)));
}

GuiStyle DebugGui::DefaultStyle(GuiElement iElement) {
    switch (iElement) {
        case GuiElement::Box: return {TextAnchor::UpperCenter, 0, Color::White};
        case GuiElement::Button: return {TextAnchor::MiddleCenter, 0, Color::White};
        default: return {TextAnchor::UpperLeft, 0, Color::White};
    }
}

int DebugGui::screenWidth() const { return Screen::width(); }
int DebugGui::screenHeight() const { return Screen::height(); }

void DebugGui::Box(const Rect& iRect, const std::string& iText) { mBackend.Box(iRect, iText, style(GuiElement::Box)); }

void DebugGui::Label(const Rect& iRect, const std::string& iText) {
    mBackend.Label(iRect, iText, style(GuiElement::Label));
}

bool DebugGui::Button(const Rect& iRect, const std::string& iText) {
    return mBackend.Button(iRect, iText, style(GuiElement::Button));
}

const GuiStyle& DebugGui::style(GuiElement iElement) const { return mStyles[static_cast<size_t>(iElement)].back(); }

void DebugGui::PushStyle(GuiElement iElement, const GuiStyle& iStyle) {
    mStyles[static_cast<size_t>(iElement)].push_back(iStyle);
}

void DebugGui::PopStyle(GuiElement iElement) {
    auto& stack = mStyles[static_cast<size_t>(iElement)];
    if (stack.size() > 1) stack.pop_back();
}

// The default at the bottom is not counted: a stack of the default and two pushed styles gives 2.
size_t DebugGui::pushedCount(GuiElement iElement) const { return mStyles[static_cast<size_t>(iElement)].size() - 1; }

void DebugGui::RestoreTo(GuiElement iElement, size_t iPushedCount) {
    auto& stack = mStyles[static_cast<size_t>(iElement)];
    // Only shrinks the stack. With iPushedCount 1 and four entries, the default and the first
    // pushed style remain; a stack already at or below that depth stays as it is.
    if (stack.size() > iPushedCount + 1) stack.resize(iPushedCount + 1);
}

}  // namespace grim
