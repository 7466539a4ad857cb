/*
 * Owns a framebuffer object and its two renderbuffers, where a name of zero means there is none.
 * Resize frees the old set before building another, and a failure leaves the target empty with
 * size zero. The context that made the names has to be current for these calls, the destructor
 * included.
 */
#include "engine/render/gl/GlFramebuffer.h"

#include "engine/render/gl/Gl.h"

namespace grim {

GlFramebuffer::~GlFramebuffer() { Release(); }

void GlFramebuffer::Release() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColor) glDeleteRenderbuffers(1, &mColor);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    mFramebuffer = mColor = mDepth = 0;
    mSize = {0, 0};
}

bool GlFramebuffer::Resize(int iWidth, int iHeight) {
    // Asking for the same size again costs no GL calls and keeps the contents.
    if (mFramebuffer && mSize == glm::ivec2(iWidth, iHeight)) return true;
    Release();
    if (iWidth <= 0 || iHeight <= 0) return false;
    glGenFramebuffers(1, &mFramebuffer);
    glGenRenderbuffers(1, &mColor);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, iWidth, iHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, iWidth, iHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // After a reallocation the default framebuffer is bound, so drawing here needs a call to Bind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    mSize = {iWidth, iHeight};
    return true;
}

void GlFramebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer); }

void GlFramebuffer::ReadPixels(std::vector<uint8_t>& outPixels) const {
    // Widened before multiplying, so the product is not computed in int; 540 by 960 gives
    // 2,073,600 bytes.
    outPixels.resize(static_cast<size_t>(mSize.x) * mSize.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    // Rows are packed without padding, as the buffer size above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mSize.x, mSize.y, GL_RGBA, GL_UNSIGNED_BYTE, outPixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace grim
