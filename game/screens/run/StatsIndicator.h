// The bar across the top of the run HUD: the run's coins by a potion icon, the player's gems by a gem
// icon, the score with the tilted score multiplier, the pause button, and the column of boost
// displays under its left end. Built once by the HUD under its camera and updated every frame.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/run/BoostDisplay.h"

namespace grim {

class Camera;
class GuiButton;
class GuiScoreMultiplier;
class PickUpManager;
class RoadRunner;
class SessionStats;

class StatsIndicator {
public:
    enum class StatusIcon { Enchant = 0, Shield = 1, Magnet = 2 };

    static constexpr int Layer = 5;
    static constexpr const char* PauseTextureLocation = "Gui/Prorotype/Run Gui/Pause Btn";
    static constexpr const char* PausePressedTextureLocation = "Gui/Prorotype/Run Gui/Pause Btn Pressed";
    static constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Run Gui/RunScore_TopBarBackplate";
    static constexpr const char* BackplateMeshLocation = "Gui/Prorotype/Run Gui/Mesh/TopBarBackplate";
    static constexpr const char* PotionIconLocation = "Gui/Prorotype/Icons/Icon_Potion";
    static constexpr const char* GemIconLocation = "Gui/Prorotype/Icons/Icon_Gem";
    static constexpr const char* FontLocation = "Gui/Font/GOTHICB";
    static constexpr const char* MultiplierFontLocation = "Gui/Font/GOTHICB HiRes";
    // The column's step between two shown displays, and its gap under the bar.
    static constexpr float BoostColumnStep = 0.175f;
    static constexpr float BoostColumnTop = 0.3f;
    // Seconds⁻¹ at which the multiplier's pop shrinks back to 1.
    static constexpr float MultiplierShrinkSpeed = 0.35f;
    static constexpr float MultiplierPopScale = 1.2f;

    StatsIndicator(const Ref<Camera>& iGuiCamera, std::function<void()> iSwitchStateToPause);
    ~StatsIndicator();
    StatsIndicator(const StatsIndicator&) = delete;
    StatsIndicator& operator=(const StatsIndicator&) = delete;

    // The full layout from the camera's viewport corners.
    void UpdateGuiPositions();
    // Nothing without run statistics.
    void Update(const SessionStats* iSessionStats, float iDeltaTime);
    // The pause button's hit test; a hit asks for the pause.
    void ProcessInput(const Ray& iRay);
    // False without a pause button.
    bool pauseButtonEnabled() const;
    void SetPauseButtonEnabled(bool iEnabled);
    float GetMinYBound() const { return mMinYBound; }

    int coinDisplay() const { return mLastDisplayedCoins; }
    void SetCoinDisplay(int iValue);
    int scoreDisplay() const { return mLastDisplayedScore; }
    void SetScoreDisplay(int iValue);
    int gemDisplay() const { return mLastDisplayedGem; }
    void SetGemDisplay(int iValue);
    int multiplierDisplay() const { return mLastDisplayedMultiplier; }
    void SetMultiplierDisplay(int iValue);

    float boostDisplayShield() const { return mBoostDisplayShield; }
    void SetBoostDisplayShield(float iValue);
    float boostDisplayMagnet() const { return mBoostDisplayMagnet; }
    void SetBoostDisplayMagnet(float iValue);
    float boostDisplayEnchant() const { return mBoostDisplayEnchant; }
    void SetBoostDisplayEnchant(float iValue);
    float boostDisplayMultiplier() const { return mBoostDisplayMultiplier; }
    void SetBoostDisplayMultiplier(float iValue);

    bool displayShieldEnabled() const { return mShieldDisplay->enable(); }
    void SetDisplayShieldEnabled(bool iEnabled);
    bool displayMagnetEnabled() const { return mMagnetDisplay->enable(); }
    void SetDisplayMagnetEnabled(bool iEnabled);
    bool displayEnchantEnabled() const { return mEnchantDisplay->enable(); }
    void SetDisplayEnchantEnabled(bool iEnabled);
    bool displayMultiplierEnabled() const { return mMultiplierDisplay->enable(); }
    void SetDisplayMultiplierEnabled(bool iEnabled);

