/*
 * Gives a list row its defaults: a scene object of its own that carries its position, a tap test
 * that answers nothing and an empty update. Without a root the placement calls do nothing and
 * position reads as the origin.
 */
#include "game/framework/gui/SliderItem.h"

#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

SliderItem::SliderItem(const Ref<SceneObject>& iRoot) {
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(iRoot, "Shop Item"));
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
    // mScale is read only here, so a row has to set it before making its texts; a later change
    // does not reach them.
    Ref<TextMesh> text = GuiBuilders::CreateTextMesh(mRoot.get(), GuiBuilders::DefaultTextScale * mScale, iFontLocation);
    if (!text) return text;
    text->SetAlignment(TextAlignment::Center);
    text->SetAnchor(TextAnchor::MiddleCenter);
    return text;
}

}  // namespace grim
