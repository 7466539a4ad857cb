// One row of the character window that sells an upgradable value: its icon, ten level pills and an
// upgrade button with the player's amount, the price and the paying resource, or MAX. The character
// window refreshes four every frame; the tutorial's highlight popup moves, scales and hits one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/Texture.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/IPositionable.h"
#include "game/framework/gui/IRaycasteble.h"
#include "game/framework/gui/IScalable.h"
#include "game/framework/gui/IconElement.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/CastleManager.h"
#include "game/player/CharacterData.h"
#include "game/player/ICharacterProgression.h"
#include "game/screens/menu/CharacterWindowUI.h"
#include "game/screens/menu/PillBar.h"

namespace grim::CharacterWindowUI {

class BoostElement : public IPositionable, public IScalable, public IRaycasteble {
public:
    static constexpr const char* IconFolder = "Gui/Prorotype/CharacterWindow/Boost Icons/";
    static constexpr const char* PressGlowLocation = "Gui/Prorotype/Menu Gui/ButtonGlowRays/Button Glwo Rays Wide Simple Prefab";
    static constexpr const char* UpgradeSoundGroup = "GUI_Castle_Build";
    static constexpr float UpgradeAnimationDuration = 0.4f;

    // What the upgrade button shows; the button is rebuilt only when one of these changes.
    struct ButtonParameters {
        ButtonParameters() = default;
        ButtonParameters(int iPrice, int iCurrentValue, bool iCanUpgrade, bool iCanDisplayButton, bool iReachedMaxLevel)
            : price(iPrice), currentValue(iCurrentValue), canUpgrade(iCanUpgrade), canDisplayButton(iCanDisplayButton),
              reachedMaxLevel(iReachedMaxLevel) {}
        bool operator==(const ButtonParameters&) const = default;

        // In the value's resource.
        int price = 0;
        // The player's amount of that resource.
        int currentValue = 0;
        bool canUpgrade = false;
        // The character is owned.
        bool canDisplayButton = false;
        // The level is above 9.
        bool reachedMaxLevel = false;
    };

    BoostElement(BoostType iType, const Ref<SceneObject>& iRoot, int iLayer);
    ~BoostElement() override = default;
    BoostElement(const BoostElement&) = delete;
    BoostElement& operator=(const BoostElement&) = delete;

    // Both widths of element share these.
    static Ref<SceneObject> CreateBoostIcon(BoostType iType, const Ref<SceneObject>& iRoot, int iLayer, Ref<MeshRenderer>& outRenderer);
    // Null for a value outside the enumeration.
    static std::shared_ptr<Texture> GetTypeIcon(BoostType iType);
    // The glow rays under iRoot, present but transparent.
    static Ref<SceneObject> CreatePressGlow(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer);
    // The level shown: the progression's, else the character's starting level; 0 without data.
    static int ExtractValue(const CharacterData* iData, const ICharacterProgression* iProgression, BoostType iType);
    // The button the parameters describe, or null when none is shown.
    static std::unique_ptr<GuiComplexButton> BuildButton(const Ref<SceneObject>& iRoot, BoostType iType, const ButtonParameters& iParameters);
    // The icon of the resource that pays for the value.
    static IconElement::IconType ResourceIcon(BoostType iType);
    // What the button shows for the character at iLevel: no button without a progression.
    // ioShortfall is scratch space the caller keeps.
    static ButtonParameters ParametersFor(const CharacterData* iData, const ICharacterProgression* iProgression, BoostType iType,
                                          int iLevel, std::vector<CastleManager::PriceConstructor>& ioShortfall);
    // One step of a running flash over iDeltaTime: false once it has ended.
    static bool AdvanceFlash(float& ioTime, float iDeltaTime, const Ref<MeshRenderer>& iGlowRenderer);

    // Refreshes from the shown character; null iProgression when the player does not own it.
    void Update(const CharacterData* iData, const ICharacterProgression* iProgression);

    const ButtonParameters& buttonParameters() const { return mButtonParameters; }
    void SetButtonParameters(const ButtonParameters& iParameters);
    GuiComplexButton* button() const { return mButton.get(); }
    void SetButton(std::unique_ptr<GuiComplexButton> iButton);
    bool unLocked() const { return mUnLocked; }
    void SetUnLocked(bool iUnLocked);
    void UpdatePositions();
    // False without a button.
    bool Raycast(const Ray& iRay) const override;
    // Shows the glow rays and flashes them for UpgradeAnimationDuration of scaled time.
    void AnimateUpgrade();

    glm::vec3 position() const override;
    void SetPosition(const glm::vec3& iPosition) override;
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    glm::vec3 scale() const override;
    void SetScale(const glm::vec3& iScale) override;
    BoostType type() const { return mType; }
    // A shadowed text under iRoot; no row uses it.
    static std::unique_ptr<TextMeshShadow> CreateText(const Ref<SceneObject>& iRoot, int iLayer);

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& icon() const { return mIcon; }
    const PillBar& pillBar() const { return *mPillBar; }
    const Ref<SceneObject>& pressGlow() const { return mPressGlowGO; }
    bool upgradeAnimation() const { return mUpgradeAnimation; }

    // The flash over its duration: up from 0 to 1 at half time and back.
    static const AnimationCurve& animationCurve();

private:
    BoostType mType;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mIcon;
    Ref<MeshRenderer> mIconRenderer;
    std::unique_ptr<PillBar> mPillBar;
    std::unique_ptr<GuiComplexButton> mButton;
    ButtonParameters mButtonParameters;
    bool mUnLocked = true;
    Ref<SceneObject> mPressGlowGO;
    Ref<MeshRenderer> mPressGlowRenderer;
    bool mUpgradeAnimation = false;
    float mUpgradeAnimationTime = 0.0f;
    // Kept between frames, so the affordability check does not allocate every frame.
    std::vector<CastleManager::PriceConstructor> mInsufficientResources;
};

}  // namespace grim::CharacterWindowUI
