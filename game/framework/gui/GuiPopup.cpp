#include "game/framework/gui/GuiPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/PopupManager.h"

namespace grim {

GuiPopup::GuiPopup(Ref<Camera> iGuiCamera) : mGuiCamera(std::move(iGuiCamera)) {}

GuiPopup::~GuiPopup() = default;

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
    Ref<SceneObject> backplate = GuiBuilders::CreateObject(mRoot.get(), "Gui Popup (" + popupName() + ") Backplate");
    mBackplateMeshFilter = backplate->AddComponent<MeshFilter>();
    Ref<MeshRenderer> renderer = backplate->AddComponent<MeshRenderer>();
    if (std::shared_ptr<Material> material = ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::Gui)) {
        renderer->SetSharedMaterial(std::move(material));
        if (std::shared_ptr<Texture> texture = ResourceUtils::LoadTexture(BackplateTextureLocation)) {
            renderer->material()->SetMainTexture(std::move(texture));
        }
    }
    mBackplate = OwnedSceneObject(backplate);
}

std::shared_ptr<Mesh> GuiPopup::GenerateBackplateMesh(const glm::vec2& iSize) const {
    const std::shared_ptr<Mesh> source = ResourceUtils::LoadMesh(BackplateMeshLocation);
    if (!source) {
        Log::Error(std::string("Gui Popup Screen: Unable to load Mesh at ") + BackplateMeshLocation);
        return nullptr;
    }
    const glm::vec3 extents = source->bounds().extents;
    const float dx = iSize.x - extents.x;
    const float dy = iSize.y - extents.y;
    const std::vector<Color>& colors = source->colors();
    std::vector<glm::vec3> vertices = source->vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        glm::vec3& vertex = vertices[i];
        vertex = vertex * (mScale / 2.0f) - glm::vec3(extents.x / 2.0f, extents.y / 2.0f, 0.0f);
        if (i >= colors.size()) continue;
        // The template marks its left column red and its bottom row green: those stretch.
        if (colors[i].r > 0.99f) vertex.x -= dx;
        if (colors[i].g > 0.99f) vertex.y -= dy;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Generated Popup (" + popupName() + ") Backpalte Mesh");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(source->triangles());
    mesh->SetUv(0, source->uv(0));
    return mesh;
}

void GuiPopup::SetBackplateSize(const glm::vec2& iSize) {
    if (!mBackplateMeshFilter) return;
    if (std::shared_ptr<Mesh> mesh = GenerateBackplateMesh(iSize)) mBackplateMeshFilter->SetMesh(std::move(mesh));
}

void GuiPopup::CreateBackground(const std::string& iTextureOverride) {
    if (!mRoot) return;
    const Ref<SceneObject> background = AssamblePlaneObject(
        mScale, iTextureOverride.empty() ? BackgroundTextureLocation : iTextureOverride, "Popup Background");
    background->transform().SetPosition({0.0f, 0.0f, -0.4f});
    mBackgroundRenderer = background->GetComponent<MeshRenderer>();
    mBackground = OwnedSceneObject(background);
    SetBackgroundAlpha(1.0f);
    UpdateBackgroundScale();
}

void GuiPopup::UpdateBackgroundScale() {
    if (!mGuiCamera || !mBackground) return;
    const glm::vec3 corner = mGuiCamera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    // The plane lies in its local x-z plane; 1 % over the view's size leaves no edge uncovered.
    mBackground->transform().SetLocalScale(glm::vec3(corner.x, 0.0f, corner.y) * 2.01f);
}

void GuiPopup::SetBackgroundAlpha(float iAlpha) {
    if (iAlpha == mBackgroundAlpha) return;
    mBackgroundAlpha = iAlpha;
    if (!mBackgroundRenderer) return;
    if (const std::shared_ptr<Material>& material = mBackgroundRenderer->material()) material->SetFloat("_Alpha", iAlpha);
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
}

Ref<TextMesh> GuiPopup::CreateTextMesh(const std::string& iFontLocation) {
    return GuiBuilders::CreateTextMesh(mRoot.get(), 0.0155f * mScale, iFontLocation);
}

Ref<TextMesh> GuiPopup::CreateMessageText(const std::string& iMessage) {
    Ref<TextMesh> text = CreateTextMesh();
    if (TextMesh* message = text.get()) {
        message->SetAnchor(TextAnchor::MiddleCenter);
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

void GuiPopup::Update(float) {
    if (!mCloseButton || !mCloseButton->enabled() || !InputDeviceBackButton::isPressed()) return;
    InputDeviceBackButton::ConsumePress();
    Disable();
}

void GuiPopup::Destroy() {
    mBackplate.Reset();
    mRoot.Reset();
    mBackground.Reset();
}

void GuiPopup::OnInterpretedAction(InterpretedAction) {}

void GuiPopup::OnInputDrag(const Ray&) {}

void GuiPopup::OnInputEnded(const Ray&) {}

void GuiPopup::OnInputClick(const Ray&) {}

void GuiPopup::OnInputBegan(const Ray&) {}

void GuiPopup::Disable() {
    // A popup that has closed already must not close the one that replaced it.
    if (PopupManager::currentPopup() == this) PopupManager::DisablePopup();
}

void GuiPopup::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float) {
    if (!mGuiCamera) return;
    OnInterpretedAction(iInterpretedAction);
    // A hook that closed the popup ends its input: the rest would act on objects already gone.
    if (PopupManager::currentPopup() != this) return;
    const TapDetector::Event event = mTapDetector.Process(iTouch, *mGuiCamera);
    if (event == TapDetector::Event::None) return;
    const Ray ray = mGuiCamera->ScreenPointToRay(glm::vec3(iTouch.position, 0.0f));
    switch (event) {
        case TapDetector::Event::Began: OnInputBegan(ray); return;
        case TapDetector::Event::Drag: OnInputDrag(ray); return;
        case TapDetector::Event::Tap:
            OnInputClick(ray);
            if (PopupManager::currentPopup() != this) return;
            OnInputEnded(ray);
            return;
        case TapDetector::Event::Released: OnInputEnded(ray); return;
        case TapDetector::Event::None: return;
    }
}

}  // namespace grim
