/*
 * Each Update works out the key's whole pose afresh from the time flown so far, so frame length
 * does not change the path. The constructor fixes everything that pose is built from: both end
 * points, a random control point and the base scale. Reaching the end only raises a flag; the
 * owner polls it and calls Destroy.
 */
#include "game/screens/menu/GuiFlyingKey.h"

#include <algorithm>
#include <optional>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {

// Shared by every key, loaded by the first one.
struct SharedCurve {
    // Set before the load, so the curve file is tried once even if it yields no curve; Update then
    // keeps the scale at 1.
    bool loaded = false;
    std::optional<AnimationCurve> scaleAnimation;
};

constexpr glm::vec3 DepthOffset{0.0f, 0.0f, -0.1f};

}  // namespace

GuiFlyingKey::GuiFlyingKey(const Ref<SceneObject>& iRoot, const glm::vec3& iStartPosition, const glm::vec3& iTargetPosition)
    : mOriginalPosition(iStartPosition), mTargetPosition(iTargetPosition) {
    SharedCurve& shared = GameContext::State<SharedCurve>();
    if (!shared.loaded) {
        shared.loaded = true;
        shared.scaleAnimation = CurveConfig::LoadCurveConfig(ScaleAnimationLocation);
    }
    Random& random = Random::Shared();
    const float x = random.Range(-0.35f, 0.5f);
    const float y = random.Range(-0.45f, 0.45f);
    // The curve passes the midpoint at half this offset: from (0, 0) to (1, 1) with x = 0.5 and y
    // = -0.45 the control point is (1, 0.05), and the key is at (0.75, 0.275) at t = 0.5.
    mCurvePointPosition = (iStartPosition + iTargetPosition) * 0.5f + glm::vec3(x, y, 0.0f);

    mKeyGo = OwnedSceneObject(GuiBuilders::AssamblePlaneObject(iRoot, 1.0f, TextureLocation, "Gui Flying Key", ResourceUtils::MaterialType::GuiAlpha));
    mKeyGo->SetLayer(Layer);
    mKeyGo->transform().SetLocalScale(mKeyGo->transform().localScale() * 0.11f);
    // Read after the 0.11 factor. Update multiplies this stored value, so the animated scale does
    // not build up from frame to frame.
    mOriginalScale = mKeyGo->transform().localScale();
    mKeyRenderer = mKeyGo->GetComponent<MeshRenderer>();
    // Needs mKeyRenderer set above. The stored transparency starts at -1, outside the clamped
    // range, so this first write reaches the material.
    SetIconTransparency(1.0f);
    Update(0.0f);
}

glm::vec3 GuiFlyingKey::CalculateBezierPoint(float iT, const glm::vec3& iP0, const glm::vec3& iP1, const glm::vec3& iP2) {
    const float u = 1.0f - iT;
    return u * u * iP0 + 2.0f * u * iT * iP1 + iT * iT * iP2;
}

void GuiFlyingKey::Update(float iDeltaTime) {
    mActivityTime += iDeltaTime;
    // Seconds serve directly as the 0..1 curve parameter, which holds only while AnimationTime is
    // 1.
    const float t = mActivityTime;
    if (SceneObject* key = mKeyGo.get().get()) {
        Transform& transform = key->transform();
        transform.SetLocalEulerAngles({Mathf::LerpAngle(90.0f, 356.0f, t), Mathf::LerpAngle(180.0f, 270.0f, t), Mathf::LerpAngle(0.0f, 90.0f, t)});
        const std::optional<AnimationCurve>& curve = GameContext::State<SharedCurve>().scaleAnimation;
        transform.SetLocalScale(mOriginalScale * (curve ? curve->Evaluate(t) : 1.0f));
        transform.SetPosition(CalculateBezierPoint(t, mOriginalPosition, mCurvePointPosition, mTargetPosition) + DepthOffset);
    }
    // Outside the null test, so a flight whose object is gone still ends.
    if (t > AnimationTime) mReadyForDestruction = true;
}

void GuiFlyingKey::Destroy() {
    mKeyRenderer = Ref<MeshRenderer>();
    mKeyGo.Reset();
}

void GuiFlyingKey::SetIconTransparency(float iValue) {
    const float value = std::clamp(iValue, 0.0f, 1.0f);
    if (value == mTransparency) return;
    mTransparency = value;
    MeshRenderer* renderer = mKeyRenderer.get();
    if (!renderer) return;
    if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), value);
}

}  // namespace grim
