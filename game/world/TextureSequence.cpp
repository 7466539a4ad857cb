/*
 * Steps through a list of textures by time. Update does nothing until Initialize has run; then it
 * gathers frame time until Speed is reached and asks SetFrameIndex, the one place that touches the
 * material, for the next frame.
 */
#include "game/world/TextureSequence.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

void TextureSequence::VisitFields(FieldVisitor& ioVisitor) { ioVisitor.Field("Speed", Speed); }

void TextureSequence::Awake() { mRenderer = sceneObject().GetComponent<MeshRenderer>(); }

void TextureSequence::Initialize(const std::string& iFolder) {
    mFrames = AssetDatabase::Exists() ? AssetDatabase::Current().LoadFolder<Texture>(iFolder) : std::vector<std::shared_ptr<Texture>>();
    if (mFrames.empty()) Log::Error("TextureSequence: Unable to load texture frames at " + iFolder);
    mIndex = mFrames.empty() ? 0 : Random::Shared().Range(0, static_cast<int>(mFrames.size()));
    mInitialized = true;
}

void TextureSequence::SetFrameIndex(int iIndex) {
    // The range test also covers an empty list, for which no index is valid.
    if (iIndex == mIndex || iIndex < 0 || iIndex >= static_cast<int>(mFrames.size())) return;
    mIndex = iIndex;
    Material* material = mRenderer ? mRenderer->material().get() : nullptr;
    if (material) material->SetMainTexture(mFrames[static_cast<size_t>(iIndex)]);
}

void TextureSequence::Update() {
    if (!mInitialized || !mRenderer || !mRenderer->enabled() || mFrames.empty()) return;
    mTimer += Engine::Current().time().deltaTime();
    if (mTimer < Speed) return;
    // The surplus is dropped, so one update flips at most one frame: with Speed 0.12 and updates
    // 0.05 apart, the flip comes at 0.15.
    mTimer = 0.0f;
    SetFrameIndex((mIndex + 1) % static_cast<int>(mFrames.size()));
}

}  // namespace grim
