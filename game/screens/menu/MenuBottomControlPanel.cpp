/*
 * Keeps one vertical shift for the whole bar and eases it towards 0 when displayed or towards the
 * hidden offset otherwise. Each change of the shift triggers a layout, which places the buttons
 * from the view's bottom corners and then moves the glow rays and indicators onto them. The
 * tutorial step decides which buttons and rays are on, and the indicators in turn depend on the
 * buttons, so the gating has to run before UpdateIndicators. A pulse requested there is held until
 * the sliding panel is close to its shown place.
 */
#include "game/screens/menu/MenuBottomControlPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/player/CharacterData.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/screens/menu/GuiButtonIndicator.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

namespace {

using TutorialState = TutorialController::TutorialState;

constexpr float IndicatorScale = 1.5f;
// Where an indicator sits in its selector's own space: over the button's upper right corner.
constexpr glm::vec3 IndicatorLocalPosition{-0.36f, 0.125f, -0.441f};
// Shifts nearer than this to 0 count as arrived.
constexpr float ArrivalDistance = 0.01f;
// Glow rays stand on their button's spot, just behind it, as the highlight popup's do.
constexpr glm::vec3 GlowBehind{0.0f, 0.0f, 0.002f};

glm::vec3 HalfSize(const GuiButton& iButton) { return iButton.bounds().extents; }

}  // namespace

// Neither gates the buttons nor lays them out. The gating first runs with ResetDisplay or
// SetEnabled(true), and positions come from a layout call by the owner or from the first change of
// shift.
MenuBottomControlPanel::MenuBottomControlPanel(Ref<Camera> iCamera, PanelState) : mCamera(std::move(iCamera)) {
    const Ref<SceneObject> parent = mCamera ? mCamera->sceneObject().ref() : Ref<SceneObject>();
    mStartSessionButton = GuiBuilders::LoadButton(parent, 0.384f, StartSessionButtonTextureLocation);
    mAvatarButton = GuiBuilders::LoadButton(parent, 0.2752f, AvatarButtonTextureLocation);
    mMonsterButton = GuiBuilders::LoadButton(parent, 0.2752f, MonsterButtonTextureLocation);
    // Beside their selectors rather than under them: the selectors are turned quads, and a child
    // would be turned with them. The layout keeps them on their selectors.
    mMonsterIndicator = std::make_unique<GuiButtonIndicator>(parent, IndicatorScale);
    mAvatarIndicator = std::make_unique<GuiButtonIndicator>(parent, IndicatorScale);
    mStartGlowRaysGO = OwnedSceneObject(InstantiateGlowRays(StartGlowRaysLocation, 1.6f));
    mCharacterGlowRaysGO = OwnedSceneObject(InstantiateGlowRays(CharacterGlowRaysLocation, 2.1f));
}

// Placed here because GuiButton and GuiButtonIndicator are incomplete types in the header.
MenuBottomControlPanel::~MenuBottomControlPanel() = default;

// Returns an empty reference without a camera or template; the gating and the layout both test for
// that.
Ref<SceneObject> MenuBottomControlPanel::InstantiateGlowRays(const char* iLocation, float iAlpha) const {
    if (!mCamera) return {};
    // A missing template is logged by the loader and the panel goes on without those rays.
    Ref<SceneObject> glow = GuiBuilders::InstantiateDecoration(mCamera->sceneObject().ref(), iLocation);
    if (!glow) return {};
    if (const Ref<MeshRenderer> renderer = glow->GetComponentInChildren<MeshRenderer>()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), iAlpha);
    }
    return glow;
}

void MenuBottomControlPanel::SetEnabled(bool iEnabled) {
    // An unchanged value returns early, so calling this again does not pick up a new tutorial
    // step; ResetDisplay does.
    if (iEnabled == mPanelEnabled) return;
    mPanelEnabled = iEnabled;
    OnEnable();
}

// Reads the tutorial step once and applies it to the buttons and rays together. At
// CharacterUpgrade, for example, the start button is off and the rays behind the characters button
// are on, which leads the player there. The > tests rely on the order of the enum's values.
void MenuBottomControlPanel::OnEnable() {
    const TutorialState state = ProfileManager::tutorialState();
    if (SceneObject* glow = mStartGlowRaysGO.get().get()) {
        glow->SetActive(state == TutorialState::Controls || state == TutorialState::MonsterTransform ||
                        state == TutorialState::MonsterRecharge);
    }
    if (SceneObject* glow = mCharacterGlowRaysGO.get().get()) glow->SetActive(state == TutorialState::CharacterUpgrade);
    mStartSessionButton->SetEnabled(state != TutorialState::CharacterUpgrade);
    mAvatarButton->SetEnabled(state > TutorialState::MonsterTransform);
    mMonsterButton->SetEnabled(state > TutorialState::Shop);
}

