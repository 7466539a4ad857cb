// The avatars window's middle background as the player sees it: facing the camera, across the
// whole view and over the band between the two rows' bars, behind them.
#include <gtest/gtest.h>

#include "engine/core/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/screens/menu/AvatarsWindowFixture.h"

namespace grim {
namespace {

using AvatarsWindowBackgroundTest = test::AvatarsWindowFixture;

Bounds WorldBounds(const Ref<SceneObject>& iObject) {
    const Ref<MeshRenderer> renderer = iObject ? iObject->GetComponentInChildren<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds() : Bounds();
}

TEST_F(AvatarsWindowBackgroundTest, TheMiddleBackgroundFacesTheCameraAndCoversTheBandBetweenTheBars) {
    Show();
    ASSERT_TRUE(mWindow->middleMenuBackplate());
    EXPECT_TRUE(mWindow->middleMenuBackplate()->activeInHierarchy());
    const Bounds middle = WorldBounds(mWindow->middleMenuBackplate());
    const Bounds upper = WorldBounds(mWindow->upperMenuBackplate());
    const Bounds lower = WorldBounds(mWindow->lowerMenuBackplate());
    const glm::vec3 viewMin = WindowCamera().ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 viewMax = WindowCamera().ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    ASSERT_GT(upper.min().y, lower.max().y) << "the bars leave no band between them";
    // Flat towards the camera, not edge-on.
    EXPECT_NEAR(middle.size().z, 0.0f, 1e-4f);
    EXPECT_LE(middle.min().x, viewMin.x + 1e-4f);
    EXPECT_GE(middle.max().x, viewMax.x - 1e-4f);
    EXPECT_LE(middle.min().y, lower.max().y + 1e-4f);
    EXPECT_GE(middle.max().y, upper.min().y - 1e-4f);
    // Behind the bars, in front of the camera's far plane.
    EXPECT_GT(middle.center.z, upper.center.z);
    EXPECT_GT(middle.center.z, lower.center.z);
    EXPECT_LT(middle.center.z, WindowCamera().transform().position().z + WindowCamera().farClipPlane);
}

}  // namespace
}  // namespace grim
