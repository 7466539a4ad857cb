/*
 * Assembles a button from a backplate and a row of icons and texts, all under one root object, and
 * spreads the row across the plate. The constructor creates the parts in order, and
 * CompleteConstruction then places them, since the layout needs the finished widths. Moving,
 * scaling and hiding act on the root and so carry all the parts along. Transparency instead goes
 * to the plate and to the elements one by one. Icons and texts share the InstanceElement
 * interface, which lets the layout measure, rescale and place them without knowing their kind.
 */
#include "game/framework/gui/GuiComplexButton.h"

#include <algorithm>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {

// Elements sit this much nearer the camera than the backplate.
constexpr float ElementDepth = -0.01f;

}  // namespace

// Picks the instance class from the element's runtime type. A null element or one of another type
// gives null, which the constructor leaves out of the row.
std::unique_ptr<GuiComplexButton::InstanceElement> GuiComplexButton::InstanceElement::Create(
    const Ref<SceneObject>& iRoot, const std::shared_ptr<ButtonConstructionElement>& iElement, bool iUseAlphaShader) {
    if (auto icon = std::dynamic_pointer_cast<IconElement>(iElement)) {
        return std::make_unique<IconInstance>(iRoot, std::move(icon), iUseAlphaShader);
    }
    if (auto text = std::dynamic_pointer_cast<TextElement>(iElement)) {
        return std::make_unique<TextInstance>(iRoot, std::move(text), iUseAlphaShader);
    }
    return nullptr;
}

GuiComplexButton::IconInstance::IconInstance(const Ref<SceneObject>& iRoot, std::shared_ptr<IconElement> iElement,
                                             bool iUseAlphaShader)
    : mElement(std::move(iElement)), mUseAlphaShader(iUseAlphaShader) {
    const auto material = iUseAlphaShader ? ResourceUtils::MaterialType::GuiAlpha : ResourceUtils::MaterialType::Gui;
    mIcon = OwnedSceneObject(
        GuiBuilders::AssamblePlaneObject(iRoot, 1.0f, IconElement::GetTextureLocation(mElement->iconType()), "Resource Icon", material));
    if (SceneObject* icon = mIcon.get().get()) {
        mIconRenderer = icon->GetComponent<MeshRenderer>();
        // Must be read before SetScale, which multiplies this scale and overwrites the one on the
        // transform.
        mOriginalScale = icon->transform().localScale();
    }
    SetScale(mElement->scale());
    SetTransparency(1.0f);
}

glm::vec3 GuiComplexButton::IconInstance::adjustedLocalPosition() const {
    const SceneObject* icon = mIcon.get().get();
    return icon ? icon->transform().localPosition() : glm::vec3(0.0f);
}

void GuiComplexButton::IconInstance::SetAdjustedLocalPosition(const glm::vec3& iPosition) {
    if (SceneObject* icon = mIcon.get().get()) icon->transform().SetLocalPosition(iPosition);
}

void GuiComplexButton::IconInstance::SetScale(float iScale) {
    mScale = iScale;
    // Starts from the original scale, so calls do not add up: an original of (2, 1, 1) with 0.5
    // gives (1, 0.5, 0.5) however often it is repeated.
    if (SceneObject* icon = mIcon.get().get()) icon->transform().SetLocalScale(mOriginalScale * iScale);
}

Bounds GuiComplexButton::IconInstance::bounds() const {
    MeshRenderer* renderer = mIconRenderer.get();
    return renderer ? renderer->bounds() : Bounds();
}

void GuiComplexButton::IconInstance::SetTransparency(float iTransparency) {
    if (iTransparency == mTransparency) return;
    // Stored before the renderer check, so the value is remembered even when there is nothing to
    // fade.
    mTransparency = iTransparency;
    MeshRenderer* renderer = mIconRenderer.get();
    if (!renderer) return;
    if (const std::shared_ptr<Material>& own = renderer->material()) own->SetFloat(ShaderProperty::Alpha(), iTransparency);
}

