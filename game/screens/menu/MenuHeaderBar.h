// The full-width title bar of a menu window, under the resource bar: a strip with a centred title.
// The character and monster windows each own one and stretch it to the view's width whenever they
// lay themselves out.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace grim::CharacterWindowUI {

class MenuHeaderBar {
public:
    static constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Shop Gui/GroupHeaderBackplate";

    MenuHeaderBar(const Ref<SceneObject>& iRoot, float iWidth, const std::string& iText, int iLayer);
    MenuHeaderBar(const MenuHeaderBar&) = delete;
    MenuHeaderBar& operator=(const MenuHeaderBar&) = delete;

    // The strip iWidth wide and 0.1 high, hanging below the root with the title in its middle.
    void ResetSize(float iWidth);
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    float height() const { return 0.1f; }
    // The strip's, world space.
    Bounds bounds() const;

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& backplate() const { return mBackplate; }
    const Ref<TextMesh>& title() const { return mGroupText; }

private:
    Ref<TextMesh> mGroupText;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mBackplate;
    Ref<MeshRenderer> mMeshRenderer;
};

}  // namespace grim::CharacterWindowUI
