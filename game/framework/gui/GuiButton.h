// The game's basic clickable: one textured quad on the GUI layer with a box collider. It reads no
// input itself: its owner turns a tap into a ray from its GUI camera and asks each button whether
// the ray hits it; a hit plays the button's sound. Screens use it for icon buttons and the complex
// button uses it as its backplate. A button whose mesh failed to load has no object and every
// operation falls back.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/IPositionable.h"

namespace grim {

class GuiButton : public IPositionable {
public:
    static constexpr const char* DefaultSoundClip = "GUI_Button_Open";
    static constexpr const char* DefaultMesh = "Mesh_Button_Square";
    static constexpr const char* BtnMaterialLocation = "Materials/Gui/Plane Gui Material";
    // World units a tap ray may travel to the button.
    static constexpr float RaycastDistance = 100.0f;

    enum class State { None = 0, Pressed = 1, Hover = 2 };

    // Loads the template "GUI/Mesh/" + the name (none: DefaultMesh; an empty name is kept). Without
    // it the button is logged and left without an object.
    explicit GuiButton(const Ref<SceneObject>& iRoot, const std::optional<std::string>& iMeshName = std::nullopt);
    // Built even without a mesh (logged).
    GuiButton(const Ref<SceneObject>& iRoot, std::shared_ptr<Mesh> iMesh);
    // A button drawn by an object made from a template (its own mesh, material and children): the
    // button owns it, puts it and its children on the GUI layer, and hit-tests its box collider, or
    // one fitted to its mesh when it has none. Its texture is its material's main texture. Without a
    // live object the button has none and every operation falls back.
    static std::unique_ptr<GuiButton> Adopt(OwnedSceneObject iObject);
    GuiButton(const GuiButton&) = delete;
    GuiButton& operator=(const GuiButton&) = delete;

    bool enabled() const { return mEnable; }
    // Shows or hides the quad; a hidden button never reports a hit.
    void SetEnabled(bool iEnabled);
    float size() const { return mSize; }
    // A uniform local scale, only when the value changes.
    void SetSize(float iSize);
    // The collider's size in the quad's local units: on the unit quad, the hit area this many times
    // the drawn quad.
    void SetColliderSizeMuliplyer(float iMultiplier);
    // The sound group of a hit; empty plays nothing.
    void SetSoundClipOnRaycast(const std::string& iSoundGroup);

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Stores the texture and shows it.
    void SetTexture(std::shared_ptr<Texture> iTexture);
    // Only shows the texture (the material's "_MainTex").
    void ShowTexture(const std::shared_ptr<Texture>& iTexture);
    const std::shared_ptr<Texture>& texturePressed() const { return mTexturePressed; }
    void SetTexturePressed(std::shared_ptr<Texture> iTexture) { mTexturePressed = std::move(iTexture); }
    const std::shared_ptr<Texture>& textureHover() const { return mTextureHover; }
    void SetTextureHover(std::shared_ptr<Texture> iTexture) { mTextureHover = std::move(iTexture); }
    State state() const { return mState; }
    // Shows the state's texture (falling back to `texture`); throws ArgumentOutOfRangeError naming
    // "value" for a value outside the enumeration.
    void SetState(State iState);

    glm::vec3 position() const override;
    void SetPosition(const glm::vec3& iPosition) override;
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    // World Euler angles.
    glm::vec3 rotation() const;
    void SetRotation(const glm::vec3& iDegrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& iDegrees);
    glm::vec3 localScale() const;
    void SetLocalScale(const glm::vec3& iScale);
    // The quad's world bounds; empty at the origin without an object.
    Bounds bounds() const;
    int layer() const;
    void SetLayer(int iLayer);
    // The renderer's own material (null without one).
    std::shared_ptr<Material> material() const;
    // The renderer draws iMaterial; its first change makes the renderer's own copy.
    void SetMaterial(std::shared_ptr<Material> iMaterial);
    std::string buttonName() const;
    void SetButtonName(const std::string& iName);
    const Ref<SceneObject>& gameObject() const { return mButton.get(); }

    // Scales x to the texture's width over height at the current size; nothing without a texture.
    void ApplyTextureProportionalSize();
    void Destroy();
    // True when the ray hits the enabled button within RaycastDistance; every hit plays the sound.
    bool Raycast(const Ray& iRay) const;
    // The same test without the sound: for a hit test that a tap's handler repeats.
    bool Hits(const Ray& iRay) const;

private:
    GuiButton() = default;
    void Build(const Ref<SceneObject>& iRoot, std::shared_ptr<Mesh> iMesh);
    // The collider fitted to the mesh, which the collider cannot find on its own.
    void FitCollider(const std::shared_ptr<Mesh>& iMesh);
    SceneObject* object() const { return mButton.get().get(); }

    OwnedSceneObject mButton;
    Ref<BoxCollider> mCollider;
    Ref<MeshRenderer> mMeshRenderer;
    float mSize = 1.0f;
    std::shared_ptr<Texture> mTexture;
    std::shared_ptr<Texture> mTexturePressed;
    std::shared_ptr<Texture> mTextureHover;
    State mState = State::None;
    std::string mSoundClipOnRaycast = DefaultSoundClip;
    bool mEnable = true;
};

}  // namespace grim
