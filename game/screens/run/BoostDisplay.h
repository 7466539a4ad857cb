// A boost's icon in the run's boost column and the monster potion ring: an empty and a full picture
// blended by a mask value, its alpha optionally following the mask through a curve. Built under
// their own objects and driven by the stats bar, the monster button and the pause's charge panel.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

class BoostDisplay {
public:
    enum class Boost { Shield = 0, Magnet = 1, Enchanter = 2, Multiplier = 3, Mutation = 4 };

    // Icon scale factor given to every display.
    static constexpr float Scale = 0.15f;
    static constexpr int Layer = 5;
    static constexpr const char* AlphaAnimationLocation = "Gui/Prorotype/Run Gui/Animations/BoostIndicator_AlphaAnimation";

    BoostDisplay(const Ref<SceneObject>& iRoot, Boost iBoost, bool iAnimatedAlpha);
    BoostDisplay(const BoostDisplay&) = delete;
    BoostDisplay& operator=(const BoostDisplay&) = delete;

    // The empty and the full picture of a boost; throws ArgumentOutOfRangeError naming "iBoost"
    // for a value outside the enumeration.
    static std::string EmptyTextureLocation(Boost iBoost);
    static std::string FullTextureLocation(Boost iBoost);

    bool enable() const { return mEnable; }
    // Shows or hides the display on a change; hiding also clears its alpha.
    void SetEnable(bool iEnable);
    float alpha() const { return mAlpha; }
    void SetAlpha(float iAlpha);
    float mask() const { return mMask; }
    // The material receives 1 - value as "_Mask"; an animated display takes its alpha from the curve.
    void SetMask(float iMask);

    Bounds bounds() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    glm::vec3 scale() const;
    void SetScale(const glm::vec3& iScale);
    // The icon's own material (null when the blend material did not load).
    std::shared_ptr<Material> material() const;
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& icon() const { return mIconBackplate; }
    void Destroy();

private:
    void LoadIcon(Boost iBoost, float iScale);

    bool mAnimatedAlpha;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mIconBackplate;
    Ref<MeshRenderer> mIconRenderer;
    bool mEnable = true;
    float mMask = 0.01f;
    float mAlpha = 0.01f;
};

}  // namespace grim
