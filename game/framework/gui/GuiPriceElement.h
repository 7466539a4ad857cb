// A price tag: a currency or resource icon with its amount to the right, for rows that list what
// something costs or gives. A plain object owning its root under the owner's root; the owner lays
// rows of tags out by their width, positions, scales and destroys them.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/player/Resource.h"

namespace grim {

class MeshRenderer;

class GuiPriceElement {
public:
    static constexpr int Layer = GuiSpace::Layer;

    // iPlainVariant picks the icon without the white frame (only the three currencies differ).
    GuiPriceElement(const Ref<SceneObject>& iRoot, Resource iIcon, int iValue, bool iPlainVariant);

    // The icon picture of a resource; a value outside the enumeration throws
    // ArgumentOutOfRangeError naming "iIcon".
    static std::string GetIconTextureLocation(Resource iIcon, bool iPlainVariant);

    int value() const { return mValue; }
    // Plain decimal digits, no grouping; the tag is not laid out again.
    void SetValue(int iValue);
    float scale() const { return mScale; }
    void SetScale(float iScale);
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    // The icon's and the amount's world widths at the last layout plus 0.01, times the scale: what
    // the owner's row layout adds up.
    float width() const { return mWidth * mScale; }
    void SetWidth(float iWidth) { mWidth = iWidth; }
    // Shows any text instead of the amount and lays the tag out again.
    void SetTextOverride(const std::string& iText);
    bool colorizedAsAvailable() const { return mColorizedAsAvailable; }
    // The amount in white when available, in red when not.
    void SetColorizedAsAvailable(bool iAvailable);
    Resource iconType() const { return mIconType; }

    const Ref<SceneObject>& root() const { return mRoot.get(); }

private:
    void Layout();

    OwnedSceneObject mRoot;
    Ref<SceneObject> mIconGo;
    Ref<MeshRenderer> mIconRenderer;
    Ref<TextMesh> mTextMesh;
    Ref<MeshRenderer> mTextRenderer;
    int mValue = 0;
    float mScale = 1.0f;
    float mWidth = 0.0f;
    bool mColorizedAsAvailable = true;
    Resource mIconType;
};

}  // namespace grim
