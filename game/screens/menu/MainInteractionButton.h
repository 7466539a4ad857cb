// The character and monster windows' button at the bottom right: buy, select or back to the run with
// the shown character, by its status, with glow rays for one tutorial step. Each window owns one,
// feeds it the status from its update and decides what a hit does.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterManagementFacade.h"

namespace grim::CharacterWindowUI {

class MainInteractionButton {
public:
    enum class ButtonStatus { None = 0, Buy = 1, Activate = 2, Run = 3, RequireEventUnlock = 4 };

    static constexpr const char* GlowRaysLocation = "Gui/Prorotype/Menu Gui/ButtonGlowRays/Button GlwoRays Prefab";
    static constexpr float ElementSpacing = 0.012f;

    // The window's shown character, read whenever the button is rebuilt.
    using CharacterGetter = std::function<const CharacterData*()>;

    MainInteractionButton(const Ref<SceneObject>& iRoot, CharacterGetter iGetCharacterData);
    MainInteractionButton(const MainInteractionButton&) = delete;
    MainInteractionButton& operator=(const MainInteractionButton&) = delete;

    // iForceUpdate rebuilds the button even when the status stays, except to None.
    void Update(CharacterManagementFacade::CharacterStatus iCharacterStatus, bool iForceUpdate);

    ButtonStatus buttonStatus() const { return mButtonStatus; }
    // On a change: a new button for the status and its layout.
    void SetButtonStatus(ButtonStatus iStatus);
    GuiComplexButton* button() const { return mButton.get(); }
    void SetButton(std::unique_ptr<GuiComplexButton> iButton);
    // Null for None. A Buy without a character throws ArgumentNullError naming "iCharacterData".
    static std::unique_ptr<GuiComplexButton> BuildButton(ButtonStatus iStatus, const Ref<SceneObject>& iRoot,
                                                         const CharacterData* iCharacterData);
    // Puts the button's right edge on the root's origin.
    void UpdateGuiPosition();
    // False without a button.
    bool Raycast(const Ray& iRay) const;

    bool enable() const { return mEnabled; }
    void SetEnable(bool iEnable);
    bool glowEnable() const { return mGlowEnabled; }
    void SetGlowEnable(bool iEnable);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    // The button's, or an empty box at the root without one.
    Bounds bounds() const;
    const CharacterData* characterData() const { return mGetCharacterData ? mGetCharacterData() : nullptr; }
    // The status Update maps a character's status to.
    static ButtonStatus GetButtonMode(CharacterManagementFacade::CharacterStatus iCharacterStatus);

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& glowRays() const { return mStartGlowRaysGO; }

private:
    CharacterGetter mGetCharacterData;
    OwnedSceneObject mRoot;
    std::unique_ptr<GuiComplexButton> mButton;
    ButtonStatus mButtonStatus = ButtonStatus::None;
    bool mEnabled = true;
    bool mGlowEnabled = true;
    Ref<SceneObject> mStartGlowRaysGO;
};

}  // namespace grim::CharacterWindowUI
