/*
 * Turns the monster component's state into a bar width, a separator position and a button alpha
 * once per Update, and forwards rays that hit the button to that component. UpdateGuiPositions
 * measures the camera's width and places the parts; it has to run once after construction, because
 * the full bar width and the backplate mesh don't exist before it. SetPanelState merely picks a
 * target, and Update eases mPanelShift towards it, laying the parts out again while the shift
 * still changes. Both the component and the camera may be null, which leaves an empty bar or an
 * unplaced one.
 */
#include "game/screens/run/MonsterModeIndicator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {

// Gives 0 for a null object or one without a renderer, so the layout goes on with no gap for it.
float RendererHeight(const Ref<SceneObject>& iObject) {
    const SceneObject* object = iObject.get();
    const Ref<MeshRenderer> renderer = object ? object->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds().size().y : 0.0f;
}

}  // namespace

MonsterModeIndicator::MonsterModeIndicator(const Ref<Camera>& iGuiCamera, MonsterComponent* iMonsterComponent,
                                           std::function<void()> iActivateMonster)
    : ActivateMonster(std::move(iActivateMonster)), mGuiCamera(iGuiCamera), mMonsterComponent(iMonsterComponent) {
    mRoot = OwnedSceneObject(
        GuiBuilders::CreateObject(mGuiCamera ? mGuiCamera->sceneObject().ref() : Ref<SceneObject>(), "Gui Monster Indicator"));

    // The backplate gets its mesh filter but no mesh here; the mesh depends on the screen width
    // and comes with the first UpdateGuiPositions.
    mBackplate = GuiBuilders::CreateObject(mRoot.get(), "Gui MonsterIndicator Backplate");
    mBackplateMeshFilter = mBackplate->AddComponent<MeshFilter>();
    Ref<MeshRenderer> renderer = mBackplate->AddComponent<MeshRenderer>();
    if (std::shared_ptr<Material> material = ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::Gui)) {
        renderer->SetSharedMaterial(std::move(material));
        if (std::shared_ptr<Texture> texture = ResourceUtils::LoadTexture(BackplateTextureLocation)) {
            renderer->material()->SetMainTexture(std::move(texture));
        }
    }
    mFrontplate = CreatePlate(FrontplateTextureLocation, FrontplateMeshLocation, "Gui MonsterIndicator Frontplate");
    mFrontplateSeparator = CreatePlate(SeparatorTextureLocation, SeparatorMeshLocation, "Gui MonsterIndicator Frontplate Separator");

    mMonsterBtn = std::make_unique<MonsterButton>(mRoot.get(), Layer, mScale);
    mEffectEndNotificationCurve = CurveConfig::LoadCurveConfig(EffectEndNotificationCurveLocation);
    // Needs mMonsterBtn, so it comes after the button is built.
    OnEnable();
}

Ref<SceneObject> MonsterModeIndicator::CreatePlate(const char* iTexture, const char* iMesh, const char* iName) {
    Ref<SceneObject> plate = ResourceUtils::AssableObject(iTexture, iMesh, ResourceUtils::MaterialType::Gui, iName);
    plate->SetLayer(Layer);
    plate->transform().SetParent(&mRoot->transform(), false);
    return plate;
}

void MonsterModeIndicator::OnEnable() {
    mMonsterBtn->SetEnable(ProfileManager::tutorialState() != TutorialController::TutorialState::Controls);
}

// Moves nothing itself: Update reads the state and slides the bar over the following frames.
void MonsterModeIndicator::SetPanelState(PanelState iState) {
    if (mPanelState == iState) return;
    mPanelState = iState;
}

void MonsterModeIndicator::SetEnableSeparator(bool iEnabled) {
    if (mSeparatorEnabled == iEnabled) return;
    mSeparatorEnabled = iEnabled;
    if (mFrontplateSeparator) mFrontplateSeparator->SetActive(iEnabled);
}

