// The menu window of the monsters: browse, buy and select them, their ability between border lines
// in the price class's colour and their lifetime upgrade, the first one a tutorial step. The window
// switcher builds it once (state Monsters), sharing the roster with the character window.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/core/Color.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterManagementFacade.h"
#include "game/player/ICharacterProgression.h"
#include "game/screens/menu/BoostElementWide.h"
#include "game/screens/menu/CharacterWindowBase.h"
#include "game/screens/menu/CharacterWindowUI.h"
#include "game/screens/menu/MutantAbilityDisplay.h"

namespace grim::CharacterWindowUI {

class MonsterWindow : public CharacterWindowBase {
public:
    static constexpr const char* BoarderTextureLocation_Blue = "Gui/Prorotype/CharacterWindow/Ability Display/BoarderLine_Blue";
    static constexpr const char* BoarderTextureLocation_Pink = "Gui/Prorotype/CharacterWindow/Ability Display/BoarderLine_Pink";
    static constexpr const char* BoarderTextureLocation_Gold = "Gui/Prorotype/CharacterWindow/Ability Display/BoarderLine_Gold";
    static constexpr int TutorialGemReward = 10;
    // Where the lifetime row floats to in the tutorial step, from where it stands.
    static constexpr glm::vec3 TutorialFloatOffset{0.0f, 0.2f, -0.6f};

    MonsterWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui, CharacterManagementFacade& iCharacterManagement);
    ~MonsterWindow() override;

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    // The resource bar first (the click goes on), then the arrows, the main button and the lifetime row.
    void OnInputClick(const Ray& iRay) override;

    // A border line under iRoot on its layer: the blue line, 0.9 wide and 0.05 high.
    static Ref<SceneObject> CreateBoarders(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer);
    // The line texture of a price class: Free and Coins blue, Gems and Brains pink, every other gold.
    std::shared_ptr<Texture> BorderTextureFor(CharacterData::CharacterPriceType iPriceType) const;

    // Nothing calls these: both lines' "_TintColor".
    const Color& borderColor() const { return mBorderColor; }
    void SetBorderColor(const Color& iColor);

    void OnUpgradeBoostClick(BoostType iBoostType);
    void InitializeMonsterUpdateTutorial();

    MutantAbilityDisplay& abilityDisplay() const { return *mMutantAbilityDisplay; }
    BoostElementWide& boostElement() const { return *mBoostElementWide; }
    const Ref<SceneObject>& upperBorder() const { return mBoarderUpperGO.get(); }
    const Ref<SceneObject>& lowerBorder() const { return mBoarderLowerGO.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void DisplayCharacter(const CharacterData* iCharacterData, const ICharacterProgression* iProgression) override;
    // "boost" + the row's type.
    void AddRebuiltButtons(GuiButtonSet& ioButtons) const override;

private:
    void OnMonsterUpgradeTutorialEnd();

    std::shared_ptr<Texture> mBorderTextureBlue;
    std::shared_ptr<Texture> mBorderTexturePink;
    std::shared_ptr<Texture> mBorderTextureGold;
    std::unique_ptr<MutantAbilityDisplay> mMutantAbilityDisplay;
    Ref<MeshRenderer> mBoarderUpperRenderer;
    Ref<MeshRenderer> mBoarderLowerRenderer;
    OwnedSceneObject mBoarderUpperGO;
    OwnedSceneObject mBoarderLowerGO;
    std::unique_ptr<BoostElementWide> mBoostElementWide;
    Color mBorderColor;
};

}  // namespace grim::CharacterWindowUI
