/*
 * Checks the capsule's world shape against numbers worked out by hand, and the creation of physics
 * components by name. The first test reads worldShape() twice with a change of scale between, so
 * the second read must follow the transform. The second test needs no scene objects, since it
 * fills a registry of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace grim {
namespace {

class CapsuleColliderTest : public ::testing::Test, public test::PhysicsTestScene {};

TEST_F(CapsuleColliderTest, TheShapeStandsAlongYAndScalesWithTheObject) {
    Ref<SceneObject> object = scene().CreateObject("Runner Rigidbody");
    object->transform().SetPosition({1.0f, 2.0f, 3.0f});
    Ref<CapsuleCollider> capsule = object->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0.0f, 0.28f, 0.0f});
    capsule->SetRadius(0.09f);
    capsule->SetHeight(0.44f);
    // Half the height less the radius is 0.22 - 0.09 = 0.13, so the segment ends lie 0.13 either
    // side of the centre at y 2.28: 2.15 and 2.41. The bounds reach one radius lower, to 2.06.
    CapsuleShape shape = capsule->worldShape();
    EXPECT_NEAR(shape.radius, 0.09f, 1e-6f);
    EXPECT_NEAR(glm::length(shape.a - glm::vec3(1.0f, 2.15f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(shape.b - glm::vec3(1.0f, 2.41f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(capsule->bounds().min().y, 2.06f, 1e-5f);

    // The radius follows the wider of x and z; a height below the diameter leaves a sphere.
    object->transform().SetLocalScale({1.0f, 1.0f, 3.0f});
    // The radius becomes 0.09 * 3 = 0.27, and its diameter 0.54 exceeds the height 0.44, so both
    // segment ends fall together.
    shape = capsule->worldShape();
    EXPECT_NEAR(shape.radius, 0.27f, 1e-6f);
    EXPECT_NEAR(glm::length(shape.a - shape.b), 0.0f, 1e-6f);
}

TEST_F(CapsuleColliderTest, PhysicsTypesAreRegisteredByName) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    for (const char* name : {"Rigidbody", "BoxCollider", "CapsuleCollider"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<Component> made = registry.Create(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(registry.NameOf(*made), name);
    }
    // A matching name alone would not show that the right class was built, so the cast checks the
    // object's type.
    EXPECT_NE(dynamic_cast<CapsuleCollider*>(registry.Create("CapsuleCollider").get()), nullptr);
}

}  // namespace
}  // namespace grim
