/*
 * Keeps one process-wide record of the screen behind static accessors, with bad values replaced as
 * they are set so that readers need no checks.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace grim {

namespace {
struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = Screen::DefaultDpi;
};

ScreenState& State() {
    static ScreenState sState;
    return sState;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetSize(int iWidth, int iHeight) {
    State().width = std::max(iWidth, 1);
    State().height = std::max(iHeight, 1);
}

// Infinity is greater than zero, so the comparison alone would let it through.
void Screen::SetDpi(float iDpi) { State().dpi = std::isfinite(iDpi) && iDpi > 0.0f ? iDpi : DefaultDpi; }

}  // namespace grim
