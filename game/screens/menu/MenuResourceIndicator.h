// The bar along the top of every menu window but the main one: the player's coins, gems and keys as
// counters that count toward the profile's values a fixed step per update, and the close button that
// runs the owning window's cancel action (so does the device back key). Each owner builds one on its
// camera, enables it while shown, updates it every frame and passes its clicks to OnInputRelease.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"

namespace grim {

class Camera;
class GuiButton;

class MenuResourceIndicator {
public:
    static constexpr int Layer = 5;
    // How far up the close button moves when hidden (world units).
    static constexpr float CloseButtonHiddenOffset = 0.3f;
    static constexpr const char* CloseButtonTextureLocation = "Gui/Prorotype/Buttons/Button_Close_Inactive";

    enum class CloseButtonState { Extended = 0, Hidden = 1 };

    // Starts disabled; OnCancelPres may be empty.
    MenuResourceIndicator(const Ref<Camera>& iGuiCamera, std::function<void()> OnCancelPres);
    ~MenuResourceIndicator();
    MenuResourceIndicator(const MenuResourceIndicator&) = delete;
    MenuResourceIndicator& operator=(const MenuResourceIndicator&) = delete;

    bool enable() const { return mEnable; }
    // Shows or hides the icons and counters (not the close button); enabling snaps the counters to
    // the profile, so opening a window never counts up.
    void SetEnable(bool iEnable);
    // The back key, the counters' steps (per update, whatever the delta) and the close button's slide.
    void Update(float iDeltaTime);
    // iDepthModification moves the bar towards or away from the camera (world units).
    void UpdateGuiPositions(float iDepthModification);

    // The amount per update a counter moves by for a distance to its target.
    static int CoinStep(int64_t iDistance);
    static int GemStep(int64_t iDistance);
    static constexpr int KeyStep = 1;

    int coinDisplay() const { return mLastDisplayedCoins; }
    void SetCoinDisplay(int iValue);
    int gemDisplay() const { return mLastDisplayedGem; }
    void SetGemDisplay(int iValue);
    int keyDisplay() const { return mLastDisplayedKey; }
    void SetKeyDisplay(int iValue);
    // Amounts still flying toward the bar, not shown yet.
    int obscuredCoins() const { return mObscuredCoinsValue; }
    void SetObscuredCoins(int iValue);
    int obscuredKeys() const { return mObscuredKeysValue; }
    void SetObscuredKeys(int iValue);

    CloseButtonState closeButtonState() const { return mCloseButtonState; }
    // The slide to the state happens in the updates that follow.
    void SetCloseButtonState(CloseButtonState iState) { mCloseButtonState = iState; }
    bool cancelButtonEnabled() const;
    void SetCancelButtonEnabled(bool iEnabled);
    // The bar's lower edge with the close button extended: windows place their content below it.
    float iconBoundY() const;
    // Where the key icon is (the flying keys' target).
    glm::vec3 keyPosition() const;
    GuiButton& closeButton() const { return *mCloseButton; }
    const Ref<TextMesh>& coinCounter() const { return mCointCounterTM; }
    const Ref<TextMesh>& gemCounter() const { return mGemsCounterTM; }
    const Ref<TextMesh>& keyCounter() const { return mKeyCounterTM; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }

    // A click's ray: a hit on the enabled close button (playing its sound) runs the cancel action.
    void OnInputRelease(const Ray& iRay);
    void OnCancelButtonPress();
    void Destroy();

private:
    Ref<TextMesh> CreateCounter(const std::string& iName);
    static void ShowValue(const Ref<TextMesh>& iCounter, int64_t iValue);
    void PlaceCloseButton();

    float mScale = 1.0f;
    Ref<Camera> mGuiCamera;
    std::function<void()> mOnCancelPress;
    bool mEnable = true;
    OwnedSceneObject mRoot;
    OwnedSceneObject mPotionIcon;
    OwnedSceneObject mGemIcon;
    OwnedSceneObject mKeyIcon;
    Ref<TextMesh> mCointCounterTM;
    Ref<TextMesh> mGemsCounterTM;
    Ref<TextMesh> mKeyCounterTM;
    int mLastDisplayedCoins = 0;
    int mLastDisplayedGem = 0;
    int mLastDisplayedKey = 0;
    int mTargetCoinDisplay = 0;
    int mTargetGemDisplay = 0;
    int mTargetKeyDisplay = 0;
    int mObscuredCoinsValue = 0;
    int mObscuredKeysValue = 0;
    // Under the camera, not the root: hiding the counters leaves it alone.
    std::unique_ptr<GuiButton> mCloseButton;
    CloseButtonState mCloseButtonState = CloseButtonState::Extended;
    float mCloseButtonStateYModification = 0.0f;
    glm::vec3 mCloseButtonAnchorPosition{0.0f};
};

}  // namespace grim
