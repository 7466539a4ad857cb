/*
 * Builds and animates a reward popup, with the Look supplying what differs between rewards, such
 * as the picture, message, glow and positions. Build records the picture's scale and the glow's
 * rotation, and each update works from those originals rather than from the current values, so
 * nothing accumulates. The picture pops in by the popup's own lifetime, while the glow follows the
 * engine's real time.
 */
#include "game/shop/RewardPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Orientation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/Easing.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiDepth.h"
#include "game/framework/gui/TextElement.h"

namespace grim {

RewardPopup::RewardPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnClose, Look iLook)
    : GuiPopup(std::move(iGuiCamera)), mOnClose(std::move(iOnClose)), mLook(std::move(iLook)) {}

RewardPopup::~RewardPopup() = default;

void RewardPopup::Build() {
    CreateBackground();
    if (!mRoot) return;
    const Ref<SceneObject>& root = mRoot.get();

    mChestPicture = GuiBuilders::AssamblePlaneObject(root, mLook.pictureScale, mLook.pictureLocation, mLook.pictureName,
                                                     ResourceUtils::MaterialType::Gui);
    mChestPictureOriginalScale = mChestPicture->transform().localScale();
    mChestPicture->transform().SetLocalEulerAngles({90.0f, 90.0f, 270.0f});

    mHeaderTM = std::make_unique<TextMeshShadow>(MessageFontLocation);
    mHeaderTM->SetLayer(Layer);
    mHeaderTM->SetParent(root);
    mHeaderTM->SetLocalScale(mHeaderTM->localScale() * mLook.messageScale);
    mHeaderTM->SetColor(Color::FromBytes(232, 229, 0, 255));
    mHeaderTM->SetText(mLook.message);

    const Ref<SceneObject> glow = GuiBuilders::AssamblePlaneObject(root, 1.0f, GlowTextureLocation, "Glow", ResourceUtils::MaterialType::GuiColorAlpha);
    glow->transform().SetLocalPosition(glm::vec3(0.0f));
    // The minus on x mirrors the glow image; its size comes from the look alone.
    glow->transform().SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f) * mLook.glowScale);
    glow->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    mGlowRaysOriginalRotation = glow->transform().localRotation();
    mGlowRaysRenderer = glow->GetComponent<MeshRenderer>();
    if (MeshRenderer* renderer = mGlowRaysRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetColor(ShaderProperty::Color(), mLook.glowColor);
    }
    mGlowRaysGO = OwnedSceneObject(glow);

    auto label = std::make_shared<TextElement>(TextManager::GetText("Button_PICKCHALLANGE"));
    mAcceptButton = GuiComplexButton::Create(root, ButtonTexture::GreenWide, {label}, 0.012f);
    buttons().Add("accept", *mAcceptButton, [this] {
        // The sound and the callback are captured by value, so running them after Disable does not
        // depend on this popup's members. The sound comes first, and either may be empty.
        GuiBuilders::CloseThenRun([this] { Disable(); }, [sound = mLook.acceptSoundGroup, onClose = mOnClose] {
            if (!sound.empty()) SoundSystem::PlayAudioClipGroup(sound, 0.5f);
            if (onClose) onClose();
        });
    });

    // Above 1 on purpose: the dimmer's shader takes it as it stands.
    SetBackgroundAlpha(BackgroundAlpha);
    mLifeTime = 0.0f;
    SoundSystem::PlayAudioClipGroup("GUI_Castle_Build", 1.0f);
    UpdateGuiPositions();
    // The lifetime is 0 here, so this sets the picture's scale to 0; without it the picture keeps
    // its full size until the first real update.
    if (mLook.startHidden) Update(0.0f);
}

void RewardPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    if (!mRoot) return;
    mChestPicture->transform().SetLocalPosition(mLook.picturePosition);
    mGlowRaysGO->transform().SetLocalPosition(mLook.picturePosition + mLook.glowOffset);
    mHeaderTM->SetLocalPosition(mLook.messagePosition);
    mAcceptButton->SetLocalPosition(mLook.buttonPosition);
}

void RewardPopup::UpdateScreen(float iDeltaTime) {
    if (!mRoot) return;
    mLifeTime += iDeltaTime;
    // The clamp holds the progress at 1 once PopInDuration has passed, leaving the picture at its
    // original scale. BackOut overshoots 1 on the way, so the picture is briefly larger than that.
    const float popIn = Easing::Ease(EaseType::BackOut, std::clamp(mLifeTime / PopInDuration, 0.0f, 1.0f));
    mChestPicture->transform().SetLocalScale(mChestPictureOriginalScale * popIn);
    const float now = Engine::Exists() ? Engine::Current().time().realtimeSinceStartup() : 0.0f;
    // Swings the glow up to 5 degrees either way, a full cycle taking about 2 * pi / 0.3 = 21
    // seconds. Without an engine the time is 0 and the glow rests at its original rotation.
    mGlowRaysGO->transform().SetLocalRotation(mGlowRaysOriginalRotation * Orientation::FromEuler({0.0f, 5.0f * std::sin(0.3f * now), 0.0f}));
    // The glow's alpha moves between 0.7 - 0.15 = 0.55 and 0.7 + 0.15 = 0.85, so it never fades
    // out fully.
    if (MeshRenderer* renderer = mGlowRaysRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material())
            material->SetFloat(ShaderProperty::Alpha(), 0.7f + 0.15f * std::sin(0.7f * now));
    }
}

}  // namespace grim
