// A resource icon with its count in the lower-right corner, able to fade and to pulse when the count
// changes (reward lists, chest rewards, notifications, resource bars). A plain object owning its
// root under the owner's root; an owner that uses the pulse calls Update every frame.
#pragma once

#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/framework/gui/ChangedValue.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/Resource.h"

namespace grim {

class MeshRenderer;

class GuiPriceIcon {
public:
    static constexpr float DefaultScale = 0.15f;
    // Seconds.
    static constexpr float PulsationDuration = 0.3f;
    static constexpr int Layer = GuiSpace::Layer;

    // An icon built with iUseAlphaShader fades, and starts invisible until its owner raises its
    // transparency. A resource outside the enumeration throws ArgumentOutOfRangeError naming "iIcon".
    GuiPriceIcon(const Ref<SceneObject>& iRoot, Resource iResource, int iValue, float iScale, bool iUseAlphaShader);

    // -1 before any value was shown.
    int displayedValue() const { return mDisplayedValue.hasValue() ? mDisplayedValue.value() : -1; }
    // Shows nothing for 0.
    void SetDisplayedValue(int iValue);
    int displayedUnformatedValue() const { return displayedValue(); }
    // Shows the digits also for 0.
    void SetDisplayedUnformatedValue(int iValue);
    // Dark red when unavailable, white otherwise; the count's alpha stays.
    void SetDisplayedAsUnavailable(bool iUnavailable);
    float transparency() const { return mTransparency; }
    // Clamped to 0..1; the count's shadow follows at its own share.
    void SetTransparency(float iTransparency);
    bool enable() const { return mEnable; }
    void SetEnable(bool iEnable);
    // The icon's world bounds, without the count.
    Bounds bounds() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    glm::vec3 scale() const;
    void SetScale(const glm::vec3& iScale);
    Resource resource() const { return mResource; }

    // Starts a pulse of the count unless one runs.
    void AnimateValuePulsation();
    bool pulsationAnimationActive() const { return mPulsationAnimationActive; }
    // Restarts the pulse time whatever runs.
    void SetPulsationAnimationActive(bool iActive);
    void Update(float iDeltaTime);
    // The count lays out up to iCount characters without allocating (an icon shown during a run).
    void ReserveCharacters(size_t iCount) { mTextMesh->ReserveCharacters(iCount); }
    // Shows iValue as a new icon would (nothing for 0), with no pulse running: an icon kept hidden
    // by its owner and taken again for another list.
    void Restart(int iValue);
    void Destroy();

    const Ref<SceneObject>& root() const { return mRoot.get(); }

private:
    Resource mResource;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mIconBackplate;
    std::unique_ptr<TextMeshShadow> mTextMesh;
    Ref<MeshRenderer> mIconRenderer;
    // Start where no caller sets them, so the first assignment always applies.
    float mTransparency = 0.01f;
    bool mEnable = true;
    // Unset at first, so the first value shown is written whatever it is.
    ChangedValue<int> mDisplayedValue;
    bool mPulsationAnimationActive = false;
    float mPulsationAnimationTime = 0.0f;
    glm::vec3 mTextMeshOriginalScale{1.0f};
};

}  // namespace grim