GuiComplexButton::TextInstance::TextInstance(const Ref<SceneObject>& iRoot, std::shared_ptr<TextElement> iElement,
                                             bool iUseAlphaShader)
    : mElement(std::move(iElement)), mUseAlphaShader(iUseAlphaShader), mTextMesh(std::make_unique<TextMeshShadow>(FontLocation)) {
    mTextMesh->SetLayer(GuiSpace::Layer);
    mTextMesh->SetParent(iRoot);
    mTextMesh->SetAlignment(TextAlignment::Center);
    mTextMesh->SetAnchor(TextAnchor::MiddleCenter);
    mTextMesh->SetText(mElement->text());
    mTextMesh->SetColor(mElement->color());
    SetScale(mElement->scale());
}

void GuiComplexButton::TextInstance::SetAdjustedLocalPosition(const glm::vec3& iPosition) {
    // The layout passes the plain slot centre and the text's offsets are added here, on every
    // call. Callers must not add them as well, nor pass an already adjusted position back in.
    // Icons take the slot centre unchanged.
    mTextMesh->SetLocalPosition(iPosition + BaseAdjustment + mElement->positionAdjustment());
}

void GuiComplexButton::TextInstance::SetScale(float iScale) {
    mScale = iScale;
    // A uniform scale that replaces the former one; unlike an icon, a text has no original scale
    // to multiply.
    mTextMesh->SetLocalScale(glm::vec3(iScale));
}

void GuiComplexButton::TextInstance::SetTransparency(float iTransparency) {
    if (iTransparency == mTransparency) return;
    mTransparency = iTransparency;
    mTextMesh->SetAlpha(iTransparency);
}

std::unique_ptr<GuiComplexButton> GuiComplexButton::Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                                           const Elements& iElements, float iSpacing) {
    // Passes false for the alpha shader, so SetTransparency is refused on a button made this way.
    return Create(iRoot, iTextureType, DefaultSize, false, iElements, iSpacing);
}

std::unique_ptr<GuiComplexButton> GuiComplexButton::Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                                           float iSize, const Elements& iElements, float iSpacing) {
    return Create(iRoot, iTextureType, iSize, false, iElements, iSpacing);
}

std::unique_ptr<GuiComplexButton> GuiComplexButton::Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                                           float iSize, bool iUseAlphaShader, const Elements& iElements,
                                                           float iSpacing) {
    return Construct<GuiComplexButton>(iRoot, iTextureType, iSize, iUseAlphaShader, iElements, iSpacing);
}

std::string GuiComplexButton::GetTextureLocation(ButtonTexture iTextureType) {
    // Stays null for a value outside the enumeration, since no case matches; the check after the
    // switch turns that into an exception. GreenWide gives
    // "Gui/Prorotype/Buttons/Button_New_GreenWide".
    const char* member = nullptr;
    switch (iTextureType) {
        case ButtonTexture::Green: member = "Green"; break;
        case ButtonTexture::GreenWide: member = "GreenWide"; break;
        case ButtonTexture::GreenExtraWide: member = "GreenExtraWide"; break;
        case ButtonTexture::GreenExtraSuperWide: member = "GreenExtraSuperWide"; break;
        case ButtonTexture::Blue: member = "Blue"; break;
        case ButtonTexture::BlueExtraWide: member = "BlueExtraWide"; break;
        case ButtonTexture::DarkBlueExtraWide: member = "DarkBlueExtraWide"; break;
        case ButtonTexture::OrangeWide: member = "OrangeWide"; break;
        case ButtonTexture::OrangeExtraWide: member = "OrangeExtraWide"; break;
        case ButtonTexture::OrangeSuperWide: member = "OrangeSuperWide"; break;
        case ButtonTexture::OrangeExtraSuperWide: member = "OrangeExtraSuperWide"; break;
        case ButtonTexture::Pink: member = "Pink"; break;
    }
    if (!member) throw ArgumentOutOfRangeError("iTextureType", std::to_string(static_cast<int>(iTextureType)));
    return std::string("Gui/Prorotype/Buttons/Button_New_") + member;
}

