// The menu window of the player's stocks: under the resource bar, a scrolling list with the six
// boost and special resources, the monster-charge panel with its buy buttons and the three active
// challenges, all read from the active profile when the window opens. The window switcher builds it
// once; the list's items exist only while it is shown.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GroupHeader.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/framework/gui/Slider.h"
#include "game/screens/menu/GuiChallengeDisplay.h"
#include "game/screens/menu/ResourceBarWindow.h"
#include "game/screens/run/PauseMonsterIndicatorGui.h"

namespace grim {

class Challenge;

class StatsWindow : public ResourceBarWindow {
public:
    static constexpr float SliderZDepth = Slider::SliderZDepth;
    static constexpr float SliderMaxWidth = 5.0f;
    static constexpr float BackgroundZDepth = 0.3f;
    static constexpr const char* BackgroundTextureLocation = "Gui/Prorotype/Menu Gui/AvatarSelectionOpaqueBackground";

    // The stocks of the boost and special resources as icons with counts, read when it is built:
    // four icons in an upper row, the rest below, each row centred.
    class ResourcesDisplay : public SliderItem {
    public:
        static constexpr float RewardSummeryIconScaleMultiplier = 1.2f;
        static constexpr float Height = 0.6f;
        ResourcesDisplay(const Ref<SceneObject>& iRoot, float iWidth);
        float height() const override { return Height; }
        // The items keep the layout they were built with.
        void ResetSize(float) override {}
        const std::vector<std::unique_ptr<GuiPriceIcon>>& icons() const { return mIcons; }

    private:
        void UpdateGuiPositions();

        float mWidth;
        std::vector<std::unique_ptr<GuiPriceIcon>> mIcons;
    };

    // The monster-charge panel, following the charges every frame.
    class MonsterChargeDisplay : public SliderItem {
    public:
        static constexpr float Height = 0.45f;
        MonsterChargeDisplay(const Ref<SceneObject>& iRoot, float iWidth);
        float height() const override { return Height; }
        void ResetSize(float) override {}
        void Update(float iDeltaTime) override;
        // The buy button the ray hits (playing its sound), or None.
        PauseMonsterIndicatorGui::ButtonAction RaycastChargeBuyButtons(const Ray& iRay) const;
        // The item itself when a buy button is hit; no sound.
        SliderItem* RaycastButton(const Ray& iRay) override;
        PauseMonsterIndicatorGui& monsterIndicator() const { return *mMonsterIndicator; }

    private:
        float mWidth;
        std::unique_ptr<PauseMonsterIndicatorGui> mMonsterIndicator;
    };

    // The active challenges as rows, each starting its appearance 0.35 s after the one above.
    class ChallangesDisplay : public SliderItem {
    public:
        static constexpr float Height = 1.0f;
        // Seconds between the rows' starts.
        static constexpr float RowDelay = 0.35f;
        ChallangesDisplay(const Ref<SceneObject>& iRoot, float iWidth);
        float height() const override { return Height; }
        void ResetSize(float) override {}
        void Update(float iDeltaTime) override;
        const std::vector<std::unique_ptr<GuiChallengeDisplay>>& challenges() const { return mChallenges; }
        float challangeAnimationTime() const { return mChallangeAnimationTime; }

    private:
        float mWidth;
        // Held, so a row never outlives the challenge it reads.
        std::vector<std::shared_ptr<Challenge>> mShownChallenges;
        std::vector<std::unique_ptr<GuiChallengeDisplay>> mChallenges;
        float mChallangeAnimationTime = 0.0f;
    };

    class StatsSlider : public Slider {
    public:
        using Slider::Slider;
        void LoadItems();
        const SliderItem& item(size_t iIndex) const { return *mItems.at(iIndex); }
    };

    StatsWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);
    ~StatsWindow() override;

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    // The bar's close button first; below the band, the item whose button was hit.
    void OnInputClick(const Ray& iRay) override;
    // Drags start anywhere, also in the band.
    void OnInputBegan(const Ray& iRay) override;
    void OnInputDrag(const Ray& iRay) override;
    void OnInputEnded(const Ray& iRay) override;
    // The panel's buy buttons, as the report names them, with the bar's close button.
    void WriteButtonCentres(JsonWriter& ioWriter) const override;

    // Buys monster charges from the panel; a short purse opens the suggestion on this camera.
    void ProcessOptionClick(SliderItem* iItem, const Ray& iRay);
    // Builds the list again from the profile.
    void ResetSlider();

    StatsSlider& slider() const { return *mSlider; }
    float resourceIndicatorHeight() const { return mResourceIndicatorHeight; }
    bool shown() const { return mEnabled; }

protected:
    void OnDisable() override;
    void OnEnable() override;

private:
    Ref<SceneObject> mRoot;
    bool mEnabled = false;
    Ref<SceneObject> mUpperMenuBackplate;
    Ref<SceneObject> mMiddleMenuBackplate;
    std::unique_ptr<StatsSlider> mSlider;
    float mResourceIndicatorHeight = 0.0f;
};

}  // namespace grim