// Anchors the bar to the bottom edge of the view, with mPanelShift added to the heights, so a
// shift of -0.4 lowers backplate, fill, separator and button together. The z steps of 0.1 keep the
// parts at separate depths.
void MonsterModeIndicator::UpdateGuiPositions() {
    if (!mGuiCamera) return;
    const glm::vec3 bottomLeft = mGuiCamera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 bottomRight = mGuiCamera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f});
    const float width = std::fabs(bottomLeft.x - bottomRight.x);
    const float shift = mPanelShift;
    mLeftAnchore = bottomLeft;

    mBackplate->transform().SetPosition(bottomLeft + glm::vec3(0.0f, shift, 0.0f));
    // An exact comparison is enough, as an unchanged camera gives the same width again during a
    // slide. After a failed load the mesh stays null, so the next layout tries once more.
    if (!mBackplateMesh || mBackplateMeshLength != width) {
        mBackplateMesh = GenerateBackplateMesh(width);
        mBackplateMeshLength = width;
    }
    mBackplateMeshFilter->SetSharedMesh(mBackplateMesh);

    mFrontplate->transform().SetPosition(bottomLeft + glm::vec3(0.0f, shift, -0.1f));
    mFrontplateMaxSize = width;

    mFrontplateSeparator->transform().SetPosition(bottomLeft + glm::vec3(0.0f, shift, -0.2f));
    mFrontplateSeparator->transform().SetLocalScale(glm::vec3(mScale));
    const float separatorHeight = RendererHeight(mFrontplateSeparator);

    // Half the button's size turns the wanted right and bottom edges into a centre. The vector is
    // subtracted, so its negative y terms raise the button: it ends 0.005 above the separator's
    // height and 0.01 in from the right edge at scale 1.
    const glm::vec3 extents = mMonsterBtn->bounds().extents;
    mMonsterBtn->SetPosition(bottomRight -
                             glm::vec3(0.01f * mScale + extents.x, -extents.y - separatorHeight - 0.005f * mScale - shift, -0.1f));
}

std::shared_ptr<Mesh> MonsterModeIndicator::GenerateBackplateMesh(float iLength) const {
    const std::shared_ptr<Mesh> source = ResourceUtils::LoadMesh(BackplateMeshLocation);
    if (!source) {
        Log::Error(std::string("Gui Monster Indicator: Unable to load Mesh at ") + BackplateMeshLocation);
        return nullptr;
    }
    const std::vector<Color>& colors = source->colors();
    std::vector<glm::vec3> vertices = source->vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Scaling comes before the stretch, so iLength stays in world units whatever mScale is. A
        // vertex without a colour counts as unmarked and keeps its place.
        vertices[i] *= mScale;
        // The red-marked vertices form the stretchable right end.
        if (i < colors.size() && colors[i].r > 0.99f) vertices[i].x += iLength;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Generated MonsterIndicator Backpalte Mesh");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(source->triangles());
    mesh->SetUv(0, source->uv(0));
    return mesh;
}