GuiComplexButton::GuiComplexButton(ConstructionKey, const Ref<SceneObject>& iRoot, ButtonTexture iTextureType, float iSize,
                                   bool iUseAlphaShader, const Elements& iElements, float iSpacing)
    : mUseAlphaShader(iUseAlphaShader) {
    // Created before the plate and the elements because they all take it as their parent.
    mRoot = OwnedSceneObject(Engine::Current().scene().CreateObject("Gui Complex Button"));
    mRoot->SetLayer(GuiSpace::Layer);
    // Keeping its world place (the origin): callers place the button in world space.
    if (iRoot) mRoot->transform().SetParent(&iRoot->transform());

    std::shared_ptr<Texture> texture = ResourceUtils::LoadTexture(GetTextureLocation(iTextureType));
    mButton = std::make_unique<GuiButton>(mRoot.get());
    // The alpha material whatever the flag, so the backplate's transparency always works.
    mButton->SetMaterial(ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::GuiAlpha));
    if (const std::shared_ptr<Material> material = mButton->material()) material->SetFloat(ShaderProperty::Alpha(), 1.0f);
    // Comes after SetMaterial, because the texture is written into the renderer's current material
    // and a later material would replace it.
    mButton->SetTexture(std::move(texture));
    mButton->SetSize(iSize);
    // Needs both the texture and the size set above: it takes the aspect from one and the height
    // from the other. The layout later measures the width that results.
    mButton->ApplyTextureProportionalSize();
    // Element positions are counted from the root's origin, so the plate has to be centred there.
    mButton->SetLocalPosition(glm::vec3(0.0f));

    // The smallest gap the layout tries to keep between elements, read later by
    // CalculateElementPositions.
    mSpaceWidth = iSpacing;
    for (const std::shared_ptr<ButtonConstructionElement>& element : iElements) {
        if (std::unique_ptr<InstanceElement> instance = InstanceElement::Create(mRoot.get(), element, iUseAlphaShader)) {
            mInstanceElements.push_back(std::move(instance));
        }
    }
}

void GuiComplexButton::CompleteConstruction() {
    // An empty row has nothing to place, and the plate is already in position.
    if (!mInstanceElements.empty()) CalculateElementPositions();
}

glm::vec3 GuiComplexButton::position() const { return mRoot ? mRoot->transform().position() : glm::vec3(0.0f); }

void GuiComplexButton::SetPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetPosition(iPosition);
}

glm::vec3 GuiComplexButton::localPosition() const { return mRoot ? mRoot->transform().localPosition() : glm::vec3(0.0f); }

void GuiComplexButton::SetLocalPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetLocalPosition(iPosition);
}

glm::vec3 GuiComplexButton::scale() const { return mRoot ? mRoot->transform().localScale() : glm::vec3(1.0f); }

void GuiComplexButton::SetScale(const glm::vec3& iScale) {
    if (mRoot) mRoot->transform().SetLocalScale(iScale);
}

void GuiComplexButton::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    // Deactivating the root hides the plate and the elements together. The inner button's own
    // enabled flag is not touched, so code that asks whether the plate is visible must look at the
    // hierarchy, as GuiButtonSet::IsLive does.
    if (mRoot) mRoot->SetActive(iEnabled);
}

void GuiComplexButton::SetTransparency(float iTransparency) {
    // The flag chose the elements' materials at construction, so it cannot be turned on afterwards
    // for an existing button.
    if (!mUseAlphaShader) {
        Log::Info("ComplexButton: Trying to set transparency when UseAlphaShader is disabled.");
        return;
    }
    // Clamped before the comparison, so 1.4 on an opaque button counts as 1 and changes nothing.
    const float clamped = Mathf::Clamp01(iTransparency);
    if (clamped == mTransparency) return;
    mTransparency = clamped;
    SetButtonTransparency(clamped);
    for (const std::unique_ptr<InstanceElement>& element : mInstanceElements) element->SetTransparency(clamped);
}

