// A list row with a generated backplate of the row's full width: a stretched plane or a framed
// panel hanging from the row's top-left corner. Windows derive their rows from it and name the
// backplate's picture; the backplate is built once the row exists (SliderItem::Create).
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Mesh.h"
#include "game/framework/gui/SliderItem.h"

namespace grim {

class MeshFilter;

class BackplateItem : public SliderItem {
public:
    static constexpr const char* PlaneMeshLocation = "Gui/Prorotype/Popup Gui/Mesh/Popup Backplate Plane Mesh";
    static constexpr const char* FramedMeshLocation = "Gui/Prorotype/Popup Gui/Mesh/Popup Backplate Mesh";

    explicit BackplateItem(const Ref<SceneObject>& iRoot);

    virtual std::string backplateTextureLocation() const = 0;
    // True for a plain stretched plane, false for a framed panel.
    virtual bool backplateMeshIsPlane() const = 0;
    float height() const override { return 0.4f; }
    // The backplate's mesh for the width and the row's height; it keeps none when the template is missing.
    void ResetSize(float iWidth) override;

protected:
    void Build() override;

private:
    std::shared_ptr<Mesh> PlaneMesh(float iWidth, float iHeight) const;
    std::shared_ptr<Mesh> FramedMesh(float iWidth, float iHeight) const;

    Ref<MeshFilter> mMeshFilter;
};

}  // namespace grim
