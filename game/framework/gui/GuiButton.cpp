/*
 * Builds a textured quad with a box collider, or takes over an existing object, then drives its
 * transform, texture and hit test. Both public constructors end in Build, while Adopt starts from
 * an empty button and fills the same fields from the object's components. Later calls look up the
 * object, renderer or collider again and fall back to a neutral value, or do nothing, when it is
 * missing. State changes swap the shown texture and leave mTexture as the base to return to.
 */
#include "game/framework/gui/GuiButton.h"

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/SceneObjectExtensions.h"
#include "game/framework/SoundSystem.h"

namespace grim {

GuiButton::GuiButton(const Ref<SceneObject>& iRoot, const std::optional<std::string>& iMeshName) {
    // Without a name the path becomes "GUI/Mesh/Mesh_Button_Square".
    const std::string location = std::string("GUI/Mesh/") + iMeshName.value_or(DefaultMesh);
    // The button's own line is the only one a missing mesh logs.
    std::shared_ptr<Mesh> mesh;
    ResourceUtils::FindMesh(location, mesh);
    if (!mesh) {
        Log::Error("Button Initialization: Unable to load Button Mesh at (" + location + ").");
        // Leaving before Build keeps the object, renderer and collider references null, which is
        // what the fallbacks in the other methods test for.
        return;
    }
    Build(iRoot, std::move(mesh));
}

GuiButton::GuiButton(const Ref<SceneObject>& iRoot, std::shared_ptr<Mesh> iMesh) { Build(iRoot, std::move(iMesh)); }

void GuiButton::Build(const Ref<SceneObject>& iRoot, std::shared_ptr<Mesh> iMesh) {
    if (!iMesh) Log::Error("GuiButton Unable to Initialize: Mesh is null");
    // Ownership comes first because object() reads through mButton, and the next line dereferences
    // its result.
    mButton = OwnedSceneObject(Engine::Current().scene().CreateObject("Button"));
    SceneObject& button = *object();
    button.AddComponent<MeshFilter>()->SetSharedMesh(iMesh);
    button.SetLayer(GuiSpace::Layer);
    if (iRoot) button.transform().SetParent(&iRoot->transform());
    mMeshRenderer = button.AddComponent<MeshRenderer>();
    mMeshRenderer->SetSharedMaterial(ResourceUtils::LoadMaterial(BtnMaterialLocation));
    mCollider = button.AddComponent<BoxCollider>();
    // Must follow the assignment of mCollider: FitCollider returns silently when there is no
    // collider yet.
    FitCollider(iMesh);
    // World angles set after parenting, so the quad faces the camera even when iRoot is turned.
    button.transform().SetEulerAngles(GuiSpace::FacingCamera);
}

std::unique_ptr<GuiButton> GuiButton::Adopt(OwnedSceneObject iObject) {
    // The default constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GuiButton> button(new GuiButton());
    if (!iObject) return button;
    button->mButton = std::move(iObject);
    SceneObject& object = *button->object();
    // The children are moved too, because a camera made by GuiCameraRig draws a single layer and
    // would skip any left on another.
    SceneObjectExtensions::SetHierarchyLayer(object, GuiSpace::Layer);
    button->mMeshRenderer = object.GetComponent<MeshRenderer>();
    if (const MeshRenderer* renderer = button->mMeshRenderer.get()) {
        // Reads the shared material, since learning the texture is no reason to give the renderer
        // its own copy.
        if (const std::shared_ptr<Material>& material = renderer->sharedMaterial()) button->mTexture = material->mainTexture();
    }
    // The y scale is the size because ApplyTextureProportionalSize stretches x alone: a local
    // scale of (1, 0.5, 0.5) gives a size of 0.5.
    button->mSize = object.transform().localScale().y;
    button->mCollider = object.GetComponent<BoxCollider>();
    // A collider that came with the object keeps its own centre and size; fitting applies just to
    // one added here.
    if (!button->mCollider) {
        button->mCollider = object.AddComponent<BoxCollider>();
        const Ref<MeshFilter> filter = object.GetComponent<MeshFilter>();
        button->FitCollider(filter ? filter->sharedMesh() : nullptr);
    }
    // Taken from the object so that the equality test in SetEnabled works: an object that arrives
    // inactive starts as false, and SetEnabled(true) then really activates it.
    button->mEnable = object.activeSelf();
    return button;
}

void GuiButton::FitCollider(const std::shared_ptr<Mesh>& iMesh) {
    BoxCollider* collider = mCollider.get();
    // With no mesh the collider keeps the size it was created with.
    if (!iMesh || !collider) return;
    collider->SetCenter(iMesh->bounds().center);
    collider->SetSize(iMesh->bounds().size());
}

void GuiButton::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnable) return;
    // The flag changes even without an object, so enabled() still reports the last request.
    mEnable = iEnabled;
    if (SceneObject* button = object()) button->SetActive(iEnabled);
}

void GuiButton::SetSize(float iSize) {
    SceneObject* button = object();
    // Without an object the size is not stored either, so size() keeps its earlier value.
    if (iSize == mSize || !button) return;
    mSize = iSize;
    // Sets all three axes alike and so drops any stretch to the texture's shape; call
    // ApplyTextureProportionalSize afterwards to get it back.
    button->transform().SetLocalScale(glm::vec3(iSize));
}

void GuiButton::SetColliderSizeMuliplyer(float iMultiplier) {
    // Replaces the size instead of multiplying the current one: passing 2 twice leaves 2, not 4.
    // The centre set by FitCollider stays.
    if (BoxCollider* collider = mCollider.get()) collider->SetSize(glm::vec3(iMultiplier));
}

void GuiButton::SetSoundClipOnRaycast(const std::string& iSoundGroup) { mSoundClipOnRaycast = iSoundGroup; }

