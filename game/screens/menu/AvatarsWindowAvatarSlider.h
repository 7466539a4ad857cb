// One row of icons of the avatars window: scrolled by dragging with a coasting shift, arrows fading
// in while icons lie beyond an edge, centred and still when all fit. The window owns two (characters,
// monsters), loads them when shown, lays them out, forwards the touch and updates them.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CharacterData.h"
#include "game/screens/menu/AvatarsWindow.h"
#include "game/screens/menu/AvatarsWindowAvatarIcon.h"

namespace grim {

class AvatarsWindow::AvatarSlider {
public:
    enum class SelectionShift { Left = 0, Right = 1 };

    // World units.
    static constexpr float SpaceBetweenIcons = 0.015f;
    static constexpr float IconMaxSize = 0.3f;
    static constexpr float ArrowSizeProportion = 0.065f;
    static constexpr const char* ArrowTextureLocation = "Gui/Prorotype/Menu Gui/AvatarSelection_SliderArrow";
    // How far a touch's ray reaches the row and its icons.
    static constexpr float RaycastDistance = 10.0f;

    AvatarSlider(const Ref<Camera>& iGuiCamera, float iScale);
    ~AvatarSlider();
    AvatarSlider(const AvatarSlider&) = delete;
    AvatarSlider& operator=(const AvatarSlider&) = delete;

    // One icon per listed character of the type (an event character once owned), in shop order.
    void LoadAvatars(CharacterData::CharacterType iType);
    // Fits the icons to iWidth with iYBound the row's top (its bottom with iOffsetUp false);
    // outRowHeight is 0 without icons.
    void UpdateSliderWidth(float iYBound, float iWidth, float& outRowHeight, bool iOffsetUp);
    void UpdateIconPositions();
    void UpdateArrowIndicators();
    // Null unselects every icon.
    void Select(const CharacterData* iCharacterData);
    // Scrolls just enough to show the icon.
    void FocusSliderView(const AvatarIcon& iIcon);
    // The neighbour of the selected icon; null at either end or without a selection.
    const CharacterData* GetNeighborSelection(SelectionShift iShift) const;
    bool GetHasIconForCharacter(const CharacterData& iCharacterData) const;

    // The character of the first icon the ray hits, when it hits the row.
    const CharacterData* OnInputClick(const Ray& iRay) const;
    void OnInputBegan(const Ray& iRay);
    void OnInputDrag(const Ray& iRay);
    void OnInputEnded(const Ray& iRay);
    // The coasting shift, then every icon's size and status.
    void Update(float iDeltaTime);

    float sliderShift() const { return mSliderShift; }
    // Clamped to [-maxSliderShift, 0].
    void SetSliderShift(float iShift);
    float iconSize() const { return mIconSize; }
    // A new value resizes every icon.
    void SetIconSize(float iSize);
    float leftArrowAlpha() const { return mLeftArrowAlpha; }
    void SetLeftArrowAlpha(float iAlpha);
    float rightArrowAlpha() const { return mRightArrowAlpha; }
    void SetRightArrowAlpha(float iAlpha);

    float maxSliderShift() const { return mMaxSliderShift; }
    bool sliderShiftDisabled() const { return mSliderShiftDisabled; }
    float disabledSliderOffset() const { return mDisabledSliderOffset; }
    float width() const { return mWidth; }
    float yPosition() const { return mYPosition; }
    float iconWidth() const { return mIconWidth; }
    float iconHeight() const { return mIconHeight; }
    bool sliderDrag() const { return mSliderDrag; }
    float sliderDragInertia() const { return mSliderDragInertia; }
    const AvatarIcon* selected() const { return mSelected; }
    const std::vector<std::unique_ptr<AvatarIcon>>& icons() const { return mIcons; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<BoxCollider>& collider() const { return mCollider; }
    const Ref<SceneObject>& arrowLeft() const { return mArrowLeft; }
    const Ref<SceneObject>& arrowRight() const { return mArrowRight; }

private:
    // The hit with the row's collider within reach.
    bool HitRow(const Ray& iRay, glm::vec3& outPoint) const;
    static void ApplyArrowAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha);
    void ClearIcons();

    float mScale;
    OwnedSceneObject mRoot;
    Ref<BoxCollider> mCollider;
    Ref<SceneObject> mArrowRight;
    Ref<SceneObject> mArrowLeft;
    Ref<MeshRenderer> mArrowRightRenderer;
    Ref<MeshRenderer> mArrowLeftRenderer;
    std::vector<std::unique_ptr<AvatarIcon>> mIcons;
    float mYPosition = 0.0f;
    float mWidth = 0.0f;
    bool mSliderDrag = false;
    float mSliderDragInertia = 0.0f;
    glm::vec3 mLastDragPosition{0.0f};
    float mSliderShift = 0.0f;
    float mMaxSliderShift = 0.0f;
    float mIconSize = 0.0f;
    float mIconWidth = 0.0f;
    float mIconHeight = 0.0f;
    // 0.01 at first, so the first layout's alpha reaches the renderers.
    float mLeftArrowAlpha = 0.01f;
    float mRightArrowAlpha = 0.01f;
    bool mSliderShiftDisabled = false;
    float mDisabledSliderOffset = 0.0f;
    AvatarIcon* mSelected = nullptr;
};

}  // namespace grim
