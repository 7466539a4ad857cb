/*
 * Makes a text pair with this class's fixed shadow offset and opacity, and turns both texts
 * together while reading the angles from the base text alone.
 */
#include "game/framework/gui/TextMeshShadow.h"

#include "engine/core/Transform.h"

namespace grim {

TextMeshShadow::TextMeshShadow(const std::string& iFontLocation) : TextMeshPair(iFontLocation, ShadowOffset, ShadowAlpha) {}

glm::vec3 TextMeshShadow::localEulerAngles() const {
    const TextMesh* base = mBaseTextMesh.get();
    // With no base text there is nothing to read, so the angles are zero.
    return base ? base->transform().localEulerAngles() : glm::vec3(0.0f);
}

void TextMeshShadow::SetLocalEulerAngles(const glm::vec3& iDegrees) {
    if (TextMesh* base = mBaseTextMesh.get()) base->transform().SetLocalEulerAngles(iDegrees);
    if (TextMesh* shadow = mShadowTextMesh.get()) shadow->transform().SetLocalEulerAngles(iDegrees);
}

void TextMeshShadow::Destroy() {
    mBaseObject.Reset();
    mShadowObject.Reset();
}

}  // namespace grim
