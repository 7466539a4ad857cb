// A current OpenGL 3.3 core context: an SDL window's (the desktop game) or an EGL surfaceless one
// (screenshots and tests, no display needed). The GL backend draws through whichever it is given.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class GlContext {
public:
    virtual ~GlContext() = default;
    // Shows what was drawn into the default framebuffer; nothing offscreen.
    virtual void Present() = 0;
    // Offscreen contexts have no default framebuffer to draw into.
    virtual bool hasWindow() const = 0;
    // The default framebuffer's size in pixels (zero offscreen).
    virtual glm::ivec2 drawableSize() const = 0;
};

}  // namespace grim
