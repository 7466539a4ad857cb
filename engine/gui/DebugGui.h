// The immediate-mode interface the debug panels draw with: boxes, labels and buttons in pixel
// rectangles (origin top left), hit-tested as they are drawn, and a style per kind of element that a
// panel can push and restore. Labels take the rich-text tags <color=...> and <size=N>. The debug GUI
// system hands it to each panel once per frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/gui/DebugGuiBackend.h"
#include "engine/gui/GuiElement.h"
#include "engine/gui/GuiStyle.h"
#include "engine/render/Rect.h"

namespace grim {

class DebugGui {
public:
    explicit DebugGui(DebugGuiBackend& iBackend);

    // The screen in pixels, as panels lay themselves out.
    int screenWidth() const;
    int screenHeight() const;

    void Box(const Rect& iRect, const std::string& iText);
    void Label(const Rect& iRect, const std::string& iText);
    bool Button(const Rect& iRect, const std::string& iText);

    const GuiStyle& style(GuiElement iElement) const;
    // The element kind draws with iStyle until the matching PopStyle.
    void PushStyle(GuiElement iElement, const GuiStyle& iStyle);
    // Restores the style before the last push; nothing when none is pushed.
    void PopStyle(GuiElement iElement);
    // How many styles are pushed over the default (the system restores this after each panel).
    size_t pushedCount(GuiElement iElement) const;
    void RestoreTo(GuiElement iElement, size_t iPushedCount);

    // The styles a frame starts with.
    static GuiStyle DefaultStyle(GuiElement iElement);

private:
    DebugGuiBackend& mBackend;
    std::array<std::vector<GuiStyle>, static_cast<size_t>(GuiElement::Count)> mStyles;
};

}  // namespace grim
