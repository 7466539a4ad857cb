/*
 * Builds, sizes and tears down a popup's scene objects, leaving their making to GuiBuilders and
 * the choice of the current popup to PopupManager. CreateBase makes the root and then the frame
 * under it; the helpers for subclasses hang further objects under that root, so they belong after
 * it. Closing runs from the close button or the back key through Disable to the manager. Without a
 * camera CreateBase makes nothing, and the frame sizing and background steps then return early.
 */
#include "game/framework/gui/GuiPopup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/PopupManager.h"

namespace grim {

GuiPopup::GuiPopup(Ref<Camera> iGuiCamera) : GuiScreen(InputClickPositionTolerance) { SetGuiCamera(std::move(iGuiCamera)); }

// Defaulted here and not in the header, because deleting through mCloseButton's unique_ptr needs
// the complete GuiButton type.
GuiPopup::~GuiPopup() = default;

// typeid on the object gives the dynamic class, so a subclass reports its own name; inside a
// constructor or destructor it would give the class being built or torn down. With this ABI
// "N4grim8GuiPopupE" demangles to "grim::GuiPopup" and is cut to "GuiPopup". If demangling fails,
// the mangled name is returned.
std::string GuiPopup::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Without the namespace: the class as the game names it.
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

void GuiPopup::CreateBase() {
    if (!mGuiCamera) return;
    CreateRoot();
    CreateBackplate();
}

void GuiPopup::CreateRoot() {
    Ref<SceneObject> root = Engine::Current().scene().CreateObject("Popup (" + popupName() + ") Root");
    root->SetLayer(Layer);
    // Under the camera, but staying at the world origin that the layouts work around.
    root->transform().SetParent(&mGuiCamera->transform(), true);
    mRoot = OwnedSceneObject(root);
}

void GuiPopup::CreateBackplate() {
    mBackplate = OwnedSceneObject(GuiBuilders::CreateBackplate(mRoot.get(), "Gui Popup (" + popupName() + ") Backplate", mBackplateMeshFilter));
}

std::shared_ptr<Mesh> GuiPopup::GenerateBackplateMesh(const glm::vec2& iSize) const {
    return GuiBuilders::GenerateBackplateMesh(iSize, mScale, "Generated Popup (" + popupName() + ") Backpalte Mesh");
}

void GuiPopup::SetBackplateSize(const glm::vec2& iSize) {
    if (!mBackplateMeshFilter) return;
    // When no mesh can be generated the frame keeps the one it has.
    if (std::shared_ptr<Mesh> mesh = GenerateBackplateMesh(iSize)) mBackplateMeshFilter->SetMesh(std::move(mesh));
}

void GuiPopup::CreateBackground(const std::string& iTextureOverride) {
    if (!mRoot) return;
    const Ref<SceneObject> background = GuiBuilders::CreateDimmer(mRoot.get(), mScale, iTextureOverride);
    // The renderer is stored before the alpha is set: SetBackgroundAlpha records a value even
    // without a renderer, and a repeat of that value would then return before reaching the
    // material.
    mBackgroundRenderer = background->GetComponent<MeshRenderer>();
    mBackground = OwnedSceneObject(background);
    SetBackgroundAlpha(1.0f);
    UpdateBackgroundScale();
}

void GuiPopup::UpdateBackgroundScale() {
    if (!mGuiCamera || !mBackground) return;
    GuiBuilders::FitDimmer(*mBackground.get(), *mGuiCamera);
}

void GuiPopup::SetBackgroundAlpha(float iAlpha) {
    if (iAlpha == mBackgroundAlpha) return;
    mBackgroundAlpha = iAlpha;
    if (!mBackgroundRenderer) return;
    if (const std::shared_ptr<Material>& material = mBackgroundRenderer->material()) material->SetFloat(ShaderProperty::Alpha(), iAlpha);
}

Ref<SceneObject> GuiPopup::AssamblePlaneObject(float iSize, const std::string& iTextureLocation, const std::string& iName) {
    return GuiBuilders::AssamblePlaneObject(mRoot.get(), iSize, iTextureLocation, iName);
}

std::unique_ptr<GuiButton> GuiPopup::LoadButton(float iSize, const std::string& iTextureLocation) {
    return GuiBuilders::LoadButton(mRoot.get(), iSize, iTextureLocation);
}

void GuiPopup::CreateCloseButton() {
    mCloseButton = LoadButton(0.15f * mScale, CloseButtonTextureLocation);
    mCloseButton->SetColliderSizeMuliplyer(1.3f);
    // The callback captures this, so the entry must not outlive the popup; Destroy clears the
    // list.
    buttons().Add("close", *mCloseButton, [this] { Disable(); });
}

Ref<TextMesh> GuiPopup::CreateTextMesh(const std::string& iFontLocation) {
    return GuiBuilders::CreateTextMesh(mRoot.get(), GuiBuilders::DefaultTextScale * mScale, iFontLocation);
}

Ref<TextMesh> GuiPopup::CreateMessageText(const std::string& iMessage) {
    Ref<TextMesh> text = CreateTextMesh();
    if (TextMesh* message = text.get()) {
        message->SetAnchor(TextAnchor::MiddleCenter);
        // Replaces the scale CreateTextMesh applied, so mScale has no effect on message texts.
        message->transform().SetLocalScale(glm::vec3(0.024f));
        message->SetText(iMessage);
    }
    return text;
}

glm::vec2 GuiPopup::RenderedSize(const Ref<TextMesh>& iText) { return GuiBuilders::RenderedSize(iText); }

void GuiPopup::FitTextToWidth(const Ref<TextMesh>& iText, float iWidth) { GuiBuilders::FitTextToWidth(iText, iWidth); }

std::unique_ptr<GuiComplexButton> GuiPopup::CreateLabelButton(const std::string& iTextKey) {
    return GuiBuilders::CreateLabelButton(mRoot.get(), iTextKey);
}

glm::vec2 GuiPopup::ViewSize() const { return mGuiCamera ? GuiBuilders::ViewSize(*mGuiCamera) : glm::vec2(0.0f); }

void GuiPopup::UpdateGuiPositions() { UpdateBackgroundScale(); }

bool GuiPopup::OnBackKey() {
    // A missing or disabled close button leaves the key unhandled, so such a popup stays open.
    if (!mCloseButton || !mCloseButton->enabled()) return false;
    Disable();
    return true;
}

void GuiPopup::Destroy() {
    // Cleared before the objects go, so no named entry is left for a button whose scene object
    // vanishes with the root.
    buttons().Clear();
    mBackplate.Reset();
    mRoot.Reset();
    mBackground.Reset();
}

void GuiPopup::OnInterpretedAction(InterpretedAction) {}

// Final in the header, so subclasses react through OnInterpretedAction, which gets the action
// without the touch.
void GuiPopup::OnFrameInput(const Touch&, InterpretedAction iInterpretedAction) { OnInterpretedAction(iInterpretedAction); }

bool GuiPopup::isOpen() const { return PopupManager::currentPopup() == this; }

void GuiPopup::Disable() {
    // A popup that has closed already must not close the one that replaced it.
    if (PopupManager::currentPopup() == this) PopupManager::DisablePopup();
}

void GuiPopup::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float) {
    // The gyro value is dropped. The qualified name is required, since this three-argument
    // function hides the base's two-argument one.
    GuiScreen::ProcessInput(iTouch, iInterpretedAction);
}

}  // namespace grim
