#include "game/framework/gui/SliderItem.h"

#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/SceneObjectExtensions.h"

namespace grim {

SliderItem::SliderItem(const Ref<SceneObject>& iRoot) {
    Ref<SceneObject> root = SceneObjectExtensions::CreateChild(iRoot, "Shop Item");
    root->SetLayer(Layer);
    mRoot = OwnedSceneObject(root);
}

SliderItem::~SliderItem() = default;

glm::vec3 SliderItem::position() const { return mRoot ? mRoot->transform().position() : glm::vec3(0.0f); }

void SliderItem::SetPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetPosition(iPosition);
}

void SliderItem::SetLocalPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetLocalPosition(iPosition);
}

void SliderItem::Destroy() {
    mBackplate.Reset();
    mRoot.Reset();
}

SliderItem* SliderItem::RaycastButton(const Ray&) { return nullptr; }

void SliderItem::Update(float) {}

Ref<TextMesh> SliderItem::CreateTextMesh(const std::string& iFontLocation) {
    Ref<TextMesh> text = ResourceUtils::CreateTextMesh(iFontLocation.empty() ? ResourceUtils::DefaultFontLocation : iFontLocation);
    if (!text) return text;
    SceneObject& object = text->sceneObject();
    object.SetLayer(Layer);
    if (mRoot) object.transform().SetParent(&mRoot->transform(), false);
    object.transform().SetLocalScale(glm::vec3(0.0155f * mScale));
    text->SetAlignment(TextAlignment::Center);
    text->SetAnchor(TextAnchor::MiddleCenter);
    return text;
}

}  // namespace grim
