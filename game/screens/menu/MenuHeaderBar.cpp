/*
 * Builds a titled strip from a stretched textured plane and a centred text, both under one root
 * object. Moving the bar moves the root, while resizing changes the plane alone and puts the title
 * back on its middle. The root's position is the middle of the bar's top edge, so the bar hangs
 * down from it.
 */
#include "game/screens/menu/MenuHeaderBar.h"

#include "engine/core/GuiSpace.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim::CharacterWindowUI {

namespace {
constexpr float BarHeight = 0.1f;
}

MenuHeaderBar::MenuHeaderBar(const Ref<SceneObject>& iRoot, float iWidth, const std::string& iText, int iLayer) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "MenuHeaderBar");
    root->SetLayer(iLayer);
    mRoot = OwnedSceneObject(root);

    mBackplate = ResourceUtils::AssemblePlaneGOFromTexture(BackplateTextureLocation, ResourceUtils::MaterialType::Gui, "Item Backplate");
    mBackplate->SetLayer(iLayer);
    mBackplate->transform().SetParent(&root->transform(), false);
    mBackplate->transform().SetLocalPosition(glm::vec3(0.0f));
    mMeshRenderer = mBackplate->GetComponent<MeshRenderer>();

    mGroupText = GuiBuilders::CreateTextMesh(root, GuiBuilders::DefaultTextScale);
    if (TextMesh* title = mGroupText.get()) {
        title->sceneObject().SetLayer(GuiSpace::Layer);
        title->SetAlignment(TextAlignment::Center);
        title->SetAnchor(TextAnchor::MiddleCenter);
        title->SetText(iText);
        title->transform().SetLocalScale(glm::vec3(0.0193245f));
    }
    // Comes last because it scales and places the backplate and title created above.
    ResetSize(iWidth);
}

void MenuHeaderBar::ResetSize(float iWidth) {
    // The plane lies in its local x-z plane: x and z stretch it.
    mBackplate->transform().SetLocalScale({iWidth, 0.0f, BarHeight});
    // With a height of 0.1 the centre sits at -0.05, so the bar spans 0 to -0.1 below the root.
    // The title shares that centre, moved forward in z to stay in front of the plate.
    mBackplate->transform().SetLocalPosition({0.0f, -BarHeight / 2.0f, 0.0f});
    if (TextMesh* title = mGroupText.get()) title->transform().SetLocalPosition({0.0f, -BarHeight / 2.0f, -0.1f});
}

glm::vec3 MenuHeaderBar::position() const { return mRoot->transform().position(); }
void MenuHeaderBar::SetPosition(const glm::vec3& iPosition) { mRoot->transform().SetPosition(iPosition); }

// Without a renderer this gives default bounds instead of failing.
Bounds MenuHeaderBar::bounds() const { return mMeshRenderer ? mMeshRenderer->bounds() : Bounds(); }

}  // namespace grim::CharacterWindowUI
