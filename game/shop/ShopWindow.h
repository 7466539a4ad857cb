// The shop: the menu window of the switcher's state Shop, with the wood, silver and gold chests in a
// scrolling list below the resource bar, the chest suggestions other windows route to it and the
// tutorial step that leads the player to a silver chest. The window switcher builds it once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/BackplateItem.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiTimer.h"
#include "game/framework/gui/Slider.h"
#include "game/player/ChestType.h"
#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

class Camera;
class SuggestionAction;

class ShopWindow : public ResourceBarWindow {
public:
    static constexpr float SliderMaxWidth = 5.0f;
    static constexpr float BackgroundZDepth = 0.3f;

    // A chest row: backplate, chest picture, description and the row's button.
    class ChestItem : public BackplateItem {
    public:
        static constexpr float ChestPictureSize = 0.4f;
        ChestItem(const Ref<SceneObject>& iRoot, float iWidth);
        float height() const override { return 0.95f * BackplateItem::height(); }
        void ResetSize(float iWidth) override;
        std::string backplateTextureLocation() const override { return "Gui/Prorotype/Shop Gui/ShopItem Pack New Backplate"; }
        bool backplateMeshIsPlane() const override { return true; }
        virtual std::string chestTextureLocation() const = 0;
        virtual std::string contentModelLocation() const = 0;
        virtual std::string upperDescriptionTextKey() const = 0;
        virtual std::string lowerDescriptionTextKey() const = 0;
        virtual void UpdateGuiPosition();
        // Empty when the model did not load.
        const Ref<SceneObject>& contentPictureGO() const { return mContentPictureGO; }
        const Ref<SceneObject>& chestPictureGO() const { return mChestPictureGO; }
        const Ref<TextMesh>& upperDescriptionTextMesh() const { return mUpperDescriptionTextMesh; }
        float width() const { return mWidth; }

    protected:
        void Build() override;
        // The row button's local position for a button of that bounds.
        glm::vec3 ButtonLocalPosition(const GuiComplexButton& iButton) const;
        // Keeps the title and the contents between the picture and the buttons, whose leftmost edge
        // is iButtonsLeft (local x): on a narrow row the picture gives way first, then the title.
        void FitBetweenPictureAndButtons(float iButtonsLeft);

        Ref<SceneObject> mChestPictureGO;
        Ref<SceneObject> mContentPictureGO;
        Ref<TextMesh> mUpperDescriptionTextMesh;
        float mWidth;

    private:
        // The sizes as built, which each layout starts from.
        glm::vec3 mChestPictureScale{1.0f};
        glm::vec3 mContentPictureScale{1.0f};
    };

    class FreeChestItem : public ChestItem {
    public:
        enum class State { None = 0, Ready = 1, Charging = 2, RequireConnection = 3 };
        using ChestItem::ChestItem;
        std::string chestTextureLocation() const override { return "Gui/Prorotype/Shop Gui/Chest_Wood"; }
        std::string contentModelLocation() const override { return "Gui/Prorotype/Shop Gui/QV2-resources-pack-1"; }
        std::string upperDescriptionTextKey() const override { return "ShopWindow_ChestWood_UpperText"; }
        std::string lowerDescriptionTextKey() const override { return "ShopWindow_ChestWood_LowerText"; }
        void ResetSize(float iWidth) override;
        SliderItem* RaycastButton(const Ray& iRay) override;
        // Follows the network and the charge every frame.
        void Update(float iDeltaTime) override;
        void UpdateGuiPosition() override;
        State state() const { return mState; }
        GuiComplexButton& button() const { return *mButton; }
        GuiComplexButton& wifyButton() const { return *mWifyButton; }
        GuiTimer& timer() const { return *mTimer; }

    protected:
        void Build() override;

    private:
        void OnStateChange();

        std::unique_ptr<GuiComplexButton> mButton;
        std::unique_ptr<GuiComplexButton> mWifyButton;
        std::unique_ptr<GuiTimer> mTimer;
        State mState = State::None;
    };

    class KeyChestItem : public ChestItem {
    public:
        using ChestItem::ChestItem;
        std::string chestTextureLocation() const override { return "Gui/Prorotype/Shop Gui/Chest_Iron"; }
        std::string contentModelLocation() const override { return "Gui/Prorotype/Shop Gui/QV2-resources-pack-2"; }
        std::string upperDescriptionTextKey() const override { return "ShopWindow_ChestSilver_UpperText"; }
        std::string lowerDescriptionTextKey() const override { return "ShopWindow_ChestSilver_LowerText"; }
        void ResetSize(float iWidth) override;
        SliderItem* RaycastButton(const Ray& iRay) override;
        glm::vec3 buttonLocalPosition() const { return mButton->localPosition(); }
        GuiComplexButton& button() const { return *mButton; }

    protected:
        void Build() override;

    private:
        std::unique_ptr<GuiComplexButton> mButton;
    };

    class GemChestItem : public ChestItem {
    public:
        using ChestItem::ChestItem;
        std::string chestTextureLocation() const override { return "Gui/Prorotype/Shop Gui/Chest_Gold"; }
        std::string contentModelLocation() const override { return "Gui/Prorotype/Shop Gui/QV2-resources-pack-3"; }
        std::string upperDescriptionTextKey() const override { return "ShopWindow_ChestGold_UpperText"; }
        std::string lowerDescriptionTextKey() const override { return "ShopWindow_ChestGold_LowerText"; }
        void ResetSize(float iWidth) override;
        SliderItem* RaycastButton(const Ray& iRay) override;
        GuiComplexButton& button() const { return *mButton; }

    protected:
        void Build() override;

    private:
        std::unique_ptr<GuiComplexButton> mButton;
    };

    class ShopSlider : public Slider {
    public:
        using Slider::Slider;
        void LoadItems();
        // Floats the first silver row under a tutorial highlight whose tap on the row's button runs
        // iOnComplete; without rows it logs and runs iOnComplete at once.
        void StartTutorialChestInteraction(const Ref<Camera>& iPopupCamera, const std::function<void()>& iOnComplete);
    };

    ShopWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);
    ~ShopWindow() override;

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    void OnInputClick(const Ray& iRay) override;
    void OnInputBegan(const Ray& iRay) override;
    void OnInputDrag(const Ray& iRay) override;
    void OnInputEnded(const Ray& iRay) override;

    // Opens the suggested chest as a tap would, iOnComplete running once its popup is gone; the
    // caller has switched to the shop already. Anything but a chest does nothing.
    void ProcessShopSuggestion(const std::shared_ptr<SuggestionAction>& iAction, const std::function<void()>& iOnComplete);
    // The economy pays, credits and saves, then the chest popup plays the rewards; an unaffordable
    // silver or gold chest opens the suggestion popup, an uncharged free chest does nothing.
    void OpenChest(ChestType iType, const std::function<void()>& iOnComplete);

    ShopSlider& shopSlider() const { return *mShopSlider; }
    float resourceIndicatorHeight() const { return mResourceIndicatorHeight; }

protected:
    void OnDisable() override;
    void OnEnable() override;

private:
    void ProcessShopItemClick(SliderItem* iItem);
    void TryInitializeShopTutorial();
    void RegisterRowButtons();
    void RemoveRowButtons();

    float mScale = 1.0f;
    Ref<SceneObject> mUpperMenuBackplate;
    Ref<SceneObject> mMiddleMenuBackplate;
    std::unique_ptr<ShopSlider> mShopSlider;
    float mResourceIndicatorHeight = 0.0f;
};

}  // namespace grim
