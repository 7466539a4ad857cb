// The menu window of the player's characters: one character at a time on the avatar stage, browsed
// with the arrows and swipes, bought, selected and upgraded (four boosts and the score multiplier),
// with the first boost upgrade and the browse to the next character as tutorial steps. The window
// switcher builds it once (state Avatars) with the roster it shares with the monster window.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/CallbackListSubscription.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterManagementFacade.h"
#include "game/player/ICharacterProgression.h"
#include "game/screens/menu/AvatarDisplay.h"
#include "game/screens/menu/BoostElement.h"
#include "game/screens/menu/CharacterAbilityDisplay.h"
#include "game/screens/menu/CharacterArrowSelector.h"
#include "game/screens/menu/CharacterWindowUI.h"
#include "game/screens/menu/MainInteractionButton.h"
#include "game/screens/menu/MenuHeaderBar.h"
#include "game/screens/menu/ResourceBarWindow.h"
#include "game/screens/menu/ScoreMultiplyButton.h"

namespace grim {

class JsonWriter;

namespace CharacterWindowUI {

class CharacterWindow : public ResourceBarWindow {
public:
    using CharacterStatus = CharacterManagementFacade::CharacterStatus;

    static constexpr const char* BackgroundLocation = "Gui/Prorotype/EndGame Gui/Menu_Background";
    static constexpr const char* SwitchSoundGroup = "GUI_Button_Switch";
    static constexpr const char* UnlockSoundGroup = "GUI_Avatar_Unlock";
    static constexpr const char* BrowseError =
        "AvatarsPlaceholder: Trying to select next character while display character is null. displayedCharacterData should be set "
        "when window is enabled.";
    static constexpr const char* TutorialUpgradeError = "CharacterWindow: Unable to purchase character update during tutorial. This should not happen.";
    static constexpr int TutorialGemReward = 20;
    // The boosts in their rows from the top.
    static constexpr std::array<BoostType, 4> BoostTypes = {BoostType::Magnet, BoostType::ScoreBoost, BoostType::PotionEnchanter,
                                                            BoostType::Shield};
    static constexpr glm::vec3 TutorialMagnetPosition{-0.25f, -0.161f, -0.432f};

    CharacterWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui, CharacterManagementFacade& iCharacterManagement);
    ~CharacterWindow() override;

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    // The resource bar first (its close button switches to the main window and the click goes on),
    // then the arrows, the main button, the score multiplier and every boost row.
    void OnInputClick(const Ray& iRay) override;
    // A swipe to the right shows the previous character, to the left the next.
    void OnInterpretedAction(const Touch& iTouch, InterpretedAction iInterpretedAction) override;
    // "avatarWindow": the shown character's name and status.
    void WriteReport(JsonWriter& ioWriter) const override;
    // The bar's close and the arrows, then the rebuilt buttons: mainButton, scoreMultiplier and
    // "boost" + each row's type.
    void WriteButtonCentres(JsonWriter& ioWriter) const override;

    // The background under iRoot on the GUI layer, with its rendered size; empty (logged) without
    // the template. The monster window builds and lays out its own the same way.
    static Ref<SceneObject> CreateBackplate(const Ref<SceneObject>& iRoot, glm::vec3& outSize);
    // Covers iCamera's whole view, a little beyond, at the back of its depth.
    static void LayoutBackplate(const Ref<SceneObject>& iBackplate, const glm::vec3& iOriginalSize, const Camera& iCamera);
    // Shadowed texts on the GUI layer under iRoot; nothing calls them.
    static std::unique_ptr<TextMeshShadow> CreatePriceText(const Ref<SceneObject>& iRoot);
    static std::unique_ptr<TextMeshShadow> CreateAbilityText(const Ref<SceneObject>& iRoot);
    // The ability line's colour of a price class.
    static CharacterAbilityDisplay::Mode AbilityModeFor(CharacterData::CharacterPriceType iPriceType);

    const CharacterData* displayedCharacterData() const { return mDisplayedCharacterData; }
    // A change refreshes stage, ability, name, main button and score multiplier and plays the
    // switch sound; the same character again does nothing.
    void SetDisplayedCharacterData(const CharacterData* iCharacterData);
    // Null when nothing is shown or the player does not own it.
    ICharacterProgression* displayedCharacterProgression() const;
    CharacterStatus displayedCharacterStatus() const;

    // Both do nothing up to the tutorial's monster upgrade; both ends wrap.
    void DisplayNextCharacter();
    void DisplayPreviousCharacter();
    void OnMainButtonClick();
    void OnUpgradeBoostClick(BoostType iBoostType);
    // A purchase anywhere: a shown window shows the character afresh, a hidden one ignores it.
    void OnCharacterPurchased(const CharacterData& iCharacterData);
    void InitializeCharacterUpdateTutorial();
    void InitializeCharacterPurchaseTutorial();

    const std::vector<CharacterData*>& characterDataArray() const { return mCharacterDataArray; }
    AvatarDisplay& avatarDisplay() const { return *mAvatarDisplay; }
    MainInteractionButton& mainButton() const { return *mMainButton; }
    ScoreMultiplyButton& scoreMultiplyButton() const { return *mScoreMultiplyButton; }
    CharacterArrowSelector& arrowSelector() const { return *mCharacterArrowSelector; }
    MenuHeaderBar& header() const { return *mMenuHeader; }
    CharacterAbilityDisplay& abilityDisplay() const { return *mCharacterAbilityDisplay; }
    const std::array<std::unique_ptr<BoostElement>, 4>& boostElements() const { return mBoostElements; }
    // The row of a type; null for a type without one.
    BoostElement* boostElement(BoostType iType) const;
    const Ref<SceneObject>& backplate() const { return mBackpalteGO.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitializeBoostElements(const Ref<SceneObject>& iRoot, int iLayer);
    void UpdateBoostElements();

    std::unique_ptr<AvatarDisplay> mAvatarDisplay;
    OwnedSceneObject mBackpalteGO;
    glm::vec3 mBackpalteOriginalSize{1.0f};
    // Fixed at construction: a character listed later shows from the next start.
    std::vector<CharacterData*> mCharacterDataArray;
    CharacterManagementFacade& mCharacterManagement;
    std::unique_ptr<MainInteractionButton> mMainButton;
    std::unique_ptr<ScoreMultiplyButton> mScoreMultiplyButton;
    std::array<std::unique_ptr<BoostElement>, 4> mBoostElements;
    std::unique_ptr<CharacterArrowSelector> mCharacterArrowSelector;
    std::unique_ptr<MenuHeaderBar> mMenuHeader;
    std::unique_ptr<CharacterAbilityDisplay> mCharacterAbilityDisplay;
    const CharacterData* mDisplayedCharacterData = nullptr;
    CallbackListSubscription mCharacterPurchased;
};

}  // namespace CharacterWindowUI

}  // namespace grim
