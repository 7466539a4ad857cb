// One key icon flying on a curved path from a challenge row to the key counter of the resource bar,
// turning and swelling on its way. The end-of-run screen makes one per collected key, updates it
// every frame and destroys it once it has arrived or when the screen is hidden.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

class SceneObject;

class GuiFlyingKey {
public:
    // Seconds of the flight.
    static constexpr float AnimationTime = 1.0f;
    static constexpr int Layer = 5;
    static constexpr const char* TextureLocation = "Gui/Prorotype/Challange Display/Icon Key";
    static constexpr const char* ScaleAnimationLocation = "Gui/Prorotype/Challange Display/Flying Key ScaleAnimation";

    // Positions in world units; the control point of the flight is drawn from the game's generator.
    GuiFlyingKey(const Ref<SceneObject>& iRoot, const glm::vec3& iStartPosition, const glm::vec3& iTargetPosition);
    GuiFlyingKey(const GuiFlyingKey&) = delete;
    GuiFlyingKey& operator=(const GuiFlyingKey&) = delete;

    void Update(float iDeltaTime);
    // Once the flight is over.
    bool readyForDestruction() const { return mReadyForDestruction; }
    void Destroy();
    float iconTransparency() const { return mTransparency; }
    void SetIconTransparency(float iValue);

    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static glm::vec3 CalculateBezierPoint(float iT, const glm::vec3& iP0, const glm::vec3& iP1, const glm::vec3& iP2);

    const glm::vec3& curvePointPosition() const { return mCurvePointPosition; }
    float activityTime() const { return mActivityTime; }
    const Ref<SceneObject>& icon() const { return mKeyGo.get(); }

private:
    glm::vec3 mOriginalPosition;
    glm::vec3 mTargetPosition;
    glm::vec3 mCurvePointPosition{0.0f};
    OwnedSceneObject mKeyGo;
    Ref<MeshRenderer> mKeyRenderer;
    glm::vec3 mOriginalScale{1.0f};
    float mActivityTime = 0.0f;
    float mTransparency = -1.0f;
    bool mReadyForDestruction = false;
};

}  // namespace grim
