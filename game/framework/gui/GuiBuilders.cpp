#include "game/framework/gui/GuiBuilders.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiComplexButton.h"

namespace grim::GuiBuilders {

namespace {

std::string FileName(const std::string& iPath) {
    const size_t slash = iPath.find_last_of('/');
    return slash == std::string::npos ? iPath : iPath.substr(slash + 1);
}

}  // namespace

Ref<SceneObject> CreateObject(const Ref<SceneObject>& iParent, const std::string& iName) {
    Ref<SceneObject> object = Engine::Current().scene().CreateObject(iName);
    object->SetLayer(GuiSpace::Layer);
    if (iParent) object->transform().SetParent(&iParent->transform(), false);
    return object;
}

std::unique_ptr<GuiButton> LoadButton(const Ref<SceneObject>& iParent, float iSize, const std::string& iTextureLocation,
                                      const std::string& iOwner) {
    std::shared_ptr<Texture> texture = AssetDatabase::Current().Load<Texture>(iTextureLocation);
    if (!texture) Log::Error(iOwner + ": Unable to load Button texture at " + iTextureLocation);
    auto button = std::make_unique<GuiButton>(iParent);
    button->SetTexture(std::move(texture));
    button->SetSize(iSize);
    button->SetLayer(GuiSpace::Layer);
    button->ApplyTextureProportionalSize();
    return button;
}

std::unique_ptr<GuiButton> InstantiateButton(const Ref<SceneObject>& iParent, const std::string& iTemplatePath) {
    Transform* parent = iParent ? &iParent->transform() : nullptr;
    return GuiButton::Adopt(OwnedSceneObject(SceneTemplate::InstantiateTemplate(iTemplatePath, parent, GuiSpace::Layer)));
}

Ref<SceneObject> AssamblePlaneObject(const Ref<SceneObject>& iParent, float iSize, const std::string& iTextureLocation,
                                     const std::string& iName, ResourceUtils::MaterialType iMaterialType) {
    const std::string name =
        !iName.empty() ? iName : (iParent ? iParent->name() : std::string()) + " " + FileName(iTextureLocation);
    Ref<SceneObject> plane = ResourceUtils::AssemblePlaneGOFromTexture(iTextureLocation, iMaterialType, name);
    if (iParent) plane->transform().SetParent(&iParent->transform(), false);
    plane->SetLayer(GuiSpace::Layer);
    plane->transform().SetLocalScale(plane->transform().localScale() * iSize);
    return plane;
}

Ref<TextMesh> CreateTextMesh(const Ref<SceneObject>& iParent, float iScale, const std::string& iFontLocation) {
    Ref<TextMesh> text = ResourceUtils::CreateTextMesh(iFontLocation.empty() ? ResourceUtils::DefaultFontLocation : iFontLocation);
    if (!text) return text;
    SceneObject& object = text->sceneObject();
    object.SetLayer(GuiSpace::Layer);
    if (iParent) object.transform().SetParent(&iParent->transform(), false);
    object.transform().SetLocalScale(glm::vec3(iScale));
    return text;
}

glm::vec2 RenderedSize(const Ref<TextMesh>& iText) {
    const TextMesh* text = iText.get();
    const Ref<MeshRenderer> renderer = text ? text->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? glm::vec2(renderer->bounds().size()) : glm::vec2(0.0f);
}

void FitTextToWidth(const Ref<TextMesh>& iText, float iWidth) {
    const float width = RenderedSize(iText).x;
    if (width <= 0.0f || width <= iWidth) return;
    iText->transform().SetLocalScale(iText->transform().localScale() * (iWidth / width));
}

std::unique_ptr<GuiComplexButton> CreateLabelButton(const Ref<SceneObject>& iParent, const std::string& iTextKey) {
    const GuiComplexButton::Elements label{std::make_shared<TextElement>(TextManager::GetText(iTextKey))};
    return GuiComplexButton::Create(iParent, ButtonTexture::Green, GuiComplexButton::DefaultSize, label,
                                    GuiComplexButton::DefaultSpaceWidth);
}

glm::vec2 ViewSize(const Camera& iCamera) {
    const glm::vec3 low = iCamera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 high = iCamera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    return glm::abs(glm::vec2(high - low));
}

void CloseThenRun(const std::function<void()>& iClose, std::function<void()> iAction) {
    if (iClose) iClose();
    if (iAction) iAction();
}

}  // namespace grim::GuiBuilders