void MenuBottomControlPanel::Update(float iDeltaTime) {
    const float target = mPanelState == PanelState::Displayed ? 0.0f : HiddenPanelOffset;
    const float factor = std::clamp(6.0f * iDeltaTime, 0.0f, 1.0f);
    // The step is a share of what is left, so the slide starts fast and slows down. With 0.02 s
    // frames the factor is 0.12: from -0.5 the shift goes to -0.44, then to about -0.387. The
    // clamp to 1 keeps a long frame from overshooting.
    const float shift = mPanelShift + (target - mPanelShift) * factor;
    // Indicators are updated before the early return below, so they keep animating while the panel
    // rests.
    if (mAvatarIndicator->enabled()) mAvatarIndicator->Update(iDeltaTime);
    if (mMonsterIndicator->enabled()) mMonsterIndicator->Update(iDeltaTime);
    if (shift == mPanelShift) return;
    mPanelShift = shift;
    UpdateGuiPositions();
    // The slide only creeps up on 0, so being near counts as arrival. From -0.5 in 0.02 s frames
    // this takes 31 updates. Clearing the flag first makes it one pulse per request.
    if (mPulseIndicatorsOnExtendedPanel && std::abs(shift) < ArrivalDistance) {
        mPulseIndicatorsOnExtendedPanel = false;
        if (mAvatarIndicator->enabled()) mAvatarIndicator->AnimatePulse();
        if (mMonsterIndicator->enabled()) mMonsterIndicator->AnimatePulse();
    }
}

// Uses the buttons' enabled state and what is affordable at the moment of the call, so it must be
// called again after either changes. Passing false leaves an earlier pulse request pending.
void MenuBottomControlPanel::UpdateIndicators(bool iPulseIndicatorsOnExtendedPanel) {
    const bool pastTutorial = ProfileManager::tutorialState() > TutorialState::MonsterUpgrade;
    mAvatarIndicator->SetEnabled(mAvatarButton->enabled() && pastTutorial &&
                                 ShopManager::GetCanAffordAnyAvatars(CharacterData::CharacterType::Player));
    mMonsterIndicator->SetEnabled(mMonsterButton->enabled() && pastTutorial &&
                                  ShopManager::GetCanAffordAnyAvatars(CharacterData::CharacterType::Mutant));
    if (iPulseIndicatorsOnExtendedPanel) mPulseIndicatorsOnExtendedPanel = true;
}

// The first hit returns, so the remaining buttons are not tested for the same tap.
MenuBottomControlPanel::ActionFeedback MenuBottomControlPanel::Raycast(const Ray& iRay) const {
    if (mStartSessionButton->Raycast(iRay)) return ActionFeedback::StartSession;
    if (mAvatarButton->Raycast(iRay)) return ActionFeedback::Avatars;
    if (mMonsterButton->Raycast(iRay)) return ActionFeedback::Monster;
    return ActionFeedback::None;
}

void MenuBottomControlPanel::UpdateGuiPositions() {
    if (!mCamera) return;
    const glm::vec3 bottomLeft = mCamera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 bottomRight = mCamera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f});
    const float shift = mPanelShift;

    const glm::vec3 start = HalfSize(*mStartSessionButton);
    // Anchored to the bottom right corner; adding the shift to y here and in selectorsY moves the
    // whole bar as one.
    const glm::vec3 startPosition(bottomRight.x - 0.03f * mScale - start.x, bottomRight.y + 0.01f * mScale + start.y + shift, 0.0f);
    mStartSessionButton->SetPosition(startPosition);
    if (SceneObject* glow = mStartGlowRaysGO.get().get()) glow->transform().SetPosition(startPosition + GlowBehind);

    const glm::vec3 avatar = HalfSize(*mAvatarButton);
    const glm::vec3 monster = HalfSize(*mMonsterButton);
    // One third of the width left between the view's left edge and the start button once both
    // selectors are taken out. The gaps use 1.15, 0.7 and 1.15 of it, which add up to 3. With
    // edges at -1 and 1, a start half width of 0.2 and selector half widths of 0.14, it is about
    // 0.337, and the selectors are centred near -0.473 and 0.043. The abs counts on the left edge
    // being at negative x.
    const float freeWidth = (std::abs(bottomLeft.x) + (startPosition.x - start.x) - (2.0f * avatar.x + 2.0f * monster.x)) * 0.33333f;
    const float selectorsY = bottomLeft.y + shift + start.y;
    const glm::vec3 avatarPosition(bottomLeft.x + 1.15f * freeWidth + avatar.x, selectorsY, 0.0f);
    mAvatarButton->SetPosition(avatarPosition);
    if (SceneObject* glow = mCharacterGlowRaysGO.get().get()) glow->transform().SetPosition(avatarPosition + GlowBehind);
    mMonsterButton->SetPosition(
        {bottomLeft.x + 1.15f * freeWidth + 2.0f * avatar.x + 0.7f * freeWidth + monster.x, selectorsY, 0.0f});

    // Must follow the placing of the buttons, since each indicator's spot is computed through its
    // button's current transform, turn and scale included.
    for (const auto& [button, indicator] : {std::pair{mAvatarButton.get(), mAvatarIndicator.get()},
                                            std::pair{mMonsterButton.get(), mMonsterIndicator.get()}}) {
        if (const Ref<SceneObject>& object = button->gameObject()) {
            indicator->SetPosition(object->transform().TransformPoint(IndicatorLocalPosition));
        }
    }
}

// Does not move anything on screen: the shift already equals the hidden target, so Update makes no
// layout either until the state changes. The owner's layout call places the panel.
void MenuBottomControlPanel::ResetDisplay() {
    mPanelState = PanelState::Hidden;
    mPanelShift = HiddenPanelOffset;
    mPulseIndicatorsOnExtendedPanel = false;
    OnEnable();
}

// Leaves the gating as it was. The shift is already at its target, so a following Update does not
// lay the panel out; UpdateGuiPositions has to be called.
void MenuBottomControlPanel::ForceExtendDisplay() {
    mPanelState = PanelState::Displayed;
    mPanelShift = 0.0f;
    mPulseIndicatorsOnExtendedPanel = false;
}

}  // namespace grim
