/*
 * Checks a box collider on its own: ray tests, fitting to a mesh, its box and bounds in world
 * space, and the body it belongs to. Boxes are mostly made through the shared physics scene and
 * then asked directly, without a simulation step. Expected values are worked out by hand or
 * recomputed from the transform. The last two cases query the box, change something and query
 * again, so an answer kept from before the change would show up as wrong.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/BoundsProvider.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Scene.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace grim {
namespace {

// Stands in for a mesh filter: reports a fixed mesh's bounds.
class FakeMeshFilter : public ComponentOf<FakeMeshFilter, Component, BoundsProvider> {
public:
    // Bounds takes a centre and a full size, not two corners. Returning false leaves outBounds
    // untouched, which is how a filter without a mesh looks to the collider.
    bool TryGetLocalBounds(Bounds& outBounds) const override {
        if (!hasMesh) return false;
        outBounds = Bounds({0.0f, 0.5f, 0.25f}, {2.0f, 1.0f, 0.5f});
        return true;
    }
    bool hasMesh = true;
};

class BoxColliderTest : public ::testing::Test, public test::PhysicsTestScene {};

// One ray and its expected result. For a miss, distance and normal are placeholders that the test
// does not read.
struct RayCase {
    const char* name;
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;
    glm::vec3 normal;
};

// Parameterised twin of the fixture above: both take their scene and helpers from the same base,
// but TEST_P needs a fixture that knows its parameter type.
class BoxColliderRayTest : public ::testing::TestWithParam<RayCase>, public test::PhysicsTestScene {};

// A 2 x 1 x 1 box centred at (0, 0.5, 0).
TEST_P(BoxColliderRayTest, RayTestAgainstOneBox) {
    const RayCase& c = GetParam();
    Ref<BoxCollider> box = MakeBox({0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 1.0f});
    RaycastHit hit;
    // Fatal, because after an unexpected miss the fields of hit would say nothing useful.
    ASSERT_EQ(box->Raycast(c.ray, hit, c.maxDistance), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The hit point is checked against the ray at the expected distance, so a right distance with
    // a wrong point still fails.
    EXPECT_NEAR(glm::length(hit.point - c.ray.GetPoint(c.distance)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
}

// The box spans x -1 to 1, y 0 to 1 and z -0.5 to 0.5. From x = -5 the near face is 4 away, so a
// reach of 4 hits and 3.99 does not, and a ray at z = 0.6 passes outside. A ray starting inside
// hits nothing. The slanted ray drops 1.5 from y = 2.5 to the top face, arriving at x = -0.5, so
// its length is 1.5 times the square root of 2.
INSTANTIATE_TEST_SUITE_P(
    Rays, BoxColliderRayTest,
    ::testing::Values(RayCase{"FrontFace", {{-5.0f, 0.5f, 0.0f}, {1, 0, 0}}, 100.0f, true, 4.0f, {-1, 0, 0}},
                      RayCase{"FromAbove", {{0.5f, 3.0f, 0.2f}, {0, -1, 0}}, 100.0f, true, 2.0f, {0, 1, 0}},
                      RayCase{"JustWithinReach", {{-5.0f, 0.5f, 0.0f}, {1, 0, 0}}, 4.0f, true, 4.0f, {-1, 0, 0}},
                      RayCase{"BeyondReach", {{-5.0f, 0.5f, 0.0f}, {1, 0, 0}}, 3.99f, false, 0.0f, {}},
                      RayCase{"PointingAway", {{-5.0f, 0.5f, 0.0f}, {-1, 0, 0}}, 100.0f, false, 0.0f, {}},
                      RayCase{"PassingBeside", {{-5.0f, 0.5f, 0.6f}, {1, 0, 0}}, 100.0f, false, 0.0f, {}},
                      RayCase{"FromInside", {{0.0f, 0.5f, 0.0f}, {1, 0, 0}}, 100.0f, false, 0.0f, {}},
                      RayCase{"Slanted", {{-2.0f, 2.5f, 0.0f}, {0.7071068f, -0.7071068f, 0}}, 100.0f, true,
                              1.5f * 1.4142136f, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<RayCase>& iInfo) { return std::string(iInfo.param.name); });

TEST_F(BoxColliderTest, AFlatGuiQuadIsHitWithinItsScaledSize) {
    // A GUI button: a quad in its local x-z plane turned to face a camera looking along +z, scaled to
    // 0.2 units, its collider 1.3 times the quad.
    Ref<SceneObject> button = scene().CreateObject("Button");
    button->SetLayer(GuiSpace::Layer);
    button->transform().SetEulerAngles({90.0f, 180.0f, 0.0f});
    button->transform().SetLocalScale(glm::vec3(0.2f));
    Ref<BoxCollider> box = button->AddComponent<BoxCollider>();
    // The size has no thickness along local y, which the turn above points along the view. A flat
    // box must still be hit.
    box->SetSize({1.3f, 0.0f, 1.3f});
    RaycastHit hit;
    // The half width is 1.3 * 0.2 / 2 = 0.13, so 0.125 is just inside on either side and 0.135
    // below just misses.
    for (const float x : {0.0f, 0.1f, 0.125f, -0.125f}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(box->Raycast(Ray{{x, 0.0f, -10.0f}, {0, 0, 1}}, hit, 100.0f));
        EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    }
    EXPECT_FALSE(box->Raycast(Ray{{0.135f, 0.0f, -10.0f}, {0, 0, 1}}, hit, 100.0f));
    // Aimed at the middle, so only the reach of 9.9, short of the 10 to the quad, can make it
    // miss.
    EXPECT_FALSE(box->Raycast(Ray{{0.0f, 0.0f, -10.0f}, {0, 0, 1}}, hit, 9.9f));
}

TEST_F(BoxColliderTest, ADisabledOrInactiveBoxIsNeverHit) {
    Ref<BoxCollider> box = MakeBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const Ray ray{{0.0f, 0.0f, -5.0f}, {0, 0, 1}};
    RaycastHit hit;
    // Proves that the ray does hit, so the misses below come from switching the box or its object
    // off.
    ASSERT_TRUE(box->Raycast(ray, hit, 100.0f));
    box->SetEnabled(false);
    EXPECT_FALSE(box->Raycast(ray, hit, 100.0f));
    // Enabled again so that the inactive object alone explains the last miss.
    box->SetEnabled(true);
    box->sceneObject().SetActive(false);
    EXPECT_FALSE(box->Raycast(ray, hit, 100.0f));
}

TEST_F(BoxColliderTest, ATemplateBoxOutsideTheSceneAnswersRayTests) {
    // Made directly rather than by the scene, so the ray test cannot depend on the scene knowing
    // the box. The near face is at z = -0.1, which is 1.9 from the ray's start.
    SceneObject tile("Tile");
    Ref<BoxCollider> box = tile.AddComponent<BoxCollider>();
    box->SetSize({1.0f, 1.0f, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(box->Raycast(Ray{{0.0f, 0.0f, -2.0f}, {0, 0, 1}}, hit, 5.0f));
    EXPECT_NEAR(hit.distance, 1.9f, 1e-4f);
}

TEST_F(BoxColliderTest, AddedToAnObjectWithAMeshItFitsTheMeshBounds) {
    Ref<SceneObject> withMesh = scene().CreateObject("Obstacle");
    withMesh->AddComponent<FakeMeshFilter>();
    // The filter is already on the object when the collider is added, and the fit is expected
    // right away, with no call to ask for it.
    Ref<BoxCollider> fitted = withMesh->AddComponent<BoxCollider>();
    EXPECT_EQ(fitted->center(), glm::vec3(0.0f, 0.5f, 0.25f));
    EXPECT_EQ(fitted->size(), glm::vec3(2.0f, 1.0f, 0.5f));

    Ref<SceneObject> empty = scene().CreateObject("Empty filter");
    // The flag is cleared before the collider is added, so the filter reports no bounds and the
    // size is a unit cube.
    empty->AddComponent<FakeMeshFilter>()->hasMesh = false;
    EXPECT_EQ(empty->AddComponent<BoxCollider>()->size(), glm::vec3(1.0f));

    // A copy keeps the size it was given, even on an object with a mesh.
    fitted->SetSize({3.0f, 3.0f, 3.0f});
    // Fitting again during the copy would give the mesh size (2, 1, 0.5) in place of the 3 set by
    // hand.
    Ref<SceneObject> copy = scene().Instantiate(*withMesh);
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), glm::vec3(3.0f));
}

TEST_F(BoxColliderTest, BoundsAndTheClosestPointFollowTheTransform) {
    Ref<BoxCollider> box = MakeBox({1.0f, 2.0f, 3.0f}, {2.0f, 1.0f, 4.0f}, 90.0f);
    box->sceneObject().transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    box->SetCenter({0.5f, 0.0f, 0.0f});
    const Bounds bounds = box->bounds();
    // Turned a quarter: the local x size (2) lies along z, the local z size (4) along x; y doubled.
    EXPECT_NEAR(glm::length(bounds.size() - glm::vec3(4.0f, 2.0f, 2.0f)), 0.0f, 1e-4f);
    // The local centre offset of 0.5 along x is turned to -z, so z becomes 3 - 0.5 = 2.5.
    EXPECT_NEAR(glm::length(bounds.center - glm::vec3(1.0f, 2.0f, 2.5f)), 0.0f, 1e-4f);
    // The bounds reach from -1 to 3 along x, so a point at x = 10 is pulled back to 3. A point
    // already inside comes back unchanged.
    EXPECT_NEAR(glm::length(box->ClosestPointOnBounds({10.0f, 2.0f, 2.5f}) - glm::vec3(3.0f, 2.0f, 2.5f)), 0.0f, 1e-4f);
    EXPECT_EQ(box->ClosestPointOnBounds(bounds.center), bounds.center);
}

struct PoseChange {
    const char* name;
    // Gets all four objects, so a change can be made to the box or to anything above it. Most
    // entries use just one or two.
    std::function<void(SceneObject& iTop, SceneObject& iParent, BoxCollider& ioBox, SceneObject& iOther)> change;
};

TEST_F(BoxColliderTest, TheWorldBoxFollowsEveryChangeOfPoseAndSize) {
    const PoseChange changes[] = {
        {"parent moved", [](SceneObject&, SceneObject& iParent, BoxCollider&, SceneObject&) {
             iParent.transform().SetLocalPosition({0.0f, 2.0f, 5.0f});
         }},
        {"top turned", [](SceneObject& iTop, SceneObject&, BoxCollider&, SceneObject&) {
             iTop.transform().SetLocalEulerAngles({10.0f, 70.0f, 0.0f});
         }},
        {"parent scaled", [](SceneObject&, SceneObject& iParent, BoxCollider&, SceneObject&) {
             iParent.transform().SetLocalScale({2.0f, 0.5f, 3.0f});
         }},
        {"moved under another", [](SceneObject&, SceneObject&, BoxCollider& ioBox, SceneObject& iOther) {
             ioBox.transform().SetParent(&iOther.transform(), false);
         }},
        {"resized", [](SceneObject&, SceneObject&, BoxCollider& ioBox, SceneObject&) { ioBox.SetSize({4.0f, 1.0f, 0.5f}); }},
        {"centre moved", [](SceneObject&, SceneObject&, BoxCollider& ioBox, SceneObject&) { ioBox.SetCenter({0.0f, 1.0f, -1.0f}); }},
    };
    for (const PoseChange& c : changes) {
        SCOPED_TRACE(c.name);
        // Each pass builds a new hierarchy of road, tile and box, so one change does not carry
        // over into the next.
        Ref<SceneObject> top = scene().CreateObject("Road");
        top->transform().SetPosition({1.0f, 0.0f, 40.0f});
        Ref<SceneObject> parent = scene().CreateObject("Tile", &top->transform());
        parent->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        Ref<SceneObject> other = scene().CreateObject("Other");
        other->transform().SetPosition({-3.0f, 1.0f, 0.0f});
        // Uneven scale, so moving the box under this object changes its size in the world as well
        // as its place.
        other->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
        Ref<BoxCollider> box = MakeBox({0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f});
        box->transform().SetParent(&parent->transform(), false);
        box->transform().SetLocalPosition({0.5f, 0.0f, 2.0f});
        // The results are dropped on purpose. Both are asked for before the change so that a
        // stored box or stored bounds would exist and have to be renewed.
        box->worldBox();
        box->bounds();

        c.change(*top, *parent, *box, *other);
        const Transform& t = box->transform();
        const OrientedBox& shape = box->worldBox();
        EXPECT_NEAR(glm::length(shape.center - t.TransformPoint(box->center())), 0.0f, 1e-4f);
        // The absolute value keeps the half extents positive even under a negative scale.
        EXPECT_NEAR(glm::length(shape.halfExtents - glm::abs(box->size() * t.lossyScale()) * 0.5f), 0.0f, 1e-4f);
        // A direction with three different parts shows a wrong turn or swapped axes that the
        // centre and extents could miss.
        EXPECT_NEAR(glm::length(shape.ToWorldDirection({1.0f, 2.0f, 3.0f}) - t.TransformDirection({1.0f, 2.0f, 3.0f})), 0.0f, 1e-4f);
        // Exact comparison: the bounds must be those of the world box itself, not a separate
        // calculation that comes close.
        EXPECT_EQ(box->bounds(), shape.WorldBounds());
    }
}

struct BodyStep {
    const char* name;
    // Changes the hierarchy left by the steps before it, so the order of the steps matters and
    // none can be read alone.
    std::function<void(SceneObject& iTop, SceneObject& iParent, SceneObject& iBoxObject, SceneObject& iOther)> change;
    // Which object's body the box has after the change (null: none).
    std::function<SceneObject*(SceneObject& iTop, SceneObject& iParent, SceneObject& iBoxObject, SceneObject& iOther)> owner;
};

// One hierarchy changed step by step; the box is asked for its body after each step, so every answer
// but the first could come from what it found before.
TEST_F(BoxColliderTest, TheBodyIsLookedUpAgainAfterTheHierarchyOrItsBodiesChange) {
    Ref<SceneObject> top = scene().CreateObject("Car");
    Ref<SceneObject> parent = scene().CreateObject("Body", &top->transform());
    Ref<BoxCollider> box = MakeBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    box->transform().SetParent(&parent->transform(), false);
    Ref<SceneObject> other = scene().CreateObject("Elsewhere");
    const auto none = [](SceneObject&, SceneObject&, SceneObject&, SceneObject&) -> SceneObject* { return nullptr; };
    const auto theTop = [](SceneObject& iTop, SceneObject&, SceneObject&, SceneObject&) { return &iTop; };
    const auto theParent = [](SceneObject&, SceneObject& iParent, SceneObject&, SceneObject&) { return &iParent; };
    const auto itsOwn = [](SceneObject&, SceneObject&, SceneObject& iBoxObject, SceneObject&) { return &iBoxObject; };
    // The nearest body upwards wins, starting with the box's own object. After its own body is
    // destroyed the parent's counts again. Under the plain object there is none until that object
    // is put under the top, whose body is then found. Once the top's body is gone there is none
    // again, and moving back finds the parent's, which was there all along.
    const BodyStep steps[] = {
        {"no body anywhere", [](SceneObject&, SceneObject&, SceneObject&, SceneObject&) {}, none},
        {"a body on the top", [](SceneObject& iTop, SceneObject&, SceneObject&, SceneObject&) { iTop.AddComponent<Rigidbody>(); },
         theTop},
        {"a nearer body on the parent", [](SceneObject&, SceneObject& iParent, SceneObject&, SceneObject&) {
             // Disabled at once, yet still expected as the owner: a disabled body is not skipped
             // in favour of the enabled one on the top.
             iParent.AddComponent<Rigidbody>()->SetEnabled(false);
         }, theParent},
        {"its own body", [](SceneObject&, SceneObject&, SceneObject& iBoxObject, SceneObject&) {
             iBoxObject.AddComponent<Rigidbody>();
         }, itsOwn},
        {"its own body destroyed", [](SceneObject&, SceneObject&, SceneObject& iBoxObject, SceneObject&) {
             iBoxObject.GetComponent<Rigidbody>()->Destroy();
         }, theParent},
        {"moved under a plain object", [](SceneObject&, SceneObject&, SceneObject& iBoxObject, SceneObject& iOther) {
             iBoxObject.transform().SetParent(&iOther.transform());
         }, none},
        {"that object put under the top", [](SceneObject& iTop, SceneObject&, SceneObject&, SceneObject& iOther) {
             // The box's own parent link does not change here, only one further up, so watching
             // just the direct parent would miss it.
             iOther.transform().SetParent(&iTop.transform());
         }, theTop},
        {"the top's body destroyed", [](SceneObject& iTop, SceneObject&, SceneObject&, SceneObject&) {
             iTop.GetComponent<Rigidbody>()->Destroy();
         }, none},
        {"moved back under the parent", [](SceneObject&, SceneObject& iParent, SceneObject& iBoxObject, SceneObject&) {
             iBoxObject.transform().SetParent(&iParent.transform());
         }, theParent},
    };
    for (const BodyStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*top, *parent, box->sceneObject(), *other);
        SceneObject* owner = step.owner(*top, *parent, box->sceneObject(), *other);
        // Asked once in every step, including those that expect none, so that finding no body is
        // also an answer that must not outlive a change.
        const Ref<Rigidbody>& body = box->attachedRigidbody();
        if (!owner) {
            EXPECT_FALSE(body);
        } else {
            // Fatal, since the next line reads through the body.
            ASSERT_TRUE(body);
            EXPECT_EQ(&body->sceneObject(), owner);
        }
    }
}

}  // namespace
}  // namespace grim
