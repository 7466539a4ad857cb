// The charge panel's row of five lights, the first of them lit for each stored monster charge.
// Built and set by PauseMonsterIndicatorGui.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/screens/run/ChargeElement.h"

namespace grim {

class MonsterLightningIndicator {
public:
    static constexpr int MaxCharges = 5;
    static constexpr float Width = 0.65f;
    static constexpr int Layer = 5;
    // Local x of the first light; the others follow at Step.
    static constexpr float FirstX = -0.2562846541404724f;
    static constexpr float Step = 0.13f;

    explicit MonsterLightningIndicator(const Ref<SceneObject>& iRoot);

    int displayedCharges() const { return mDisplayedCharges; }
    // Lights the first min(value, 5) lights, only on a change.
    void SetDisplayedCharges(int iCharges);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    const ChargeElement& charge(int iIndex) const { return *mCharges[static_cast<size_t>(iIndex)]; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }

private:
    OwnedSceneObject mRoot;
    std::array<std::unique_ptr<ChargeElement>, MaxCharges> mCharges;
    int mDisplayedCharges = 0;
};

}  // namespace grim
