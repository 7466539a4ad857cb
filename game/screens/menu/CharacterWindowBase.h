// What the character and monster windows share: one character of a fixed roster on the avatar
// stage, browsed with arrows and swipes, bought, selected or left with the main button, shown
// afresh after any purchase, and reported. Each window adds its widgets and its tutorial step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/CallbackListSubscription.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterManagementFacade.h"
#include "game/player/ICharacterProgression.h"
#include "game/screens/menu/AvatarDisplay.h"
#include "game/screens/menu/CharacterArrowSelector.h"
#include "game/screens/menu/CharacterWindowUI.h"
#include "game/screens/menu/MainInteractionButton.h"
#include "game/screens/menu/MenuHeaderBar.h"
#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

class JsonWriter;
class SuggestionAction;

namespace CharacterWindowUI {

class CharacterWindowBase : public ResourceBarWindow {
public:
    using CharacterStatus = CharacterManagementFacade::CharacterStatus;

    static constexpr const char* BackgroundLocation = "Gui/Prorotype/EndGame Gui/Menu_Background";
    static constexpr const char* SwitchSoundGroup = "GUI_Button_Switch";
    static constexpr const char* UnlockSoundGroup = "GUI_Avatar_Unlock";
    static constexpr const char* BrowseError =
        "AvatarsPlaceholder: Trying to select next character while display character is null. displayedCharacterData should be set "
        "when window is enabled.";
    static constexpr const char* TutorialUpgradeError = "CharacterWindow: Unable to purchase character update during tutorial. This should not happen.";

    ~CharacterWindowBase() override;

    // A swipe to the right shows the previous character, to the left the next.
    void OnInterpretedAction(const Touch& iTouch, InterpretedAction iInterpretedAction) override;
    // "avatarWindow": the shown character's name and status.
    void WriteReport(JsonWriter& ioWriter) const override;
    // The bar's close and the arrows, then the rebuilt buttons as they stand: mainButton and the
    // window's own.
    void WriteButtonCentres(JsonWriter& ioWriter) const override;

    // The background under iRoot on the GUI layer, with its rendered size; empty (logged) without
    // the template.
    static Ref<SceneObject> CreateBackplate(const Ref<SceneObject>& iRoot, glm::vec3& outSize);

    const CharacterData* displayedCharacterData() const { return mDisplayedCharacterData; }
    // A change refreshes what the window shows of the character and plays the switch sound (also
    // for none); the same character again does nothing.
    void SetDisplayedCharacterData(const CharacterData* iCharacterData);
    // Null when nothing is shown or the player does not own it.
    ICharacterProgression* displayedCharacterProgression() const;
    CharacterStatus displayedCharacterStatus() const;

    // Both do nothing up to the tutorial's monster upgrade; both ends wrap, and a character missing
    // from the roster steps to the first (next) or the last (previous).
    void DisplayNextCharacter();
    void DisplayPreviousCharacter();
    // Buys and selects, selects, or returns to the main window, by the shown character's status.
    void OnMainButtonClick();
    // A purchase anywhere: a shown window shows the character afresh, a hidden one ignores it.
    void OnCharacterPurchased(const CharacterData& iCharacterData);

    const std::vector<CharacterData*>& characterDataArray() const { return mCharacterDataArray; }
    AvatarDisplay& avatarDisplay() const { return *mAvatarDisplay; }
    MainInteractionButton& mainButton() const { return *mMainButton; }
    CharacterArrowSelector& arrowSelector() const { return *mCharacterArrowSelector; }
    MenuHeaderBar& header() const { return *mMenuHeader; }
    const Ref<SceneObject>& backplate() const { return mBackpalteGO.get(); }

protected:
    // The camera, the resource bar, the header, the background, the stage, the main button and the
    // arrows, all under the camera's object; the window then builds its own widgets and calls
    // SetRoster.
    CharacterWindowBase(SceneObject& iRoot, const std::string& iCameraName, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui,
                        CharacterManagementFacade& iCharacterManagement, const std::string& iHeaderTextKey, float iBackplateScale,
                        bool iMutantMode);

    // The roster, fixed from now on (a character listed later shows from the next start), and the
    // subscription to purchases.
    void SetRoster(const std::vector<CharacterData*>& iRoster);
    // What the window shows of a new character (null: none), between storing it and refreshing the
    // name and the main button.
    virtual void DisplayCharacter(const CharacterData* iCharacterData, const ICharacterProgression* iProgression) = 0;
    // After the main button's refresh, before the switch sound.
    virtual void AfterDisplayChange() {}
    // The resource bar (which may switch to the main window; the click goes on), the arrows and the
    // main button: true when one of these took the click.
    bool OnCommonClick(const Ray& iRay);
    // The resource bar, the background, the stage in its band, the arrows at a height, the header
    // under the bar and the main button at the bottom right.
    void UpdateCommonGuiPositions(float iUpperYBound, float iLowerYBound, float iViewportXPosition, float iArrowsY);
    // Adds the window's rebuilt buttons by their report names.
    virtual void AddRebuiltButtons(GuiButtonSet& ioButtons) const;
    // The handler the window gives the suggestion popups it opens.
    std::function<void(const std::shared_ptr<SuggestionAction>&)> SuggestionHandler();
    // The tutorial one step on; not saved.
    static void AdvanceTutorialState();
    // The top-left corner of the view, in the camera's space.
    glm::vec3 ViewTopLeft() const;

    CharacterManagementFacade& mCharacterManagement;
    std::unique_ptr<MenuHeaderBar> mMenuHeader;
    OwnedSceneObject mBackpalteGO;
    glm::vec3 mBackpalteOriginalSize{1.0f};
    std::unique_ptr<AvatarDisplay> mAvatarDisplay;
    std::unique_ptr<MainInteractionButton> mMainButton;
    std::unique_ptr<CharacterArrowSelector> mCharacterArrowSelector;
    std::vector<CharacterData*> mCharacterDataArray;
    const CharacterData* mDisplayedCharacterData = nullptr;

private:
    CallbackListSubscription mCharacterPurchased;
};

}  // namespace CharacterWindowUI

}  // namespace grim