void GuiButton::SetTexture(std::shared_ptr<Texture> iTexture) {
    mTexture = std::move(iTexture);
    ShowTexture(mTexture);
}

void GuiButton::ShowTexture(const std::shared_ptr<Texture>& iTexture) {
    MeshRenderer* renderer = mMeshRenderer.get();
    if (!renderer) return;
    // Writes to the renderer's own material, so other buttons that share the loaded one keep their
    // texture.
    if (const std::shared_ptr<Material>& own = renderer->material()) own->SetMainTexture(iTexture);
}

void GuiButton::SetState(State iState) {
    // Repeating the current state does nothing, so a pressed or hover texture replaced in the
    // meantime appears at the next change of state.
    if (iState == mState) return;
    switch (iState) {
        case State::Hover: ShowTexture(mTextureHover ? mTextureHover : mTexture); break;
        case State::Pressed: ShowTexture(mTexturePressed ? mTexturePressed : mTexture); break;
        case State::None:
            // Without a base texture the quad keeps what it shows now.
            if (mTexture) ShowTexture(mTexture);
            break;
        // Thrown before mState is assigned, so a rejected value leaves both the state and the
        // shown texture as they were.
        default: throw ArgumentOutOfRangeError("value", std::to_string(static_cast<int>(iState)));
    }
    mState = iState;
}

glm::vec3 GuiButton::position() const {
    const SceneObject* button = object();
    return button ? button->transform().position() : glm::vec3(0.0f);
}

void GuiButton::SetPosition(const glm::vec3& iPosition) {
    if (SceneObject* button = object()) button->transform().SetPosition(iPosition);
}

glm::vec3 GuiButton::localPosition() const {
    const SceneObject* button = object();
    return button ? button->transform().localPosition() : glm::vec3(0.0f);
}

void GuiButton::SetLocalPosition(const glm::vec3& iPosition) {
    if (SceneObject* button = object()) button->transform().SetLocalPosition(iPosition);
}

glm::vec3 GuiButton::rotation() const {
    const SceneObject* button = object();
    return button ? button->transform().eulerAngles() : glm::vec3(0.0f);
}

void GuiButton::SetRotation(const glm::vec3& iDegrees) {
    if (SceneObject* button = object()) button->transform().SetEulerAngles(iDegrees);
}

glm::vec3 GuiButton::localEulerAngles() const {
    const SceneObject* button = object();
    return button ? button->transform().localEulerAngles() : glm::vec3(0.0f);
}

void GuiButton::SetLocalEulerAngles(const glm::vec3& iDegrees) {
    if (SceneObject* button = object()) button->transform().SetLocalEulerAngles(iDegrees);
}

glm::vec3 GuiButton::localScale() const {
    const SceneObject* button = object();
    // Falls back to one, the neutral scale, where positions and angles fall back to zero.
    return button ? button->transform().localScale() : glm::vec3(1.0f);
}

void GuiButton::SetLocalScale(const glm::vec3& iScale) {
    // Bypasses mSize: size() still returns the old value, and a later ApplyTextureProportionalSize
    // scales from that value again.
    if (SceneObject* button = object()) button->transform().SetLocalScale(iScale);
}

Bounds GuiButton::bounds() const {
    MeshRenderer* renderer = mMeshRenderer.get();
    return renderer ? renderer->bounds() : Bounds();
}

int GuiButton::layer() const {
    const SceneObject* button = object();
    return button ? button->layer() : GuiSpace::Layer;
}

void GuiButton::SetLayer(int iLayer) {
    if (SceneObject* button = object()) button->SetLayer(iLayer);
}

std::shared_ptr<Material> GuiButton::material() const {
    MeshRenderer* renderer = mMeshRenderer.get();
    return renderer ? renderer->material() : nullptr;
}

void GuiButton::SetMaterial(std::shared_ptr<Material> iMaterial) {
    // Shared, so a change through material() copies it instead of altering the loaded asset.
    if (MeshRenderer* renderer = mMeshRenderer.get()) renderer->SetSharedMaterial(std::move(iMaterial));
}

std::string GuiButton::buttonName() const {
    const SceneObject* button = object();
    return button ? button->name() : std::string();
}

void GuiButton::SetButtonName(const std::string& iName) {
    if (SceneObject* button = object()) button->SetName(iName);
}

void GuiButton::ApplyTextureProportionalSize() {
    SceneObject* button = object();
    // The height test also guards the division below.
    if (!mTexture || !button || mTexture->height() <= 0) return;
    // Both sides are cast first, as integer division would turn 128 / 256 into 0. A 256 by 128
    // texture gives 2, so a size of 0.5 yields the scale (1, 0.5, 0.5).
    const float aspect = static_cast<float>(mTexture->width()) / static_cast<float>(mTexture->height());
    button->transform().SetLocalScale({mSize * aspect, mSize, mSize});
}

// Releases the object alone; textures, size, state and the enabled flag keep their values.
void GuiButton::Destroy() { mButton.Reset(); }

bool GuiButton::Raycast(const Ray& iRay) const {
    if (!Hits(iRay)) return false;
    // Played during the test itself, so in GuiButtonSet::Dispatch the sound starts before the
    // button's action runs.
    if (!mSoundClipOnRaycast.empty()) SoundSystem::PlayAudioClipGroup(mSoundClipOnRaycast, 0.5f);
    return true;
}

bool GuiButton::Hits(const Ray& iRay) const {
    const BoxCollider* collider = mCollider.get();
    if (!mEnable || !collider) return false;
    RaycastHit hit;
    // The hit details are dropped; callers learn just whether the ray met the collider.
    return collider->Raycast(iRay, hit, RaycastDistance);
}

}  // namespace grim
