// The monster window's single upgrade row laid out across: icon, fifteen pills and the upgrade
// button side by side, centred on its root whatever the lock. The monster window refreshes it every
// frame; the tutorial's highlight popup moves and hits it.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/IPositionable.h"
#include "game/player/CastleManager.h"
#include "game/player/CharacterData.h"
#include "game/player/ICharacterProgression.h"
#include "game/screens/menu/BoostElement.h"
#include "game/screens/menu/CharacterWindowUI.h"
#include "game/screens/menu/PillBar.h"

namespace grim::CharacterWindowUI {

class BoostElementWide : public IPositionable {
public:
    using ButtonParameters = BoostElement::ButtonParameters;
    static constexpr float UpgradeAnimationDuration = BoostElement::UpgradeAnimationDuration;

    BoostElementWide(BoostType iType, const Ref<SceneObject>& iRoot, int iLayer);
    ~BoostElementWide() override = default;
    BoostElementWide(const BoostElementWide&) = delete;
    BoostElementWide& operator=(const BoostElementWide&) = delete;

    // Refreshes from the shown monster; null iProgression when the player does not own it.
    void Update(const CharacterData* iData, const ICharacterProgression* iProgression);
    // The level shown; 0 without data.
    static int ExtractValue(const CharacterData* iData, const ICharacterProgression* iProgression, BoostType iType);

    const ButtonParameters& buttonParameters() const { return mButtonParameters; }
    // Rebuilds the button on a change; the new button keeps the scale it was built with.
    void SetButtonParameters(const ButtonParameters& iParameters);
    GuiComplexButton* button() const { return mButton.get(); }
    void SetButton(std::unique_ptr<GuiComplexButton> iButton);
    bool unLocked() const { return mUnLocked; }
    void SetUnLocked(bool iUnLocked);
    void UpdatePositions();
    // False without a button.
    bool Raycast(const Ray& iRay) const;
    void AnimateUpgrade();

    glm::vec3 position() const override;
    void SetPosition(const glm::vec3& iPosition) override;
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    glm::vec3 scale() const;
    void SetScale(const glm::vec3& iScale);
    // A row wider than iWidth (local units of the parent; 0 for no limit) shrinks to it, also when
    // its button changes later, so a narrow phone shows its icon and button whole.
    void SetMaxWidth(float iWidth);
    BoostType type() const { return mType; }

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& icon() const { return mIcon; }
    const PillBar& pillBar() const { return *mPillBar; }
    const Ref<SceneObject>& pressGlow() const { return mPressGlowGO; }
    bool upgradeAnimation() const { return mUpgradeAnimation; }

private:
    BoostType mType;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mIcon;
    Ref<MeshRenderer> mIconRenderer;
    std::unique_ptr<PillBar> mPillBar;
    std::unique_ptr<GuiComplexButton> mButton;
    ButtonParameters mButtonParameters;
    float mMaxWidth = 0.0f;
    bool mUnLocked = true;
    Ref<SceneObject> mPressGlowGO;
    Ref<MeshRenderer> mPressGlowRenderer;
    float mUpgradeAnimationTime = 0.0f;
    bool mUpgradeAnimation = false;
    // Kept between frames, so the affordability check does not allocate every frame.
    std::vector<CastleManager::PriceConstructor> mInsufficientResources;
};

}  // namespace grim::CharacterWindowUI
