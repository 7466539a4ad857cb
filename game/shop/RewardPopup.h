// The body the two tutorial reward popups share: a picture that pops in over swaying glow rays, a
// message and one accept button, over a background darker than other popups. The accept button
// closes the popup, then the caller's callback runs (which may open the next popup); nothing is
// credited here and the back key does nothing. Screens open the subclasses through PopupManager::Open.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"
#include "game/framework/gui/TextMeshShadow.h"

namespace grim {

class MeshRenderer;

class RewardPopup : public GuiPopup {
public:
    static constexpr const char* MessageFontLocation = "Gui/Font/GOTHICB HiRes";
    static constexpr const char* GlowTextureLocation = "Gui/Prorotype/Popup Gui/ChestGlow_3";
    static constexpr float BackgroundAlpha = 1.35f;
    // Seconds of the picture's pop-in.
    static constexpr float PopInDuration = 0.8f;

    // What differs between the two popups.
    struct Look {
        std::string pictureLocation;
        std::string pictureName;
        float pictureScale = 1.0f;
        glm::vec3 picturePosition{0.0f};
        std::string message;
        float messageScale = 1.0f;
        glm::vec3 messagePosition{0.0f};
        float glowScale = 1.0f;
        Color glowColor = Color::White;
        // From the picture.
        glm::vec3 glowOffset{0.0f};
        glm::vec3 buttonPosition{0.0f};
        // Played at half volume after the close; none when empty.
        std::string acceptSoundGroup;
        // An update with time 0 ends the building, so the picture starts at scale 0.
        bool startHidden = false;
    };

    ~RewardPopup() override;

    void UpdateGuiPositions() override;

    float lifeTime() const { return mLifeTime; }
    const Ref<SceneObject>& chestPicture() const { return mChestPicture; }
    const glm::vec3& chestPictureOriginalScale() const { return mChestPictureOriginalScale; }
    TextMeshShadow* headerText() const { return mHeaderTM.get(); }
    const Ref<SceneObject>& glowRays() const { return mGlowRaysGO.get(); }
    const glm::quat& glowRaysOriginalRotation() const { return mGlowRaysOriginalRotation; }
    GuiComplexButton* acceptButton() const { return mAcceptButton.get(); }

protected:
    RewardPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnClose, Look iLook);

    void Build() override;
    // The pop-in, the glow's sway and pulse; then the base's (relayout, back key).
    void UpdateScreen(float iDeltaTime) override;

private:
    std::function<void()> mOnClose;
    Look mLook;
    std::unique_ptr<GuiComplexButton> mAcceptButton;
    Ref<SceneObject> mChestPicture;
    glm::vec3 mChestPictureOriginalScale{1.0f};
    std::unique_ptr<TextMeshShadow> mHeaderTM;
    OwnedSceneObject mGlowRaysGO;
    glm::quat mGlowRaysOriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<MeshRenderer> mGlowRaysRenderer;
    float mLifeTime = 0.0f;
};

}  // namespace grim
