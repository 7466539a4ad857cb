/*
 * Compares the screen's size with the last one seen and keeps a one-shot request until it is
 * taken.
 */
#include "game/framework/gui/DeferredRelayout.h"

#include "engine/render/Screen.h"

namespace grim {

DeferredRelayout::DeferredRelayout() : mLastScreenSize(ScreenSize()) {}

glm::vec2 DeferredRelayout::ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

bool DeferredRelayout::TakeRequest() {
    if (!mRequested) return false;
    mRequested = false;
    return true;
}

void DeferredRelayout::CheckScreenResize() {
    const glm::vec2 size = ScreenSize();
    if (size == mLastScreenSize) return;
    mLastScreenSize = size;
    mRequested = true;
}

// A request already pending stays; only the size to compare with changes.
void DeferredRelayout::Reset() { mLastScreenSize = ScreenSize(); }

}  // namespace grim