// Fades the plate alone and leaves the elements as they are. It works without the alpha flag, and
// it tracks its own last value apart from mTransparency.
void GuiComplexButton::SetButtonTransparency(float iTransparency) {
    const float clamped = Mathf::Clamp01(iTransparency);
    if (clamped == mButtonTransparency) return;
    mButtonTransparency = clamped;
    if (const std::shared_ptr<Material> material = mButton->material()) material->SetFloat(ShaderProperty::Alpha(), clamped);
}

// Resets the root alone; the GuiButton wrapper and the element instances live on until this object
// is destroyed.
void GuiComplexButton::Destroy() { mRoot.Reset(); }

// Spreads the elements from left to right with equal gaps: two at each end and one between
// neighbours, which makes count + 3. With a width of 2 and elements of 0.4 and 0.6, the gap is (2
// - 1) / 5 = 0.2; the row starts at -0.6, the centres fall at -0.4 and 0.3, and 0.4 is left at the
// right end.
void GuiComplexButton::CalculateElementPositions() {
    // Widths are world bounds while positions are set in the root's space, so the two agree as
    // long as the root is neither scaled nor turned in the world.
    const float width = mButton->bounds().size().x;
    const float count = static_cast<float>(mInstanceElements.size());
    auto widthOf = [](const InstanceElement& iElement) { return iElement.bounds().size().x; };
    float total = 0.0f;
    float fixed = 0.0f;
    float scalable = 0.0f;
    for (const std::unique_ptr<InstanceElement>& element : mInstanceElements) {
        const float elementWidth = widthOf(*element);
        total += elementWidth;
        (element->isRescaleAllowed() ? scalable : fixed) += elementWidth;
    }
    // Shrinking the others cannot help here. The elements then stay where they were created,
    // without a layout.
    if (width < fixed) {
        Log::Error("GuiComplexButton: Unable to assemble button; Width of unscaled elements exceeds the width of a button.");
        return;
    }
    // What remains for the elements once all the gaps have their requested width: a width of 2
    // with a spacing of 0.2 and two elements leaves 1.
    const float available = width - mSpaceWidth * (count + 3.0f);
    // When nothing may be rescaled, the row is still placed, with gaps narrower than requested.
    if (total > available && scalable > 0.0f) {
        // Fixed elements that fit the plate but not its margins would give a factor of zero or
        // less; the scalable ones then shrink to nothing instead of turning over.
        const float factor = std::max(0.0f, (available - fixed) / scalable);
        total = 0.0f;
        for (const std::unique_ptr<InstanceElement>& element : mInstanceElements) {
            // Multiplies the element's current scale, so scalable elements keep their proportions
            // to one another.
            if (element->isRescaleAllowed()) element->SetScale(element->scale() * factor);
            // Measured again instead of calculated, because the bounds have changed with the
            // scale.
            total += widthOf(*element);
        }
    }
    // Cannot be negative: the fixed widths fit the plate, and the scalable ones were shrunk if
    // they did not. Spare room widens the gaps beyond the requested spacing instead of enlarging
    // the elements.
    const float gap = (width - total) / (count + 3.0f);
    float x = -width * 0.5f + 2.0f * gap;
    for (const std::unique_ptr<InstanceElement>& element : mInstanceElements) {
        const float elementWidth = widthOf(*element);
        // x is the element's left edge, while positions refer to centres, hence the added half
        // width.
        element->SetAdjustedLocalPosition({x + elementWidth * 0.5f, 0.0f, ElementDepth});
        x += elementWidth + gap;
    }
}

}  // namespace grim
