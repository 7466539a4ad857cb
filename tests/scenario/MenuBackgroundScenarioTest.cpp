// The character and monster windows' background as the player sees it: facing the camera and over
// the whole view, at the back of the camera's depth.
#include <gtest/gtest.h>

#include "engine/core/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/scenario/AvatarWindowsFixture.h"

namespace grim {
namespace {

using MenuBackgroundScenarioTest = test::AvatarWindowsFixture;

// Compares the backplate's world bounds with the world positions of the view's corners, so it
// holds for whatever size the camera and the mesh have.
TEST_F(MenuBackgroundScenarioTest, TheCharacterAndMonsterWindowsBackgroundsCoverTheWholeView) {
    for (const State state : {State::Avatars, State::Monsters}) {
        SCOPED_TRACE(static_cast<int>(state));
        Show(state, TutorialState::Completed);
        // The two windows have different types, and a conditional needs one common type: the cast
        // of the first branch to the base lets the second convert to it.
        const CharacterWindowUI::CharacterWindowBase& window =
            state == State::Avatars ? static_cast<const CharacterWindowUI::CharacterWindowBase&>(characters()) : monsters();
        const Ref<SceneObject>& backplate = window.backplate();
        ASSERT_TRUE(backplate);
        EXPECT_TRUE(backplate->activeInHierarchy());
        const Ref<MeshRenderer> renderer = backplate->GetComponentInChildren<MeshRenderer>();
        ASSERT_TRUE(renderer);
        const Bounds bounds = renderer->bounds();
        const Camera& camera = *window.guiCamera();
        // (0, 0) and (1, 1) are opposite corners of the viewport, so together they bound the view
        // in x and y.
        const glm::vec3 viewMin = camera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
        const glm::vec3 viewMax = camera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
        // The bounds are aligned to the world axes, so a tilted plate would show some thickness in
        // z.
        EXPECT_NEAR(bounds.size().z, 0.0f, 1e-4f);
        EXPECT_LE(bounds.min().x, viewMin.x);
        EXPECT_GE(bounds.max().x, viewMax.x);
        EXPECT_LE(bounds.min().y, viewMin.y);
        EXPECT_GE(bounds.max().y, viewMax.y);
        // The camera looks towards growing z, so this difference is the plate's distance; outside
        // the two clip planes it would not be drawn.
        const float depth = bounds.center.z - camera.transform().position().z;
        EXPECT_GT(depth, camera.nearClipPlane);
        EXPECT_LT(depth, camera.farClipPlane);
    }
}

}  // namespace
}  // namespace grim
