// The menu window of the options: under the resource bar, a list of rows for signing in to the game
// service, the steering kind, the music and the sound effects, each toggled by a tap on its button
// and saved at once. The window switcher builds it once; the rows exist only while it is shown.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/TextMesh.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/BackplateItem.h"
#include "game/framework/gui/GroupHeader.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/Slider.h"
#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

class OptionsWindow : public ResourceBarWindow {
public:
    static constexpr float SliderZDepth = Slider::SliderZDepth;
    static constexpr float SliderMaxWidth = 5.0f;
    static constexpr float BackgroundZDepth = 0.3f;
    static constexpr const char* BackgroundTextureLocation = "Gui/Prorotype/Menu Gui/AvatarSelectionOpaqueBackground";
    static constexpr const char* SwitchOnTextureLocation = "Gui/Prorotype/Buttons/Button_Switch_On";
    static constexpr const char* SwitchOffTextureLocation = "Gui/Prorotype/Buttons/Button_Switch_Off";
    static constexpr const char* GameServiceTextureLocation = "Gui/Prorotype/Icons/Icon_GameService";
    static constexpr const char* SwitchSound = "GUI_Button_Switch";

    // A row on a stretched plane, hanging from its top-left corner; built through SliderItem::Create.
    class OptionItem : public BackplateItem {
    public:
        OptionItem(const Ref<SceneObject>& iRoot, float iWidth) : BackplateItem(iRoot), mWidth(iWidth) {}
        std::string backplateTextureLocation() const override { return "Gui/Prorotype/Shop Gui/ShopItem Pack New Backplate"; }
        bool backplateMeshIsPlane() const override { return true; }
        // Null while the row has no button.
        GuiButton* button() const { return mButton.get(); }
        // The row itself when its button is hit (the button plays its sound).
        SliderItem* RaycastButton(const Ray& iRay) override;

    protected:
        // A button of the picture's proportions at 0.14 high, with the switch sound; rows make it
        // square again with their own size.
        void CreateButton(const std::string& iButtonTextureLocation);
        // Left-aligned text at a uniform scale; empty when the font is missing.
        Ref<TextMesh> CreateRowText(float iScale, TextAnchor iAnchor);
        void PlaceButton(float iY);

        float mWidth;
        std::unique_ptr<GuiButton> mButton;
    };

    // The group's title strip, the same as every list's.
    using GroupHeader = grim::GroupHeader;

    class GameServiceOption : public OptionItem {
    public:
        enum class State { None = 0, ServiceConnected = 1, ServiceDisconnected = 2 };
        using OptionItem::OptionItem;
        float height() const override { return 0.3f; }
        void ResetSize(float iWidth) override;
        // Follows the game service's sign-in.
        void Update(float iDeltaTime) override;
        State state() const { return mState; }
        // Writes the state's two texts on a change.
        void SetState(State iState);
        const Ref<TextMesh>& upperText() const { return mUpperText; }
        const Ref<TextMesh>& lowerText() const { return mLowerText; }

    protected:
        void Build() override;

    private:
        Ref<TextMesh> mUpperText;
        Ref<TextMesh> mLowerText;
        State mState = State::None;
    };

    // The steering kind: tilt (false) or swipes (true), the switch turned to the chosen line.
    class ControlsOption : public OptionItem {
    public:
        using OptionItem::OptionItem;
        float height() const override { return 0.4f; }
        void ResetSize(float iWidth) override;
        void Update(float iDeltaTime) override;
        bool stateSwitch() const { return mStateSwitch; }
        void SetStateSwitch(bool iSwipe);
        const Ref<TextMesh>& accelerometerText() const { return mAccelerometerText; }
        const Ref<TextMesh>& swipeText() const { return mSwipeText; }

    protected:
        void Build() override;

    private:
        Ref<TextMesh> mHeaderText;
        Ref<TextMesh> mAccelerometerText;
        Ref<TextMesh> mSwipeText;
        bool mStateSwitch = false;
    };

    // A labelled on-off switch; the music and the sound rows say which flag it shows.
    class SwitchOption : public OptionItem {
    public:
        using OptionItem::OptionItem;
        float height() const override { return 0.2f; }
        void ResetSize(float iWidth) override;
        void Update(float iDeltaTime) override;
        bool stateSwitch() const { return mStateSwitch; }
        // Shows the on or the off picture on a change.
        void SetStateSwitch(bool iOn);
        const Ref<TextMesh>& text() const { return mText; }

    protected:
        void Build() override;
        virtual std::string textKey() const = 0;
        virtual bool flag() const = 0;

    private:
        Ref<TextMesh> mText;
        bool mStateSwitch = false;
    };

    class MusicOption : public SwitchOption {
    public:
        using SwitchOption::SwitchOption;

    protected:
        std::string textKey() const override { return "Options_Music"; }
        bool flag() const override;
    };

    class SFXOption : public SwitchOption {
    public:
        using SwitchOption::SwitchOption;

    protected:
        std::string textKey() const override { return "Options_Sound"; }
        bool flag() const override;
    };

    class OptionsSlider : public Slider {
    public:
        using Slider::Slider;
        // The title and the four rows at the list's width, stacked from the top.
        void LoadItems();
    };

    OptionsWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);
    ~OptionsWindow() override;

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    // The bar's close button first; below the band, the row whose button was hit.
    void OnInputClick(const Ray& iRay) override;
    void OnInputBegan(const Ray& iRay) override;
    void OnInputDrag(const Ray& iRay) override;
    // The end of a touch is not passed on, so the list never coasts.

    // Signs in or out, or flips a setting of the active profile and saves it.
    void ProcessOptionClick(SliderItem* iOption);

    OptionsSlider& optionsSlider() const { return *mOptionsSlider; }
    float resourceIndicatorHeight() const { return mResourceIndicatorHeight; }
    bool shown() const { return mEnabled; }
    const Ref<SceneObject>& upperMenuBackplate() const { return mUpperMenuBackplate; }
    const Ref<SceneObject>& middleMenuBackplate() const { return mMiddleMenuBackplate; }

protected:
    void OnDisable() override;
    void OnEnable() override;

private:
    void RegisterRowButtons();
    void RemoveRowButtons();

    Ref<SceneObject> mRoot;
    float mScale = 1.0f;
    bool mEnabled = false;
    Ref<SceneObject> mUpperMenuBackplate;
    Ref<SceneObject> mMiddleMenuBackplate;
    std::unique_ptr<OptionsSlider> mOptionsSlider;
    float mResourceIndicatorHeight = 0.0f;
};

}  // namespace grim
