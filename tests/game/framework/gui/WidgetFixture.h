// What the widget tests share: the resource fixture's engine, context and temporary asset root,
// filled with the unit quad under the plane and button mesh paths, the opaque and alpha GUI
// materials, the three GUI fonts, pictures of known sizes, and an orthographic GUI camera of size 1
// at the origin looking along +z, as the screens build theirs.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GuiSpace.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/framework/ResourceFixture.h"

namespace grim::test {

inline void ExpectNear(const glm::vec3& iActual, const glm::vec3& iExpected, float iTolerance = 1e-5f) {
    EXPECT_NEAR(iActual.x, iExpected.x, iTolerance);
    EXPECT_NEAR(iActual.y, iExpected.y, iTolerance);
    EXPECT_NEAR(iActual.z, iExpected.z, iTolerance);
}

class WidgetFixture : public ResourceFixture {
protected:
    WidgetFixture() {
        WriteMeshTemplate(ResourceUtils::PlaneMeshLocation);
        WriteMeshTemplate("GUI/Mesh/Mesh_Button_Square");
        WriteMaterial(ResourceUtils::GetMaterialLocation(ResourceUtils::MaterialType::Gui));
        WriteText(ResourceUtils::GetMaterialLocation(ResourceUtils::MaterialType::GuiAlpha) + ".json",
                  R"({"kind": "Material", "shader": "Gui/Alpha", "floats": {"_Alpha": 0.25}})");
        WriteFont("Gui/Font/GOTHICB");
        WriteFont("Gui/Font/GOTHICB HiRes");
        WriteFont("Gui/Font/kimberley bl");
    }

    // The camera the screens draw their widgets with: orthographic, half height 1, near plane
    // behind it so objects around z = 0 are in view.
    Ref<Camera> MakeGuiCamera() {
        Ref<SceneObject> object = mEngine.scene().CreateObject("Gui Camera");
        object->SetLayer(GuiSpace::Layer);
        Ref<Camera> camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1.0f;
        camera->nearClipPlane = -10.0f;
        camera->farClipPlane = 10.0f;
        camera->cullingMask = 1 << GuiSpace::Layer;
        return camera;
    }

    // The ray a tap at a world point gives through the camera, as the screens' tap detectors build it.
    static Ray TapAt(const Camera& iCamera, const glm::vec3& iWorld) {
        return iCamera.ScreenPointToRay(iCamera.WorldToScreenPoint(iWorld));
    }
};

}  // namespace grim::test
