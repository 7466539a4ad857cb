// The base of every modal popup: a dimmed background, a stretched frame and the popup's own widgets
// over one screen's GUI camera, on the screen base (gestures, named buttons, relayout after a
// resize). Opened through PopupManager::Open, which closes the popup shown before; the manager then
// updates it and feeds it the frame's input until it closes itself.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Mesh.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiDepth.h"
#include "game/framework/gui/GuiScreen.h"

namespace grim {

class Camera;
class GuiButton;
class GuiComplexButton;
class MeshFilter;
class MeshRenderer;
class PopupManager;
struct Touch;

class GuiPopup : public GuiScreen {
public:
    // The world z of the backplate.
    static constexpr float CameraDepthOffset = GuiDepth::Backplate;
    // Viewport units a touch may travel and still count as a tap.
    static constexpr float InputClickPositionTolerance = GestureDetector::MenuTolerance;
    // Every object of a popup lies on the GUI layer.
    static constexpr int Layer = GuiSpace::Layer;
    static constexpr const char* BackplateTextureLocation = GuiBuilders::BackplateTextureLocation;
    static constexpr const char* BackplateMeshLocation = GuiBuilders::BackplateMeshLocation;
    static constexpr const char* BackgroundTextureLocation = GuiBuilders::DimmerTextureLocation;
    static constexpr const char* CloseButtonTextureLocation = "Gui/Prorotype/Buttons/Button_Close_Inactive";

    // Stores the camera only; the building happens in PopupManager::Open. A popup without a camera
    // has nothing to be drawn by and builds no objects.
    explicit GuiPopup(Ref<Camera> iGuiCamera);
    ~GuiPopup() override;
    GuiPopup(const GuiPopup&) = delete;
    GuiPopup& operator=(const GuiPopup&) = delete;

    // The name used in the popup's object names.
    virtual std::string popupName() const = 0;
    // The popup's class name, as the app's report names it.
    std::string className() const;
    // Lays the popup out; the base fits the background to the view. Runs again at the start of
    // the update after a resize.
    void UpdateGuiPositions() override;
    // Update (the screen base's) runs with the unscaled frame time; overrides run it too, for the
    // relayout and the back key.

    // Destroys the popup's objects; only the manager calls it.
    virtual void Destroy();
    // The frame's interpreted action; empty in the base. Rays of the other hooks come from the
    // popup's camera; a click goes to the popup's named buttons unless a subclass takes it.
    virtual void OnInterpretedAction(InterpretedAction iInterpretedAction);
    void OnFrameInput(const Touch& iTouch, InterpretedAction iInterpretedAction) final;
    // With an enabled close button the back key closes the popup.
    bool OnBackKey() override;

    // Closes this popup through the manager; nothing once it is no longer the current one.
    void Disable();
    // The gesture detector: a touch that ends within InputClickPositionTolerance of its start is a
    // click.
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro);

    float backgroundAlpha() const { return mBackgroundAlpha; }
    // Values above 1 are passed on unchanged.
    void SetBackgroundAlpha(float iAlpha);

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& backplate() const { return mBackplate.get(); }
    const Ref<SceneObject>& background() const { return mBackground.get(); }
    GuiButton* closeButton() const { return mCloseButton.get(); }

protected:
    // The subclass's part of the building, run once the popup is current; it ends with its layout.
    virtual void Build() {}

    // The frame's mesh for a size, spanning x -W..0 and y -H..0 with unstretched corners; null after
    // a logged error when the template is missing.
    std::shared_ptr<Mesh> GenerateBackplateMesh(const glm::vec2& iSize) const;
    // Gives the frame the mesh for a size.
    void SetBackplateSize(const glm::vec2& iSize);
    // An empty override takes the shared transparent background.
    void CreateBackground(const std::string& iTextureOverride = {});
    void UpdateBackgroundScale();
    // A textured plane under the root; an empty name is the root's name and the texture's file name.
    Ref<SceneObject> AssamblePlaneObject(float iSize, const std::string& iTextureLocation, const std::string& iName);
    // The close button "close", hit 1.3 times its drawn size, closing the popup when tapped; the
    // subclass places it. With it the back key closes the popup.
    void CreateCloseButton();
    // A textured square button under the root at its picture's proportions; a missing picture is
    // logged and the button is built without it.
    std::unique_ptr<GuiButton> LoadButton(float iSize, const std::string& iTextureLocation);
    // An empty path takes the default font. Empty when the font is missing.
    Ref<TextMesh> CreateTextMesh(const std::string& iFontLocation = {});
    // The message of the generic popups: centred, at their text scale, shown exactly as passed.
    Ref<TextMesh> CreateMessageText(const std::string& iMessage);
    // Shrinks a text wider than iWidth to exactly that width; an empty text keeps its scale.
    static void FitTextToWidth(const Ref<TextMesh>& iText, float iWidth);
    // The text's drawn width and height in world units; zero without one.
    static glm::vec2 RenderedSize(const Ref<TextMesh>& iText);
    // A green button under the root with one label, the localized text of iTextKey.
    std::unique_ptr<GuiComplexButton> CreateLabelButton(const std::string& iTextKey);
    // The world x and y of the viewport corners (0, 0) and (1, 1) apart.
    glm::vec2 ViewSize() const;
    // Open while it is the manager's current popup.
    bool isOpen() const override;

    float mScale = 1.0f;
    OwnedSceneObject mRoot;
    OwnedSceneObject mBackplate;
    Ref<MeshFilter> mBackplateMeshFilter;
    OwnedSceneObject mBackground;
    Ref<MeshRenderer> mBackgroundRenderer;
    std::unique_ptr<GuiButton> mCloseButton;

private:
    friend class PopupManager;
    // The root and the frame, named from popupName; run by PopupManager::Open before the popup
    // becomes current.
    void CreateBase();
    void CreateRoot();
    void CreateBackplate();

    // Starts where no caller sets it, so the first assignment of 1 reaches the material.
    float mBackgroundAlpha = 0.01f;
};

}  // namespace grim
