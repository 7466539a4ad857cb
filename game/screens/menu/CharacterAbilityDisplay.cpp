/*
 * Draws an ability's name with an icon on its left and two borders, and keeps it clear of what
 * stands to its right. The constructor builds the parts, records their full scales and leaves the
 * line hidden. The setters for ability, text, lock, mode and visibility touch the scene only when
 * the value changes, so they can be called every frame. A new ability goes from
 * SetDisplayedAbility through SetText and UpdateGuiPosition to FitText. FitLeftOf stores a right
 * limit to which later texts are fitted as well.
 */
#include "game/screens/menu/CharacterAbilityDisplay.h"

#include <algorithm>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/StringExtensions.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim::CharacterWindowUI {

const Color CharacterAbilityDisplay::ColorBlue = Color::FromBytes(67, 203, 252, 110);
const Color CharacterAbilityDisplay::ColorPurple = Color::FromBytes(224, 6, 242, 110);
const Color CharacterAbilityDisplay::ColorGold = Color::FromBytes(252, 221, 87, 150);
const Color CharacterAbilityDisplay::TextColor = Color::FromBytes(163, 255, 69, 255);

namespace {

// A longer text keeps its left edge where a text of this width would start.
constexpr float TextWidth = 0.42f;

void SetAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    if (MeshRenderer* renderer = iRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), iAlpha);
    }
}

void SetMainTexture(const Ref<MeshRenderer>& iRenderer, const std::shared_ptr<Texture>& iTexture) {
    if (MeshRenderer* renderer = iRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetTexture(ShaderProperty::MainTex(), iTexture);
    }
}

Ref<SceneObject> Plane(const Ref<SceneObject>& iRoot, const std::string& iTexture, const std::string& iName) {
    Ref<SceneObject> plane = ResourceUtils::AssemblePlaneGOFromTexture(iTexture, ResourceUtils::MaterialType::GuiAlpha, iName);
    plane->transform().SetParent(&iRoot->transform(), false);
    plane->SetLayer(iRoot->layer());
    return plane;
}

}  // namespace

// The start values of mLockedState (None) and mEnabled (true) differ from the states set here, so
// both calls get past their no-change checks and reach the scene. mMode stays None, which lets the
// first SetMode through even for Blue.
CharacterAbilityDisplay::CharacterAbilityDisplay(const Ref<SceneObject>& iRoot, int iLayer) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Character Ability Display");
    root->SetLayer(iLayer);
    mRoot = OwnedSceneObject(root);
    mIcon = CreateIcon(root, mIconRenderer);
    mBoarderUpperGO = CreateBoarders(root, mBoarderUpperRenderer);
    mBoarderLowerGO = CreateBoarders(root, mBoarderLowerRenderer);
    // Both borders are built alike, so the upper one's scale serves as the full size of both.
    mBoarderScale = mBoarderUpperGO->transform().localScale();
    mText = std::make_unique<TextMeshShadow>();
    mText->SetLayer(iLayer);
    mText->SetParent(root);
    mText->SetLocalScale(mText->localScale() * 0.0178f);
    mText->SetAnchor(TextAnchor::MiddleCenter);
    mText->SetColor(TextColor);
    // Must be recorded before UpdateGuiPosition: FitText resets the text to mTextScale, which
    // would otherwise still be 1.
    mTextScale = mText->localScale();
    UpdateGuiPosition();
    SetLockedState(LockedState::UnLocked);
    mBorderTextureBlue = ResourceUtils::LoadTexture(BoarderTextureLocation_Blue);
    mBorderTexturePink = ResourceUtils::LoadTexture(BoarderTextureLocation_Pink);
    mBorderTextureGold = ResourceUtils::LoadTexture(BoarderTextureLocation_Gold);
    SetEnabled(false);
}

Ref<SceneObject> CharacterAbilityDisplay::CreateIcon(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer) {
    Ref<SceneObject> icon = Plane(iRoot, IconTextureLocation, "Ability Icon");
    icon->transform().SetLocalScale({0.1248098f, 0.1724067f, 0.1724067f});
    outRenderer = icon->GetComponent<MeshRenderer>();
    return icon;
}

Ref<SceneObject> CharacterAbilityDisplay::CreateBoarders(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer) {
    Ref<SceneObject> line = Plane(iRoot, BoarderTextureLocation_Blue, "Ability Icon");
    line->transform().SetLocalScale(line->transform().localScale() * 0.075f);
    outRenderer = line->GetComponent<MeshRenderer>();
    return line;
}

std::string CharacterAbilityDisplay::AbilityText(DefaultStats::Ability iAbility) {
    if (iAbility == DefaultStats::Ability::None) return {};
    std::string key("Ability_");
    key.append(DefaultStats::AbilityName(iAbility));
    return TextManager::GetText(key);
}

void CharacterAbilityDisplay::SetDisplayedAbility(DefaultStats::Ability iAbility) {
    if (iAbility == mDisplayedCharacterAbility) return;
    mDisplayedCharacterAbility = iAbility;
    SetText(AbilityText(iAbility));
    SetEnabled(iAbility != DefaultStats::Ability::None);
}

void CharacterAbilityDisplay::SetText(const std::string& iText) {
    if (iText == mDisplayedText) return;
    mDisplayedText = iText;
    UpdateGuiPosition();
}