void MonsterModeIndicator::Update(float iDeltaTime) {
    const float a = 8.0f * iDeltaTime;
    float fill = 0.0f;
    bool separator = false;
    float alpha = mMonsterBtn->alpha();
    bool blink = false;
    if (mMonsterComponent) {
        switch (mMonsterComponent->state()) {
            case MonsterComponent::State::Active: {
                const float duration = mMonsterComponent->effectDuration();
                // The bar drains with the time left: at a full width of 4, 5 of 20 seconds give a
                // fill of 1. A duration of 0 gives an empty bar instead of a division by zero.
                fill = duration > 0.0f ? mFrontplateMaxSize * (mMonsterComponent->effectTimeLeft() / duration) : 0.0f;
                separator = true;
                const float timeLeft = mMonsterComponent->effectTimeLeft();
                if (timeLeft < NotifyMonsterEffectEndingAfter) {
                    // t climbs from 0 to 1 over the last 7 seconds and drives a sine that swings
                    // alpha between 0.45 and 1.25. With 3.5 seconds left and a rate of 1, t is 0.5
                    // and alpha is sin(35) * 0.4 + 0.85, about 0.68.
                    const float t = (NotifyMonsterEffectEndingAfter - timeLeft) / NotifyMonsterEffectEndingAfter;
                    const float rate = mEffectEndNotificationCurve ? mEffectEndNotificationCurve->Evaluate(t) : 1.0f;
                    alpha = std::sin(t * rate * 70.0f) * 0.4f + 0.85f;
                    blink = true;
                }
                break;
            }
            case MonsterComponent::State::Ready:
                fill = mFrontplateMaxSize * mMonsterComponent->chargeProgress();
                // Below one percent the separator is hidden, so it doesn't mark the end of a bar
                // that is practically empty.
                separator = mMonsterComponent->chargeProgress() > 0.01f;
                break;
            case MonsterComponent::State::Disabled:
            case MonsterComponent::State::NoCharges:
                break;
        }
    }
    // The blink sets alpha directly. Outside it alpha eases to 1 from wherever the blink left it,
    // covering about 13 percent of the gap per frame at 60 frames a second.
    mMonsterBtn->SetAlpha(blink ? alpha : Mathf::Lerp(alpha, 1.0f, a));

    mFrontplate->transform().SetLocalScale({fill, mScale, 1.0f});
    SetEnableSeparator(separator);
    if (separator) mFrontplateSeparator->transform().SetPosition(mLeftAnchore + glm::vec3(fill, 0.0f, -0.2f));

    if (mMonsterComponent) {
        const float potion = mMonsterComponent->potionChargeProgression();
        const bool full = potion >= MonsterComponent::FullChargeProgression;
        mMonsterBtn->SetPotionChargeReady(full);
        // A potion at 0.5 that is short of full shows 0.41 of the ring; on reaching full the ring
        // jumps to 1, which sets the full state apart from a nearly full one.
        mMonsterBtn->SetPotionChargeProgression(full ? 1.0f : potion * PotionRingShare);
        mMonsterBtn->SetCharges(mMonsterComponent->charges());
    }

    const float target = mPanelState == PanelState::Displayed ? 0.0f : HiddenPanelOffset;
    // Covers a share of the remaining way, so the slide slows as it nears its place: from -0.4
    // towards 0, a frame of 1/60 second gives about -0.373. Once the value stops changing, the
    // layout is skipped.
    const float shift = Mathf::Lerp(mPanelShift, target, 4.0f * iDeltaTime);
    if (shift != mPanelShift) {
        mPanelShift = shift;
        UpdateGuiPositions();
    }
}

void MonsterModeIndicator::OnInputBegan(const Ray& iRay) {
    if (mMonsterBtn->Raycast(iRay)) mMonsterBtnHoldBegun = true;
}

void MonsterModeIndicator::OnInputHold(const Ray& iRay) {
    if (!mMonsterBtnHoldBegun) return;
    // Sliding off the button ends the hold, and sliding back doesn't resume it; that takes a new
    // OnInputBegan on the button.
    if (!mMonsterBtn->Raycast(iRay)) {
        mMonsterBtnHoldBegun = false;
        return;
    }
    if (mMonsterComponent) mMonsterComponent->IncrementCharge(MonsterComponent::ChargeIncrementType::Hold);
}

void MonsterModeIndicator::OnInputTap(const Ray& iRay) {
    if (mMonsterBtn->Raycast(iRay)) {
        // The transformation is attempted before this tap is counted, so the attempt doesn't
        // include the tap's own increment.
        if (ActivateMonster) ActivateMonster();
        if (mMonsterComponent) mMonsterComponent->IncrementCharge(MonsterComponent::ChargeIncrementType::Tap);
    }
    mMonsterBtnHoldBegun = false;
}

void MonsterModeIndicator::ResetDisplay() {
    SetPanelState(PanelState::Hidden);
    // The shift is set to the hidden target itself, so Update finds no distance left to slide and
    // the bar stays down until the state changes.
    mPanelShift = HiddenPanelOffset;
    UpdateGuiPositions();
}

}  // namespace grim
