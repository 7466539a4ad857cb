// The OpenGL 3.3 backend: draws the cameras of the scene in depth order with their clear flags,
// layer masks and viewports, opaque objects first and transparent ones back to front, with fog from
// the render settings and skinned meshes posed by their bones; then its overlays (the debug GUI).
// With a window it draws every frame into it; offscreen it draws only the frames asked of it, into
// a framebuffer of the screen's size. Captured frames are written as PNG pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/CallbackList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlPrograms.h"
#include "engine/render/gl/GlTextureCache.h"

namespace grim {

class Camera;
class GlContext;

class GlRenderBackend : public RenderBackend {
public:
    // iContext must be current and outlive the backend. Null with outError when the programs
    // cannot be built.
    static std::unique_ptr<GlRenderBackend> Create(GlContext& iContext, std::string& outError);
    ~GlRenderBackend() override;

    void Render(Scene& iScene) override;
    // The next Render also draws the frame offscreen at the screen's size and writes it to iPath
    // (every path asked for that frame gets the same picture).
    void CaptureNextFrame(const std::string& iPath) { mCapturePaths.push_back(iPath); }
    // Captures whose picture could not be drawn or written (each is logged as an error).
    int failedCaptures() const { return mFailedCaptures; }

    // Draws the scene into the offscreen framebuffer at the screen's size; false when it cannot be had.
    bool RenderOffscreen(Scene& iScene);
    // The offscreen framebuffer's RGBA bytes, rows from the bottom up.
    void ReadOffscreenPixels(std::vector<uint8_t>& outPixels) const { mOffscreen.ReadPixels(outPixels); }

    // The seconds the animated programs move by (the vertex glows' waves); the app gives the scene's
    // time each frame before it renders.
    void SetShaderTime(float iSeconds) { mShaderTime = iSeconds; }

    // Drawn after the cameras into whatever target the frame goes to (the debug GUI).
    CallbackList<>& overlays() { return mOverlays; }

private:
    explicit GlRenderBackend(GlContext& iContext) : mContext(iContext) {}
    // Into the bound framebuffer.
    void DrawFrame(Scene& iScene, const glm::ivec2& iSize);
    void DrawCamera(const Camera& iCamera, const glm::ivec2& iSize);
    void Draw(const DrawItem& iItem);
    void Capture(Scene& iScene);

    GlContext& mContext;
    GlPrograms mPrograms;
    std::unique_ptr<GlTextureCache> mTextures;
    std::unique_ptr<GlMeshCache> mMeshes;
    GlFramebuffer mOffscreen;
    RenderQueue mQueue;
    CallbackList<> mOverlays;
    std::vector<glm::mat4> mSkin;
    std::vector<uint8_t> mPixels;
    std::vector<std::string> mCapturePaths;
    int mFailedCaptures = 0;
    // The camera being drawn: its matrices go to each program once (stamped).
    uint64_t mCameraStamp = 0;
    glm::mat4 mView{1.0f};
    glm::mat4 mProjection{1.0f};
    unsigned mCurrentProgram = 0;
    float mShaderTime = 0.0f;
    bool mWarnedBones = false;
};

}  // namespace grim
