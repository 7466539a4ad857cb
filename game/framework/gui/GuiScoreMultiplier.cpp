/*
 * Turns and recolours a text and the copy behind it as one label, on top of what TextMeshPair
 * provides. Each method checks that the text objects exist before using them, and the getters then
 * fall back to an angle of 0 and black.
 */
#include "game/framework/gui/GuiScoreMultiplier.h"

#include "engine/core/Transform.h"

namespace grim {

GuiScoreMultiplier::GuiScoreMultiplier(const std::string& iFontLocation) : TextMeshPair(iFontLocation, backOffset, BackAlpha) {}

float GuiScoreMultiplier::angle() const {
    const TextMesh* base = mBaseTextMesh.get();
    return base ? base->transform().localEulerAngles().z : 0.0f;
}

void GuiScoreMultiplier::SetAngle(float iDegrees) {
    const glm::vec3 angles(0.0f, 0.0f, iDegrees);
    if (TextMesh* base = mBaseTextMesh.get()) base->transform().SetLocalEulerAngles(angles);
    if (TextMesh* back = mShadowTextMesh.get()) back->transform().SetLocalEulerAngles(angles);
}

Color GuiScoreMultiplier::colorBack() const {
    const TextMesh* back = mShadowTextMesh.get();
    return back ? back->color() : Color::Black;
}

void GuiScoreMultiplier::SetColorBack(const Color& iColor) {
    TextMesh* back = mShadowTextMesh.get();
    if (!back) return;
    back->SetColor(WithByteAlpha(iColor, alpha()));
}

void GuiScoreMultiplier::SetBackTextOffset(const glm::vec3& iOffset) {
    mShadowOffset = iOffset;
    // Setting the unchanged position again makes the pair place the back copy with the new offset.
    SetLocalPosition(localPosition());
}

}  // namespace grim
