// A screen's relayout after a change of the screen size: the size is compared at the end of an
// update and a change is laid out at the start of the next one, once. Screens hold one through
// GuiScreen; the window switcher holds one for all its windows.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class DeferredRelayout {
public:
    // Starts from the screen's current size.
    DeferredRelayout();

    // At the start of an update: true once after a change was seen (the caller lays out).
    bool TakeRequest();
    // At the end of an update: a size other than the last one seen requests a relayout.
    void CheckScreenResize();
    // Sets the size seen last to the current one (after a layout made at construction).
    void Reset();
    bool requested() const { return mRequested; }

private:
    static glm::vec2 ScreenSize();

    glm::vec2 mLastScreenSize;
    bool mRequested = false;
};

}  // namespace grim
