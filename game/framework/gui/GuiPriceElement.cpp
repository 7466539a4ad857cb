/*
 * Shows a price as an icon with a text to its right, both under one root that carries position and
 * scale. The constructor builds the parts, sets the number and then calls Layout, which measures
 * the rendered sizes, places both parts and stores the total width. SetTextOverride lays out again
 * by itself, while SetValue and SetScale leave the stored width as it was until Layout next runs.
 * A missing text mesh is tolerated throughout and counts as zero width.
 */
#include "game/framework/gui/GuiPriceElement.h"

#include <cmath>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

// The plain flag matters just for Coins, Gems and Keys; the other resources have a single picture.
// Note that Coins shows the potion icon.
std::string GuiPriceElement::GetIconTextureLocation(Resource iIcon, bool iPlainVariant) {
    switch (iIcon) {
        case Resource::Coins:
            return iPlainVariant ? "Gui/Prorotype/Icons/Icon_Potion" : "Gui/Prorotype/Icons/Icon_Potion_Whiteframe";
        case Resource::Gems:
            return iPlainVariant ? "Gui/Prorotype/Icons/Icon_Gem" : "Gui/Prorotype/Icons/Icon_Gem_Whiteframe";
        case Resource::Keys:
            return iPlainVariant ? "Gui/Prorotype/Icons/Icon_Key" : "Gui/Prorotype/Icons/Icon_Key_Whiteframe";
        case Resource::Magnet: return "Gui/Prorotype/Icons/Resources/QV2-resource-manget";
        case Resource::PotionEnchanter: return "Gui/Prorotype/Icons/Resources/QV2-resource-coinEnchanter";
        case Resource::Shield: return "Gui/Prorotype/Icons/Resources/QV2-resource-shield";
        case Resource::ScoreBoost: return "Gui/Prorotype/Icons/Resources/QV2-resource-scoreBoost";
        case Resource::Eye: return "Gui/Prorotype/Icons/Resources/QV2-resource-eye-t";
        case Resource::Brain: return "Gui/Prorotype/Icons/Resources/QV2-resource-brain-t2";
    }
    // Reached by a value cast from outside the enumeration. The switch has no default, so a
    // compiler that checks enum switches can point out a newly added resource without a case.
    throw ArgumentOutOfRangeError("iIcon", std::to_string(static_cast<int>(iIcon)));
}

GuiPriceElement::GuiPriceElement(const Ref<SceneObject>& iRoot, Resource iIcon, int iValue, bool iPlainVariant)
    : mIconType(iIcon) {
    // Checked first, so a bad value leaves nothing behind in the scene.
    const std::string iconLocation = GetIconTextureLocation(iIcon, iPlainVariant);
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Price Element");
    mRoot = OwnedSceneObject(root);

    mIconGo = GuiBuilders::AssamblePlaneObject(root, 0.05f, iconLocation, "PriceTag CurrencyIcon", ResourceUtils::MaterialType::Gui);
    mIconRenderer = mIconGo->GetComponent<MeshRenderer>();

    mTextMesh = GuiBuilders::CreateTextMesh(root, GuiBuilders::DefaultTextScale);
    if (TextMesh* text = mTextMesh.get()) {
        text->SetAlignment(TextAlignment::Left);
        // Anchored at its left edge, so the text grows to the right of the point Layout gives it,
        // however long it is.
        text->SetAnchor(TextAnchor::MiddleLeft);
        mTextRenderer = text->GetComponent<MeshRenderer>();
    }
    // The text must be in place before Layout, which measures its bounds.
    SetValue(iValue);
    Layout();
}

// With a root scale of 2, an icon 0.05 wide in the world and a text 0.1 wide, the icon's local
// width is 0.025, so the icon goes to x 0.0125 and the text to 0.03. The stored width is 0.05 +
// 0.1 + 0.01 = 0.16.
void GuiPriceElement::Layout() {
    MeshRenderer* icon = mIconRenderer.get();
    MeshRenderer* text = mTextRenderer.get();
    const float iconWorldWidth = icon ? icon->bounds().size().x : 0.0f;
    const float textWorldWidth = text ? text->bounds().size().x : 0.0f;
    // Placed in the root's own units, so a tag laid out again after a scale change keeps its shape;
    // the width stays in world units, which the rows that hold tags are laid out by.
    const float rootScale = mRoot ? std::abs(mRoot->transform().lossyScale().x) : 1.0f;
    // A root scaled to zero would otherwise cause a division by zero below.
    const float unit = rootScale > 0.0f ? rootScale : 1.0f;
    const float iconWidth = iconWorldWidth / unit;
    // Half the width puts the centred icon's left edge at the root's origin.
    if (mIconGo) mIconGo->transform().SetLocalPosition({iconWidth / 2.0f, -0.003f, -0.01f});
    if (TextMesh* mesh = mTextMesh.get()) mesh->transform().SetLocalPosition({iconWidth + 0.005f, -0.003f, -0.01f});
    mWidth = iconWorldWidth + textWorldWidth + 0.01f;
}

void GuiPriceElement::SetValue(int iValue) {
    if (iValue == mValue) return;
    mValue = iValue;
    if (TextMesh* text = mTextMesh.get()) text->SetText(std::to_string(iValue));
}

void GuiPriceElement::SetScale(float iScale) {
    if (iScale == mScale) return;
    mScale = iScale;
    // Scales both parts and the gap between them together, so their local positions stay valid;
    // only the stored world width depends on a new Layout.
    if (mRoot) mRoot->transform().SetLocalScale(glm::vec3(iScale));
}

// Without a root the getters give the zero vector and the setters do nothing.
glm::vec3 GuiPriceElement::position() const { return mRoot ? mRoot->transform().position() : glm::vec3(0.0f); }

void GuiPriceElement::SetPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetPosition(iPosition);
}

glm::vec3 GuiPriceElement::localPosition() const { return mRoot ? mRoot->transform().localPosition() : glm::vec3(0.0f); }

void GuiPriceElement::SetLocalPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetLocalPosition(iPosition);
}

// Leaves mValue alone, so the override stays on show until SetValue is given a different number.
void GuiPriceElement::SetTextOverride(const std::string& iText) {
    if (TextMesh* text = mTextMesh.get()) text->SetText(iText);
    Layout();
}

void GuiPriceElement::SetColorizedAsAvailable(bool iAvailable) {
    if (iAvailable == mColorizedAsAvailable) return;
    mColorizedAsAvailable = iAvailable;
    // White when available, red when not; the colour is touched only when the state changes.
    if (TextMesh* text = mTextMesh.get()) text->SetColor(iAvailable ? Color::White : Color(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace grim