// Only UnLocked is opaque; None is drawn at half alpha like Locked.
void CharacterAbilityDisplay::SetLockedState(LockedState iState) {
    if (iState == mLockedState) return;
    mLockedState = iState;
    const float alpha = iState == LockedState::UnLocked ? 1.0f : 0.5f;
    SetAlpha(mBoarderUpperRenderer, alpha);
    SetAlpha(mBoarderLowerRenderer, alpha);
    SetAlpha(mIconRenderer, alpha);
    mText->SetAlpha(alpha);
}

// The mode is validated before it is compared, so None throws even while mMode is still None.
void CharacterAbilityDisplay::SetMode(Mode iMode) {
    const std::shared_ptr<Texture>* texture = nullptr;
    switch (iMode) {
        case Mode::Blue: texture = &mBorderTextureBlue; break;
        case Mode::Purple: texture = &mBorderTexturePink; break;
        case Mode::Gold: texture = &mBorderTextureGold; break;
        default: throw ArgumentOutOfRangeError("value", std::to_string(static_cast<int>(iMode)));
    }
    if (iMode == mMode) return;
    mMode = iMode;
    SetMainTexture(mBoarderUpperRenderer, *texture);
    SetMainTexture(mBoarderLowerRenderer, *texture);
}

void CharacterAbilityDisplay::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    mRoot->SetActive(iEnabled);
}

void CharacterAbilityDisplay::UpdateGuiPosition() {
    mIcon->transform().SetLocalPosition({-0.28f, 0.0f, -0.3f});
    FitText();
    mBoarderUpperGO->transform().SetLocalPosition({0.0f, -0.105f, -0.3f});
    mBoarderLowerGO->transform().SetLocalPosition({0.0f, 0.105f, -0.3f});
}

void CharacterAbilityDisplay::PlaceText() {
    const float width = mText->bounds().size().x;
    const float x = width > TextWidth ? (width - TextWidth) / 2.0f : 0.0f;
    mText->SetLocalPosition({x, 0.0f, -0.3f});
}

// Starts from the unbroken text at full scale, so a break or reduction made for an earlier text or
// limit does not linger. Until FitLeftOf is called the limit is infinity and the first check
// returns.
void CharacterAbilityDisplay::FitText() {
    std::string text = StringExtensions::ToUpperInvariant(mDisplayedText);
    mText->SetText(text);
    mText->SetLocalScale(mTextScale);
    PlaceText();
    if (mText->bounds().max().x <= mRightEnd) return;
    // Takes the space nearest the middle, the earlier one on a tie. In "DOUBLE COIN RUN" the
    // middle is 7 and the spaces are at 6 and 11: 4 is not less than 1, so the break goes to 6.
    // Without a space both searches give npos and nothing is broken.
    const size_t middle = text.size() / 2;
    const size_t before = text.rfind(' ', middle);
    const size_t after = text.find(' ', middle);
    size_t at = before;
    if (at == std::string::npos || (after != std::string::npos && after - middle < middle - before)) at = after;
    if (at != std::string::npos) {
        text[at] = '\n';
        mText->SetText(text);
        PlaceText();
    }
    // Measured again because a break changes the width. A text from 0.1 to 0.6 against a limit of
    // 0.5 is scaled by 0.4 / 0.5 = 0.8. The max prevents a negative factor when the text starts
    // beyond the limit, and a zero width returns before the division.
    const Bounds bounds = mText->bounds();
    if (bounds.max().x <= mRightEnd || bounds.size().x <= 0.0f) return;
    mText->SetLocalScale(mTextScale * (std::max(mRightEnd - bounds.min().x, 0.0f) / bounds.size().x));
    PlaceText();
}

// Works with world bounds, so the line must already be in its place; moving it afterwards does not
// fit it again.
void CharacterAbilityDisplay::FitLeftOf(float iRightEnd) {
    mRightEnd = iRightEnd;
    for (const Ref<SceneObject>* border : {&mBoarderUpperGO, &mBoarderLowerGO}) {
        Transform& transform = (*border)->transform();
        // Back to full length before measuring, or the ratio below would come from an already
        // shortened border.
        transform.SetLocalScale(mBoarderScale);
        const Ref<MeshRenderer> renderer = (*border)->GetComponent<MeshRenderer>();
        if (!renderer) continue;
        const Bounds full = renderer->bounds();
        const float halfLength = iRightEnd - full.center.x;
        if (full.extents.x <= halfLength || full.extents.x <= 0.0f) continue;
        glm::vec3 scale = mBoarderScale;
        // The border shrinks towards its centre, so half its length has to fit up to the limit:
        // with the centre at 0, a half length of 0.5 and a limit of 0.4, x is scaled by 0.8. A
        // centre beyond the limit gives 0, not a mirrored border.
        scale.x *= std::max(halfLength, 0.0f) / full.extents.x;
        transform.SetLocalScale(scale);
    }
    FitText();
}

glm::vec3 CharacterAbilityDisplay::localPosition() const { return mRoot->transform().localPosition(); }
void CharacterAbilityDisplay::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

// None gets the blue here, whereas SetMode throws for it.
Color CharacterAbilityDisplay::GetModeColor(Mode iMode) {
    switch (iMode) {
        case Mode::Gold: return ColorGold;
        case Mode::Purple: return ColorPurple;
        default: return ColorBlue;
    }
}

}  // namespace grim::CharacterWindowUI
