/*
 * Scrolls a column of rows by moving their common root: the rows keep their stacked local
 * positions while the root's y follows the shift. UpdateItemsPosition measures the limit that
 * SetSliderShift clamps against, so it has to run after rows are added or change height. Dragging
 * adds the ray's movement to the shift, and the movement left at release becomes the inertia that
 * Update spends.
 */
#include "game/framework/gui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

Slider::Slider(const Ref<SceneObject>& iRoot) {
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(iRoot, "Shop Slider"));
}

Slider::~Slider() = default;

void Slider::SetRect(const Rect& iRect) {
    if (iRect == mRect) return;
    mRect = iRect;
    mBasePosition = glm::vec3(iRect.x, iRect.y, 0.0f);
    if (mRoot) mRoot->transform().SetPosition(mBasePosition);
    if (mItems.empty()) return;
    for (const auto& item : mItems) item->ResetSize(iRect.width);
    UpdateItemsPosition();
}

void Slider::SetSliderShift(float iShift) {
    // Rows totalling 5 in a rectangle 3 high give a limit of -2, so the shift runs from 0 to 2;
    // content that fits pins it at 0.
    mSliderShift = mMaxSliderShift < 0.0f ? std::clamp(iShift, 0.0f, -mMaxSliderShift) : 0.0f;
}

void Slider::PlaceRoot() {
    if (mRoot) mRoot->transform().SetPosition(mBasePosition + glm::vec3(0.0f, mSliderShift, 0.0f));
}

void Slider::UpdateItemsPosition() {
    float y = 0.0f;
    for (const auto& item : mItems) {
        item->SetLocalPosition({-mRect.width / 2.0f, y, SliderZDepth});
        y -= item->height();
    }
    mMaxSliderShift = y + mRect.height;
}

void Slider::Clear() {
    for (const auto& item : mItems) item->Destroy();
    mItems.clear();
}

void Slider::Update(float iDeltaTime) {
    if (std::abs(mSliderDragInertia) > 0.01f) {
        SetSliderShift(mSliderShift + mSliderDragInertia);
        PlaceRoot();
        // The inertia decays toward 0: a 0.05 s frame removes a fifth of it. The cap at 1 makes a
        // very long frame stop the coasting instead of reversing it.
        mSliderDragInertia += (0.0f - mSliderDragInertia) * std::min(1.0f, 4.0f * iDeltaTime);
    }
    for (const auto& item : mItems) item->Update(iDeltaTime);
}

void Slider::OnInputBegan(const Ray& iRay) {
    mSliderDragInertia = 0.0f;
    mSliderDrag = true;
    mLastDragPosition = iRay.origin;
}

void Slider::OnInputDrag(const Ray& iRay) {
    if (!mSliderDrag) return;
    SetSliderShift(mSliderShift + (iRay.origin.y - mLastDragPosition.y));
    mLastDragPosition = iRay.origin;
    PlaceRoot();
}

void Slider::OnInputEnded(const Ray& iRay) {
    if (!mSliderDrag) return;
    mSliderDrag = false;
    // Only movement since the last drag step counts, so a finger that rested before release leaves
    // no coasting.
    mSliderDragInertia = iRay.origin.y - mLastDragPosition.y;
}

SliderItem* Slider::OnInputClick(const Ray& iRay) {
    for (const auto& item : mItems) {
        if (SliderItem* answer = item->RaycastButton(iRay)) return answer;
    }
    return nullptr;
}

}  // namespace grim
