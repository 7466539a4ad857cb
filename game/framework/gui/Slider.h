// The vertical scrolling list of the menu windows: a column of rows of varying height inside a
// rectangle, dragged with a finger, coasting after release, clamped at both ends and hit-tested row
// by row on a tap. A window derives its own list, fills `mItems`, sets the rectangle from its
// layout, calls Update every frame and forwards its touches as rays.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GuiSpace.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "game/framework/gui/SliderItem.h"

namespace grim {

class Slider {
public:
    // How far behind the list's root the rows sit.
    static constexpr float SliderZDepth = 0.2f;
    static constexpr int Layer = GuiSpace::Layer;

    // Makes the list's root "Shop Slider" under the window's root.
    explicit Slider(const Ref<SceneObject>& iRoot);
    virtual ~Slider();
    Slider(const Slider&) = delete;
    Slider& operator=(const Slider&) = delete;

    // x and y: the world position of the list's top centre; width and height: the visible area.
    const Rect& rect() const { return mRect; }
    // A new rectangle moves the list to it (the shift is applied again at the next drag or coasting
    // step) and re-sizes and restacks the rows.
    void SetRect(const Rect& iRect);
    // How far the content is scrolled up, from 0 to the largest shift.
    float sliderShift() const { return mSliderShift; }
    // Clamped; the root is not moved.
    void SetSliderShift(float iShift);
    // Coasting, then every row's update.
    void Update(float iDeltaTime);
    // Stacks the rows downward from the top edge and measures how far the content can scroll.
    void UpdateItemsPosition();
    void Clear();

    void OnInputBegan(const Ray& iRay);
    void OnInputDrag(const Ray& iRay);
    void OnInputEnded(const Ray& iRay);
    // The first row in order that answers the tap, or null.
    SliderItem* OnInputClick(const Ray& iRay);

    // The first row of that type, or null.
    template <typename T>
    T* FindItem() const {
        for (const auto& item : mItems)
            if (auto* typed = dynamic_cast<T*>(item.get())) return typed;
        return nullptr;
    }
    size_t itemCount() const { return mItems.size(); }

    float maxSliderShift() const { return mMaxSliderShift; }
    float sliderDragInertia() const { return mSliderDragInertia; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }

protected:
    OwnedSceneObject mRoot;
    // In display order, top first.
    std::vector<std::unique_ptr<SliderItem>> mItems;

private:
    void PlaceRoot();

    Rect mRect;
    bool mSliderDrag = false;
    // World distance per frame while coasting.
    float mSliderDragInertia = 0.0f;
    glm::vec3 mLastDragPosition{0.0f};
    float mSliderShift = 0.0f;
    // Visible height minus content height: negative when the content can scroll.
    float mMaxSliderShift = 0.0f;
    glm::vec3 mBasePosition{0.0f};
};

}  // namespace grim
