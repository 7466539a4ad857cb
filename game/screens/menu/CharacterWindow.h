// The menu window of the player's characters: browse, buy, select, upgrade four boosts and the score
// multiplier, with the first boost upgrade and the browse to the next character as tutorial steps.
// The window switcher builds it once (state Avatars), sharing the roster with the monster window.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterManagementFacade.h"
#include "game/player/ICharacterProgression.h"
#include "game/screens/menu/BoostElement.h"
#include "game/screens/menu/CharacterAbilityDisplay.h"
#include "game/screens/menu/CharacterWindowBase.h"
#include "game/screens/menu/CharacterWindowUI.h"
#include "game/screens/menu/ScoreMultiplyButton.h"

namespace grim::CharacterWindowUI {

class CharacterWindow : public CharacterWindowBase {
public:
    static constexpr int TutorialGemReward = 20;
    // The boosts in their rows from the top.
    static constexpr std::array<BoostType, 4> BoostTypes = {BoostType::Magnet, BoostType::ScoreBoost, BoostType::PotionEnchanter,
                                                            BoostType::Shield};
    static constexpr glm::vec3 TutorialMagnetPosition{-0.25f, -0.161f, -0.432f};
    // World units between the ability line's borders and the boost column.
    static constexpr float AbilityLineGap = 0.02f;

    CharacterWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui, CharacterManagementFacade& iCharacterManagement);
    ~CharacterWindow() override;

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    // The resource bar first (its close button switches to the main window and the click goes on),
    // then the arrows, the main button, the score multiplier and every boost row.
    void OnInputClick(const Ray& iRay) override;

    // Shadowed texts on the GUI layer under iRoot; nothing calls them.
    static std::unique_ptr<TextMeshShadow> CreatePriceText(const Ref<SceneObject>& iRoot);
    static std::unique_ptr<TextMeshShadow> CreateAbilityText(const Ref<SceneObject>& iRoot);
    // The ability line's colour of a price class.
    static CharacterAbilityDisplay::Mode AbilityModeFor(CharacterData::CharacterPriceType iPriceType);

    void OnUpgradeBoostClick(BoostType iBoostType);
    void InitializeCharacterUpdateTutorial();
    void InitializeCharacterPurchaseTutorial();

    ScoreMultiplyButton& scoreMultiplyButton() const { return *mScoreMultiplyButton; }
    CharacterAbilityDisplay& abilityDisplay() const { return *mCharacterAbilityDisplay; }
    const std::array<std::unique_ptr<BoostElement>, 4>& boostElements() const { return mBoostElements; }
    // The row of a type; null for a type without one.
    BoostElement* boostElement(BoostType iType) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void DisplayCharacter(const CharacterData* iCharacterData, const ICharacterProgression* iProgression) override;
    void AfterDisplayChange() override;
    // scoreMultiplier and "boost" + each row's type.
    void AddRebuiltButtons(GuiButtonSet& ioButtons) const override;

private:
    void InitializeBoostElements(const Ref<SceneObject>& iRoot, int iLayer);
    void UpdateBoostElements();
    void OnCharacterUpgradeTutorialEnd();

    std::unique_ptr<ScoreMultiplyButton> mScoreMultiplyButton;
    std::array<std::unique_ptr<BoostElement>, 4> mBoostElements;
    std::unique_ptr<CharacterAbilityDisplay> mCharacterAbilityDisplay;
};

}  // namespace grim::CharacterWindowUI
