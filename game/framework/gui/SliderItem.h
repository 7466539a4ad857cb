// One row of a scrolling list, anchored at its top-left corner and stacked by the list. Windows
// derive their own rows; items are made through Create, which finishes the building after the
// constructor so the base's steps see the row's own values.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/gui/IPositionable.h"

namespace grim {

class SliderItem : public IPositionable {
public:
    static constexpr int Layer = GuiSpace::Layer;

    template <typename T, typename... Args>
    static std::unique_ptr<T> Create(Args&&... iArgs) {
        auto item = std::make_unique<T>(std::forward<Args>(iArgs)...);
        static_cast<SliderItem&>(*item).Build();
        return item;
    }

    // Makes the item's root "Shop Item" under the list's root.
    explicit SliderItem(const Ref<SceneObject>& iRoot);
    ~SliderItem() override;
    SliderItem(const SliderItem&) = delete;
    SliderItem& operator=(const SliderItem&) = delete;

    // World space.
    glm::vec3 position() const override;
    void SetPosition(const glm::vec3& iPosition) override;
    void SetLocalPosition(const glm::vec3& iPosition);
    // World units the item takes in the column.
    virtual float height() const = 0;
    virtual void Destroy();
    virtual void ResetSize(float iWidth) = 0;
    // The item that should act on a tap through the ray, or null.
    virtual SliderItem* RaycastButton(const Ray& iRay);
    virtual void Update(float iDeltaTime);

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& backplate() const { return mBackplate.get(); }

protected:
    // The building that needs the item's own overrides; derived items run their base's first.
    virtual void Build() {}
    // Centred text on the item's layer under its root; an empty path takes the default font.
    Ref<TextMesh> CreateTextMesh(const std::string& iFontLocation = {});

    float mScale = 1.0f;
    OwnedSceneObject mRoot;
    OwnedSceneObject mBackplate;
};

}  // namespace grim
