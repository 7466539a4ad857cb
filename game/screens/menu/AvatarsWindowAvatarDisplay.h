// The preview between the avatars window's two rows: the selected character's run model, running,
// fitted into the free band, with its shop name and description and one action button by its
// status. The window owns one, shows the selection in it and lays it out with the band.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/player/CharacterData.h"
#include "game/screens/menu/AvatarsWindow.h"

namespace grim {

class AvatarsWindow::AvatarDisplay {
public:
    // The value 5 and 6 are not used.
    enum class ButtonMode { None = 0, Buy = 1, Activate = 2, Run = 3, Castle = 4, RequireEventUnlock = 7 };

    static constexpr int GuiLayer = 5;
    // The share of the band a player character and any other model fill.
    static constexpr float CharacterScaleFactor = 0.75f;
    static constexpr float MonsterScaleFactor = 0.85f;
    static constexpr glm::vec3 AvatarCameraWorldSpacePosition{0.0f, -1000.0f, 0.0f};
    static constexpr glm::vec3 AvatarViewportSpacePosition{0.3f, 0.5f, 0.5f};
    static constexpr glm::vec3 AvatarCameraSpaceRotation{0.0f, 65.0f, 0.0f};
    // Played at once and advanced a second, so the first frame shows a settled stride.
    static constexpr const char* RunStateName = "Run";
    static constexpr const char* FontLocation = "Gui/Font/GOTHICB";
    static constexpr float DescriptionScale = 0.016f;
    static constexpr float NameScale = 0.022f;
    // Wider descriptions are shrunk to this (world units).
    static constexpr float DescriptionMaxWidth = 0.5f;
    static constexpr float ButtonElementSpacing = 0.012f;
    static constexpr const char* ButtonSoundGroup = "GUI_Button_Close";

    // iScale is not used.
    AvatarDisplay(const Ref<Camera>& iGuiCamera, float iScale);
    ~AvatarDisplay();
    AvatarDisplay(const AvatarDisplay&) = delete;
    AvatarDisplay& operator=(const AvatarDisplay&) = delete;

    // Shows the character and its status's button; the model, name and description change only with
    // the character. Null does nothing.
    void Display(const CharacterData* iCharacterData);
    // iUpperBound and iLowerBound are the free band's top and bottom (world y).
    void UpdateGuiPositions(float iUpperBound, float iLowerBound, bool iAdjustAvatar);
    // Rebuilds the button when the status asks for another mode; None changes nothing.
    void SetButtonMode(AvatarStatus iStatus);
    ButtonMode buttonMode() const { return mButtonMode; }
    // Stores the mode and rebuilds the button for it (none for None).
    void SetButtonMode(ButtonMode iMode);
    // False without a button.
    bool RaycastBuyButton(const Ray& iRay) const;
    void Update(float) {}
    // Destroys the shown model.
    void Clean();

    // The run model of the name under the camera, turned, on the GUI layer and running; null
    // (logged) without one.
    std::unique_ptr<CharacterAvatar> LoadAvatar(const std::string& iName) const;
    // Scales and places the model so its hierarchy fills its type's share of the band.
    void AdjustAvatarSize(CharacterAvatar* iAvatar, float iUpperBound, float iLowerBound) const;

    // Cameras that would draw the model apart from the window (its own layer); nothing calls them.
    static Ref<Camera> CreateAvatarCamera();
    static Ref<Camera> CreateGuCamera();

    const CharacterData* activeCharacterData() const { return mActiveCharacterData; }
    CharacterAvatar* loadedAvatar() const { return mLoadedAvatar.get(); }
    GuiComplexButton* actionButton() const { return mActionButton.get(); }
    const Ref<TextMesh>& descriptionText() const { return mDescriptionTM; }
    const Ref<TextMesh>& nameText() const { return mNameTM; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    float upperViewportYBound() const { return mUpperViewportYBound; }
    float lowerViewportYBound() const { return mLowerViewportYBound; }

private:
    Ref<TextMesh> CreateText(float iScale) const;

    Ref<Camera> mGuiCamera;
    OwnedSceneObject mRoot;
    std::unique_ptr<CharacterAvatar> mLoadedAvatar;
    float mUpperViewportYBound = 0.0f;
    float mLowerViewportYBound = 0.0f;
    glm::vec3 mOriginalDescriptionScale{DescriptionScale};
    std::unique_ptr<GuiComplexButton> mActionButton;
    Ref<TextMesh> mDescriptionTM;
    Ref<TextMesh> mNameTM;
    ButtonMode mButtonMode = ButtonMode::None;
    const CharacterData* mActiveCharacterData = nullptr;
};

}  // namespace grim
