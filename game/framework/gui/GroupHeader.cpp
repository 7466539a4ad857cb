#include "game/framework/gui/GroupHeader.h"

#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {
constexpr float HeaderHeight = 0.1f;
}

GroupHeader::GroupHeader(const Ref<SceneObject>& iRoot, float iWidth, const std::string& iGroupTitle) : SliderItem(iRoot) {
    Ref<SceneObject> backplate =
        GuiBuilders::AssamblePlaneObject(mRoot.get(), 1.0f, BackplateTextureLocation, "Item Backplate", ResourceUtils::MaterialType::Gui);
    backplate->transform().SetLocalPosition(glm::vec3(0.0f));
    mBackplate = OwnedSceneObject(backplate);

    mGroupText = CreateTextMesh();
    if (TextMesh* title = mGroupText.get()) {
        title->SetText(iGroupTitle);
        title->transform().SetLocalScale(glm::vec3(0.0193245f));
    }
    // Its own layout: nothing derives from the header.
    GroupHeader::ResetSize(iWidth);
}

float GroupHeader::height() const { return HeaderHeight; }

void GroupHeader::ResetSize(float iWidth) {
    // The plane lies in its local x-z plane: x and z stretch it to the strip.
    if (mBackplate) {
        mBackplate->transform().SetLocalScale({iWidth, 0.0f, HeaderHeight});
        mBackplate->transform().SetLocalPosition({iWidth / 2.0f, -HeaderHeight / 2.0f, 0.0f});
    }
    if (TextMesh* title = mGroupText.get()) title->transform().SetLocalPosition({iWidth / 2.0f, -HeaderHeight / 2.0f, -0.1f});
}

}  // namespace grim
