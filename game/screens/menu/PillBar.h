// The row of pills that shows a character value's level: full pills up to the level, empty ones
// after it, all at half opacity while the character is not owned. The boost elements of the
// character and monster windows each own one and set its value and lock every frame.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace grim::CharacterWindowUI {

class PillBar {
public:
    static constexpr float SpaceBetweenPills = 0.003f;
    static constexpr const char* TextureFull = "Gui/Prorotype/CharacterWindow/Boost Bar/Bar_PillFull";
    static constexpr const char* TextureEmpty = "Gui/Prorotype/CharacterWindow/Boost Bar/Bar_PillEmpty";

    // iCount pills spread over exactly iWidth, centred on the bar's root under iRoot.
    PillBar(const Ref<SceneObject>& iRoot, int iCount, float iWidth);
    PillBar(const PillBar&) = delete;
    PillBar& operator=(const PillBar&) = delete;

    // Planes under iRoot on its layer, in creation order (left to right once laid out).
    static std::vector<Ref<SceneObject>> CreatePills(const Ref<SceneObject>& iRoot, int iCount,
                                                     const std::shared_ptr<Texture>& iTexture,
                                                     std::vector<Ref<MeshRenderer>>& outRenderers);
    // Sizes and places the pills from their recorded scale, so running it again changes nothing.
    void UpdateGuiPositions();

    int displayedValue() const { return mDisplayedValue; }
    // Pills left of the value show full; a value above the count fills them all.
    void SetDisplayedValue(int iValue);
    bool unLocked() const { return mUnLocked; }
    void SetUnLocked(bool iUnLocked);
    // World space, every pill together.
    Bounds bounds() const;
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    const std::vector<Ref<MeshRenderer>>& pillRenderers() const { return mPillsRenderers; }

private:
    OwnedSceneObject mRoot;
    std::shared_ptr<Texture> mFullTexture;
    std::shared_ptr<Texture> mEmptyTexture;
    std::vector<Ref<SceneObject>> mPillsGO;
    std::vector<Ref<MeshRenderer>> mPillsRenderers;
    float mWidth;
    glm::vec3 mOriginalPillScale{1.0f};
    int mDisplayedValue = 0;
    bool mUnLocked = true;
};

}  // namespace grim::CharacterWindowUI
