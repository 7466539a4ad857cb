// A label drawn twice: the text and a dark copy at a fixed offset behind it. The shared body of the
// shadowed label and the score-multiplier label; owners place, scale and reparent it, and a font
// that fails to load leaves the missing copy out of every operation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/assets/TextAlignment.h"
#include "engine/assets/TextAnchor.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

class TextMeshPair {
public:
    static constexpr const char* DefaultFontLocation = ResourceUtils::DefaultFontLocation;

    TextMeshPair(const TextMeshPair&) = delete;
    TextMeshPair& operator=(const TextMeshPair&) = delete;

    std::string text() const;
    void SetText(const std::string& iText);
    // Both copies lay out a text of up to iCount characters without allocating (a counter).
    void ReserveCharacters(size_t iCount);
    // The font's glyphs of iCharacters made now (see TextMesh::PrepareGlyphs).
    void PrepareGlyphs(std::string_view iCharacters);
    // World space, both copies; empty at the origin when neither exists.
    Bounds bounds() const;
    void SetLayer(int iLayer);
    // World positions stay; none puts the copies at the scene root.
    void SetParent(const Ref<SceneObject>& iParent);
    glm::vec3 localScale() const;
    void SetLocalScale(const glm::vec3& iScale);
    // The second copy goes to the value + its offset, in the same space; the offset is not scaled.
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    void SetAnchor(TextAnchor iAnchor);
    void SetAlignment(TextAlignment iAlignment);
    void SetLineSpacing(float iSpacing);
    bool enable() const { return mEnabled; }
    void SetEnable(bool iEnable);
    // The second copy follows at its own opacity times the value.
    float alpha() const;
    void SetAlpha(float iAlpha);
    // Red, green and blue of the text; its alpha stays, truncated to 8 bits. The copy is untouched.
    Color color() const;
    void SetColor(const Color& iColor);

protected:
    // An empty font path means the default font.
    TextMeshPair(const std::string& iFontLocation, const glm::vec3& iShadowOffset, float iShadowAlpha);
    ~TextMeshPair() = default;

    // The value's red, green and blue with iAlpha cut to a whole 8-bit step, as texts take colours.
    static Color WithByteAlpha(const Color& iColor, float iAlpha);

    glm::vec3 mShadowOffset;
    float mShadowAlpha;
    OwnedSceneObject mBaseObject;
    OwnedSceneObject mShadowObject;
    Ref<TextMesh> mBaseTextMesh;
    Ref<TextMesh> mShadowTextMesh;
    Ref<MeshRenderer> mBaseMeshRenderer;
    Ref<MeshRenderer> mShadowMeshRenderer;
    bool mEnabled = true;
};

}  // namespace grim
