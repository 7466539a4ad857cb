// A menu window choosing the runner's character and monster on one screen: character icons at the
// top, monster icons at the bottom, the selection running between them with one buy, select or run
// button. The window switcher does not build it; an owner drives it like any menu window.
#pragma once

#include <memory>
#include <string>

#include "engine/core/CallbackListSubscription.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/InterpretedAction.h"
#include "game/player/CharacterData.h"
#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

class CharacterManagementFacade;
class TextMeshShadow;
struct Touch;

class AvatarsWindow : public ResourceBarWindow {
public:
    // The value 5 is not used.
    enum class AvatarStatus { None = 0, AvailableForPurchase = 1, Purchased = 2, Active = 3, RequireCastleUpgrade = 4, RequireEventUnlock = 6 };

    class AvatarSlider;
    class AvatarIcon;
    class AvatarDisplay;

    static constexpr const char* BandTextureLocation = "Gui/Prorotype/Menu Gui/AvatarSelectionOpaqueBackground";
    static constexpr const char* TitleBarTextureLocation = "Gui/Prorotype/Shop Gui/GroupHeaderBackplate";
    static constexpr const char* BackgroundLocation = "Gui/Prorotype/EndGame Gui/Menu_Background";

    AvatarsWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);
    ~AvatarsWindow() override;

    // Active for the profile's character or monster; owned, or given away (free and included), is
    // Purchased; else by the price type.
    static AvatarStatus GetAvatarStatus(const CharacterData& iCharacterData);

    const CharacterData* selectedCharacterData() const { return mSelectedCharacterData; }
    // A new value (null too) is selected in both rows, shown and heard; the same does nothing.
    void SetSelectedCharacterData(const CharacterData* iCharacterData);
    // Selects the catalogue's character of that name when a row shows it.
    void TrySelectCharacter(const std::string& iName);

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    void OnInputClick(const Ray& iRay) override;
    void OnInputDrag(const Ray& iRay) override;
    void OnInputBegan(const Ray& iRay) override;
    void OnInputEnded(const Ray& iRay) override;
    void OnInterpretedAction(const Touch& iTouch, InterpretedAction iInterpretedAction) override;

    // What the action button does for the selection's status.
    void OnBuyButtonPress();
    // A character bought anywhere while the window shows.
    void OnCharacterPurchased(const CharacterData& iCharacterData);

    AvatarSlider& characterSlider() const { return *mCharacterSlider; }
    AvatarSlider& monsterSlider() const { return *mMonsterSlider; }
    AvatarDisplay& avatarDisplay() const { return *mAvatarDisplay; }
    const Ref<SceneObject>& upperMenuBackplate() const { return mUpperMenuBackplate; }
    const Ref<SceneObject>& lowerMenuBackplate() const { return mLowerMenuBackplate; }
    const Ref<SceneObject>& middleMenuBackplate() const { return mMiddleMenuBackplate; }
    const Ref<SceneObject>& upperMenuTextBackplate() const { return mUpperMenuTextBackplate; }
    const Ref<SceneObject>& lowerMenuTextBackplate() const { return mLowerMenuTextBackplate; }
    TextMeshShadow& upperMenuText() const { return *mUpperMenuTextTM; }
    TextMeshShadow& lowerMenuText() const { return *mLowerMenuTextTM; }

protected:
    void OnDisable() override;
    void OnEnable() override;

private:
    std::unique_ptr<TextMeshShadow> CreateTitle(const std::string& iTextKey) const;
    // The world height of the object's own renderer; 0 without one.
    static float RenderedHeight(const Ref<SceneObject>& iObject);
    AvatarSlider& SliderOf(const CharacterData& iCharacterData) const;

    float mScale = 1.0f;
    Ref<SceneObject> mUpperMenuBackplate;
    Ref<SceneObject> mLowerMenuBackplate;
    Ref<SceneObject> mMiddleMenuBackplate;
    Ref<SceneObject> mUpperMenuTextBackplate;
    Ref<SceneObject> mLowerMenuTextBackplate;
    std::unique_ptr<TextMeshShadow> mUpperMenuTextTM;
    std::unique_ptr<TextMeshShadow> mLowerMenuTextTM;
    std::unique_ptr<AvatarSlider> mCharacterSlider;
    std::unique_ptr<AvatarSlider> mMonsterSlider;
    std::unique_ptr<AvatarDisplay> mAvatarDisplay;
    // Gives the runner a choice and saves it, as the character windows do.
    std::unique_ptr<CharacterManagementFacade> mCharacterManagement;
    const CharacterData* mSelectedCharacterData = nullptr;
    CallbackListSubscription mCharacterPurchased;
};

}  // namespace grim