    float multiplierScale() const { return mMultiplierScale; }
    void SetMultiplierScale(float iValue);

    // A hidden icon plane of the kind under iRoot; throws ArgumentOutOfRangeError naming
    // "iTypeIcon" for a value above Magnet.
    Ref<SceneObject> CreateStatusIcon(const Ref<SceneObject>& iRoot, StatusIcon iTypeIcon) const;

    // What the bar is made of, for its owner's tutorial steps and for tests.
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& backplate() const { return mBackplate; }
    const Ref<SceneObject>& potionIcon() const { return mPotionIcon; }
    const Ref<SceneObject>& gemIcon() const { return mGemIcon; }
    const Ref<TextMesh>& coinCounter() const { return mCointCounterTM; }
    const Ref<TextMesh>& gemsCounter() const { return mGemsCounterTM; }
    const Ref<TextMesh>& scoreCounter() const { return mScoreCounterTM; }
    GuiButton* pauseButton() const { return mPauseButton.get(); }
    GuiScoreMultiplier& multiplier() const { return *mMultiplier; }
    BoostDisplay& shieldDisplay() const { return *mShieldDisplay; }
    BoostDisplay& magnetDisplay() const { return *mMagnetDisplay; }
    BoostDisplay& enchantDisplay() const { return *mEnchantDisplay; }
    BoostDisplay& multiplierBoostDisplay() const { return *mMultiplierDisplay; }

    // Called when the pause button is hit.
    std::function<void()> SwitchStateToPause;

private:
    void CreatPauseButton();
    Ref<TextMesh> CreateCounter(const char* iName, TextAnchor iAnchor);
    void UpdateStatusGuiPositions();
    void UpdateScoreMultiplierPositions();
    // Stores a boost's progression and shows its display while it is above 0.01.
    void SetBoostProgression(float& ioStored, float iValue, BoostDisplay& ioDisplay, void (StatsIndicator::*iEnable)(bool));
    bool SetDisplayEnabled(BoostDisplay& ioDisplay, bool iEnabled);

    float mScale = 1.0f;
    Ref<Camera> mGuiCamera;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mBackplate;
    Ref<MeshRenderer> mBackplateRenderer;
    Ref<SceneObject> mPotionIcon;
    glm::vec3 mPotionIconBaseScale{1.0f};
    Ref<SceneObject> mGemIcon;
    glm::vec3 mGemIconBaseScale{1.0f};
    Ref<TextMesh> mCointCounterTM;
    Ref<TextMesh> mGemsCounterTM;
    Ref<TextMesh> mScoreCounterTM;
    Ref<MeshRenderer> mScoreCounterTMRenderer;
    std::unique_ptr<GuiButton> mPauseButton;
    int mLastDisplayedCoins = -1;
    int mLastDisplayedScore = -1;
    int mLastDisplayedGem = -1;
    int mLastDisplayedMultiplier = -1;
    float mMinYBound = 0.0f;
    RoadRunner* mRunner = nullptr;
    PickUpManager* mPickUpManager = nullptr;
    std::unique_ptr<GuiScoreMultiplier> mMultiplier;
    float mMultiplierScale = 0.0f;
    std::unique_ptr<BoostDisplay> mShieldDisplay;
    std::unique_ptr<BoostDisplay> mMagnetDisplay;
    std::unique_ptr<BoostDisplay> mEnchantDisplay;
    std::unique_ptr<BoostDisplay> mMultiplierDisplay;
    float mBoostDisplayShield = 0.0f;
    float mBoostDisplayMagnet = 0.0f;
    float mBoostDisplayEnchant = 0.0f;
    float mBoostDisplayMultiplier = 0.0f;
};

}  // namespace grim
