// An OpenGL 3.3 core context without any window: EGL on Mesa's surfaceless platform, with a config
// that can also back a pbuffer. Screenshots, the offscreen tests and the render benchmark draw
// through it into framebuffer objects.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/GlContext.h"

namespace grim {

class EglOffscreenContext : public GlContext {
public:
    // Null with outError set when no display, config or context could be had.
    static std::unique_ptr<EglOffscreenContext> Create(std::string& outError);
    ~EglOffscreenContext() override;
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    void Present() override {}
    bool hasWindow() const override { return false; }
    glm::ivec2 drawableSize() const override { return {0, 0}; }

private:
    EglOffscreenContext() = default;
    void* mDisplay = nullptr;
    void* mContext = nullptr;
    // Only when the driver cannot make a context current without a surface.
    void* mSurface = nullptr;
};

}  // namespace grim
