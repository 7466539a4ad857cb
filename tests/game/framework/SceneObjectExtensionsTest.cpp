/*
 * Runs the helpers that parent, relayer and destroy scene objects against the scene of a real
 * engine. Each test builds its objects through the fixture, passes them to the static helpers and
 * reads the outcome back from transforms, layers and references. A reference to a destroyed object
 * tests as false, and the destruction tests rely on that.
 */
#include <gtest/gtest.h>

#include "engine/core/DeadRefError.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/framework/SceneObjectExtensions.h"

namespace grim {
namespace {

class SceneObjectExtensionsTest : public testing::Test {
protected:
    // Without iParent the object becomes a root of the scene.
    Ref<SceneObject> Create(const std::string& iName, Transform* iParent = nullptr) {
        return mEngine.scene().CreateObject(iName, iParent);
    }
    Engine mEngine;
};

TEST_F(SceneObjectExtensionsTest, AChildSitsAtItsRootAndTakesItsLayer) {
    Ref<SceneObject> root = Create("Root");
    root->SetLayer(5);
    root->transform().SetLocalPosition({1, 2, 3});
    root->transform().SetLocalEulerAngles({0, 90, 0});
    Ref<SceneObject> child = SceneObjectExtensions::CreateChild(root, "Child");
    EXPECT_EQ(child->name(), "Child");
    EXPECT_EQ(child->transform().parent(), &root->transform());
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(0.0f));
    const glm::vec3 world = child->transform().position();
    // The child has no local offset, so the root's quarter turn must not move it: its world
    // position stays at (1, 2, 3) within rounding.
    EXPECT_NEAR(glm::distance(world, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(SceneObjectExtensionsTest, WithoutALiveRootTheChildIsARootObject) {
    Ref<SceneObject> gone = Create("Gone");
    gone->Destroy();
    // Covers both ways a root can be absent: a reference that was never set and one whose object
    // has been destroyed.
    for (const Ref<SceneObject>& root : {Ref<SceneObject>(), gone}) {
        Ref<SceneObject> child = SceneObjectExtensions::CreateChild(root, "Orphan");
        EXPECT_EQ(child->transform().parent(), nullptr);
        EXPECT_EQ(child->layer(), 0);
    }
}

TEST_F(SceneObjectExtensionsTest, SetChildOfMovesTheObjectToTheTargetAndKeepsItsChildrensLayers) {
    Ref<SceneObject> target = Create("Target");
    target->SetLayer(8);
    target->transform().SetLocalPosition({-4, 0, 7});
    Ref<SceneObject> object = Create("Object");
    object->transform().SetLocalPosition({3, 4, 5});
    object->transform().SetLocalScale({2, 2, 2});
    Ref<SceneObject> inner = Create("Inner", &object->transform());
    // The local position (3, 4, 5) is dropped for zero, which puts the object at the target's (-4,
    // 0, 7), while its local scale of 2 survives. Only the object itself takes layer 8.
    SceneObjectExtensions::SetChildOf(*object, *target);
    EXPECT_EQ(object->transform().parent(), &target->transform());
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(object->transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(object->layer(), 8);
    EXPECT_EQ(inner->layer(), 0);
}

TEST_F(SceneObjectExtensionsTest, SetHierarchyLayerReachesEveryDescendantInactiveOnesToo) {
    Ref<SceneObject> root = Create("Root");
    Ref<SceneObject> child = Create("Child", &root->transform());
    Ref<SceneObject> grandchild = Create("Grandchild", &child->transform());
    // Switching the middle object off shows that the walk neither skips an inactive object nor
    // stops above its children.
    child->SetActive(false);
    Ref<SceneObject> outsider = Create("Outsider");
    SceneObjectExtensions::SetHierarchyLayer(*root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
    EXPECT_EQ(outsider->layer(), 0);
}

TEST_F(SceneObjectExtensionsTest, NullCheckDestroyToleratesGoneObjectsWhereDestroyThrows) {
    Ref<SceneObject> object = Create("Object");
    SceneObjectExtensions::NullCheckDestroy(object);
    EXPECT_FALSE(object);
    // The same reference is passed again, now dead, and then an empty one; both calls must do
    // nothing.
    EXPECT_NO_THROW(SceneObjectExtensions::NullCheckDestroy(object));
    EXPECT_NO_THROW(SceneObjectExtensions::NullCheckDestroy(Ref<SceneObject>()));
    EXPECT_THROW(SceneObjectExtensions::Destroy(object), DeadRefError);

    Ref<SceneObject> other = Create("Other");
    SceneObjectExtensions::Destroy(other);
    EXPECT_FALSE(other);
    EXPECT_FALSE(mEngine.scene().FindRoot("Other"));
}

}  // namespace
}  // namespace grim
