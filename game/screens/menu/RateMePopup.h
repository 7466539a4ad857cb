// Asks the player to rate the game in the store: a message, five pulsing stars, a rate button and a
// close button. The end-of-run screen opens it through PopupManager::Open after counting when it is
// due; rating opens the store page for good, closing postpones the next request.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SettingKey.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"

namespace grim {

class MeshRenderer;

class RateMePopup : public GuiPopup {
public:
    // The store page's address is this setting.
    static constexpr SettingKey RateMeLink = SettingKey::StoreAddress;
    static constexpr float DisplayRateMeAfterMinutesInGame = 15.0f;
    static constexpr float DisplayRateMeAfterDeclineInHours = 18.0f;
    static constexpr float StarScale = 0.13f;
    static constexpr int StarCount = 5;
    static constexpr const char* StarTextureLocation = "Gui/Prorotype/Popup Gui/RateMeStar";
    static constexpr const char* StarAnimationLocation = "Gui/Prorotype/Popup Gui/RateMe Animation/RateMeAnimation_StarAnimation";

    explicit RateMePopup(Ref<Camera> iGuiCamera);
    ~RateMePopup() override;

    std::string popupName() const override { return "Rate Me"; }
    void UpdateGuiPositions() override;
    void Destroy() override;

    // Never once rated; from 15 minutes of play, and 18 hours after the last decline (UTC now).
    static bool ShouldSpawnRateMe();

    const Ref<TextMesh>& messageText() const { return mMessageText; }
    GuiComplexButton* acceptButton() const { return mAcceptButton.get(); }
    const Ref<SceneObject>& star(size_t iIndex) const { return mStars[iIndex]; }
    float animationTime() const { return mAnimationTime; }

protected:
    void Build() override;
    // The stars pulse one after another on the popup's clock, 1.5 times the frame time.
    void UpdateScreen(float iDeltaTime) override;

private:
    // Run once the popup has closed.
    static void OnRate();
    static void OnDecline();

    std::optional<AnimationCurve> mStarScaleAnimation;
    Ref<TextMesh> mMessageText;
    std::unique_ptr<GuiComplexButton> mAcceptButton;
    std::array<Ref<SceneObject>, StarCount> mStars;
    float mAnimationTime = 0.0f;
};

}  // namespace grim
