// An offscreen target: a framebuffer object with an RGBA8 colour and a depth-stencil buffer. The GL
// backend draws screenshots and offscreen frames into one and reads the pixels back.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace grim {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Allocates (or reallocates) the buffers; false when the driver refuses the size.
    bool Resize(int iWidth, int iHeight);
    void Bind() const;
    glm::ivec2 size() const { return mSize; }
    // RGBA bytes, rows from the bottom up.
    void ReadPixels(std::vector<uint8_t>& outPixels) const;

private:
    void Release();

    unsigned mFramebuffer = 0;
    unsigned mColor = 0;
    unsigned mDepth = 0;
    glm::ivec2 mSize{0};
};

}  // namespace grim
