/*
 * Draws a scene through GL: Render picks the target, DrawFrame clears it and walks the cameras,
 * DrawCamera sets the viewport and sorts the items, and Draw sets the state and uniforms of one
 * item. Two members spare repeated GL calls: mCurrentProgram mirrors the program in use, and
 * mCameraStamp tells whether a program already has the current camera's matrices. GL state
 * outlives a draw, so each level sets again what the one before may have changed.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <cmath>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/core/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlContext.h"

namespace grim {

namespace {
// The id is looked up by name on the first call and kept, as in the functions below, so later
// draws skip the string lookup.
int ShadowId() {
    static const int sId = ShaderProperty::ToId("_Shadow");
    return sId;
}

int LerpPowerId() {
    static const int sId = ShaderProperty::ToId("_LerpPower");
    return sId;
}

int LightMapId() {
    static const int sId = ShaderProperty::ToId("_LightMap");
    return sId;
}

int SubTexId() {
    static const int sId = ShaderProperty::ToId("_SubTex");
    return sId;
}

int MaskId() {
    static const int sId = ShaderProperty::ToId("_Mask");
    return sId;
}

int MaskInvertedId() {
    static const int sId = ShaderProperty::ToId("_MaskInverted");
    return sId;
}

int LerpId() {
    static const int sId = ShaderProperty::ToId("_Lerp");
    return sId;
}

int WaveAlphaId() {
    static const int sId = ShaderProperty::ToId("_WaveAlpha");
    return sId;
}

int SpeedId() {
    static const int sId = ShaderProperty::ToId("_Speed");
    return sId;
}

int WaveLengthId() {
    static const int sId = ShaderProperty::ToId("_WaveLength");
    return sId;
}

void SetColor(int iLocation, const Color& iColor) {
    if (iLocation >= 0) glUniform4f(iLocation, iColor.r, iColor.g, iColor.b, iColor.a);
}
}  // namespace

// The programs come first because they are the step that can fail; the caches are made only once
// they are built.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(GlContext& iContext, std::string& outError) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(iContext));
    if (!backend->mPrograms.Build(outError)) return nullptr;
    backend->mTextures = std::make_unique<GlTextureCache>();
    backend->mMeshes = std::make_unique<GlMeshCache>();
    // What a vertex reads for an array its mesh lacks: white, unlit-facing, no coordinates, no bones.
    glVertexAttrib3f(GlPrograms::Normal, 0.0f, 0.0f, -1.0f);
    // These values are context state and not part of a vertex array, so they are set here and not
    // with each mesh.
    glVertexAttrib4f(GlPrograms::Color, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib2f(GlPrograms::Uv0, 0.0f, 0.0f);
    glVertexAttrib2f(GlPrograms::Uv1, 0.0f, 0.0f);
    // The vertex stage declares the bone indices as ivec4, so they need the integer call; a float
    // value would read as undefined there.
    glVertexAttribI4i(GlPrograms::BoneIndices, 0, 0, 0, 0);
    // Weights that add up to 0 make the vertex stage use uModel, even while uSkinned is 1.
    glVertexAttrib4f(GlPrograms::BoneWeights, 0.0f, 0.0f, 0.0f, 0.0f);
    return backend;
}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::Render(Scene& iScene) {
    if (mContext.hasWindow()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawFrame(iScene, mContext.drawableSize());
        // This draws the scene a second time, offscreen, so the overlays are raised twice in a
        // captured window frame.
        if (!mCapturePaths.empty()) Capture(iScene);
        mContext.Present();
    } else if (!mCapturePaths.empty()) {
        Capture(iScene);
    }
    // Runs even when nothing was drawn, and once when a frame was drawn twice, so the caches count
    // calls of Render.
    mTextures->EndFrame();
    mMeshes->EndFrame();
}

// One offscreen draw serves all the paths. Failures count per path: three paths without a target
// add 3 to mFailedCaptures. The list is cleared in either case, so a failed capture is not tried
// again.
void GlRenderBackend::Capture(Scene& iScene) {
    const bool drawn = RenderOffscreen(iScene);
    if (drawn) mOffscreen.ReadPixels(mPixels);
    for (const std::string& path : mCapturePaths) {
        std::string error;
        if (!drawn) {
            Log::Error("Screenshot: no offscreen target of " + std::to_string(Screen::width()) + " x " +
                       std::to_string(Screen::height()) + " for " + path);
            ++mFailedCaptures;
        } else if (!Screenshot::WritePng(path, mOffscreen.size().x, mOffscreen.size().y, mPixels, error)) {
            Log::Error("Screenshot: cannot write " + path + ": " + error);
            ++mFailedCaptures;
        } else {
            Log::Info("Screenshot: wrote " + path);
        }
    }
    mCapturePaths.clear();
}

// The size comes from Screen, not from the window's drawable. Afterwards framebuffer 0 is bound
// again, which Render relies on before it presents.
bool GlRenderBackend::RenderOffscreen(Scene& iScene) {
    const glm::ivec2 size(Screen::width(), Screen::height());
    if (!mOffscreen.Resize(size.x, size.y)) return false;
    mOffscreen.Bind();
    DrawFrame(iScene, size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlRenderBackend::DrawFrame(Scene& iScene, const glm::ivec2& iSize) {
    // Code outside the backend may have changed the program since the last frame, so the
    // remembered id is dropped and the first item binds its own.
    mCurrentProgram = 0;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, iSize.x, iSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // glClear obeys the depth mask, and the last transparent item may have left it off; the depth
    // buffer would then keep the old frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    mQueue.Gather(iScene);
    for (const Camera* camera : mQueue.cameras()) DrawCamera(*camera, iSize);
    // The cameras leave their own scissor and viewport behind; the overlays get the whole target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, iSize.x, iSize.y);
    // An index buffer bound while a cached mesh's vertex array is active would be recorded in that
    // array, so it is unbound before the overlays run.
    glBindVertexArray(0);
    glUseProgram(0);
    mCurrentProgram = 0;
    mOverlays.Raise();
}

void GlRenderBackend::DrawCamera(const Camera& iCamera, const glm::ivec2& iSize) {
    const Rect pixels = iCamera.pixelRect();
    const int x = static_cast<int>(std::lround(pixels.x));
    const int y = static_cast<int>(std::lround(pixels.y));
    // The size is cut at the target's edge: with a target 800 wide, x 500 and width 400, min(400,
    // 300) leaves 300. A camera with nothing left is skipped along with its clear.
    const int width = std::min(static_cast<int>(std::lround(pixels.width)), iSize.x - x);
    const int height = std::min(static_cast<int>(std::lround(pixels.height)), iSize.y - y);
    if (width <= 0 || height <= 0) return;
    glViewport(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    // The viewport does not limit glClear, but the scissor does; without it this camera's clear
    // would wipe the pictures of earlier ones.
    glScissor(x, y, width, height);
    glDepthMask(GL_TRUE);
    if (iCamera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& background = iCamera.backgroundColor;
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (iCamera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    mQueue.Build(iCamera);
    // The new value differs from the stamp in each program, so the first draw with a program under
    // this camera sends the matrices again. Programs start at 0 and the first camera gets 1.
    ++mCameraStamp;
    mView = iCamera.worldToCameraMatrix();
    mProjection = iCamera.projectionMatrix();
    for (const DrawItem* item : mQueue.opaque()) Draw(*item);
    for (const DrawItem* item : mQueue.transparent()) Draw(*item);
}

void GlRenderBackend::Draw(const DrawItem& iItem) {
    const Material& material = *iItem.material;
    GlProgram& program = mPrograms.For(material.shaderKind(), material.shader());
    const GlProgram::Uniforms& u = program.uniforms();
    if (mCurrentProgram != program.id()) {
        glUseProgram(program.id());
        mCurrentProgram = program.id();
    }
    // Uniform values stay in a program between draws, so camera and fog values are sent once per
    // stamp. This must follow glUseProgram, as glUniform writes to the program in use.
    if (program.cameraStamp != mCameraStamp) {
        program.cameraStamp = mCameraStamp;
        glUniformMatrix4fv(u.view, 1, GL_FALSE, &mView[0][0]);
        glUniformMatrix4fv(u.projection, 1, GL_FALSE, &mProjection[0][0]);
        const RenderSettings& settings = RenderSettings::Shared();
        SetColor(u.fogColor, settings.fogColor);
        if (u.fogStart >= 0) glUniform1f(u.fogStart, settings.fogStartDistance);
        if (u.fogEnd >= 0) glUniform1f(u.fogEnd, settings.fogEndDistance);
    }
    const ShaderTraits& traits = iItem.traits;
    // Sent per item, not per camera, because kinds with different fog traits can share the plain
    // program.
    if (u.fogEnabled >= 0) glUniform1i(u.fogEnabled, traits.fog && RenderSettings::Shared().fog ? 1 : 0);

    switch (traits.blend) {
        case ShaderTraits::Blend::Opaque:
            glDisable(GL_BLEND);
            break;
        case ShaderTraits::Blend::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives
            // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case ShaderTraits::Blend::Additive:
            glEnable(GL_BLEND);
            // Adds the colour weighted by its alpha and keeps the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    glDepthMask(traits.depthWrite ? GL_TRUE : GL_FALSE);
    if (traits.cullBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Front faces wind clockwise as seen (left-handed); a mirroring scale turns the winding over.
        glFrontFace(glm::determinant(glm::mat3(iItem.model)) < 0.0f ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }

    glUniformMatrix4fv(u.model, 1, GL_FALSE, &iItem.model[0][0]);
    bool skinned = false;
    if (iItem.skinned) {
        // The blended bones replace uModel in the vertex stage instead of multiplying it, so these
        // matrices must lead from mesh space straight to world space.
        iItem.skinned->ComputeSkinMatrices(mSkin);
        // uBones holds 64 matrices: 64 bones still pose, 65 draw with uModel alone. The error is
        // logged once per backend, not per mesh.
        if (mSkin.size() > static_cast<size_t>(GlPrograms::MaxBones)) {
            if (!mWarnedBones) Log::Error("GL backend: a skinned mesh has more than 64 bones; drawn unposed");
            mWarnedBones = true;
        } else if (!mSkin.empty()) {
            glUniformMatrix4fv(u.bones, static_cast<GLsizei>(mSkin.size()), GL_FALSE, &mSkin[0][0][0]);
            skinned = true;
        }
    }
    // Sent for unskinned items too, since the program would otherwise keep the 1 of an earlier
    // skinned one.
    if (u.skinned >= 0) glUniform1i(u.skinned, skinned ? 1 : 0);

    const int colorId = ShaderProperty::Color();
    const int alphaId = ShaderProperty::Alpha();
    // Unset colours and alphas leave the picture as it is (an unset property reads as zero).
    SetColor(u.color, material.HasProperty(colorId) ? material.GetColor(colorId) : Color::White);
    if (u.alpha >= 0) glUniform1f(u.alpha, material.HasProperty(alphaId) ? material.GetFloat(alphaId) : 1.0f);
    // No HasProperty check is needed here: an unset shade reads as 0, and the fragment stage
    // multiplies by 1 - uShadow, which is then 1.
    if (u.shadow >= 0) glUniform1f(u.shadow, material.GetFloat(ShadowId()));
    if (u.lerpPower >= 0) glUniform1f(u.lerpPower, material.GetFloat(LerpPowerId()));
    mTextures->Bind(material.GetTexture(ShaderProperty::MainTex()).get(), 0);
    if (u.lightMap >= 0) mTextures->Bind(material.GetTexture(LightMapId()).get(), 1);
    if (u.mask >= 0) glUniform1f(u.mask, material.GetFloat(MaskId()));
    if (u.maskInverted >= 0) glUniform1f(u.maskInverted, material.GetFloat(MaskInvertedId()));
    if (u.lerp >= 0) glUniform1f(u.lerp, material.GetFloat(LerpId()));
    if (u.subTex >= 0) mTextures->Bind(material.GetTexture(SubTexId()).get(), 2);
    if (u.waveAlpha >= 0) glUniform1f(u.waveAlpha, material.GetFloat(WaveAlphaId()));
    if (u.speed >= 0) glUniform1f(u.speed, material.GetFloat(SpeedId()));
    if (u.waveLength >= 0) {
        const glm::vec4 lengths = material.GetVector(WaveLengthId());
        glUniform4f(u.waveLength, lengths.x, lengths.y, lengths.z, lengths.w);
    }
    if (u.time >= 0) glUniform1f(u.time, mShaderTime);

    // Bind leaves the mesh's vertex array bound with its index buffer, so the null pointer below
    // means offset 0 in that buffer.
    const int indexCount = mMeshes->Bind(*iItem.mesh);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace grim
