/*
 * Exercises the rotation conventions and the transform hierarchy: angles in degrees become
 * quaternions, local poses combine down the parent chain into world poses, and points map both
 * ways. Tests of the hierarchy build objects in a fresh engine's scene, change local values or
 * parents, and read the result back. The later ones check what has to stay current between reads:
 * the cached world pose, the calls to watchers and the active state, each of which can be affected
 * by a change higher up the chain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DeadRefError.h"
#include "engine/core/Engine.h"
#include "engine/core/Orientation.h"
#include "engine/core/Transform.h"

namespace grim {
namespace {

// The tolerance is absolute and applies to each component on its own. Sines, cosines and chained
// products leave small float errors, so exact comparison would fail; tests with longer
// calculations pass a looser 1e-3.
void ExpectNear(const glm::vec3& iActual, const glm::vec3& iExpected, float iTolerance = 1e-4f) {
    EXPECT_NEAR(iActual.x, iExpected.x, iTolerance);
    EXPECT_NEAR(iActual.y, iExpected.y, iTolerance);
    EXPECT_NEAR(iActual.z, iExpected.z, iTolerance);
}

// One turn to check: angles in degrees about x, y and z, a vector, and where the turn must take
// it.
struct EulerCase {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};

TEST(TransformTest, EulerAnglesFollowTheEngineConventions) {
    // The second case fixes the order of turns: z takes +x to +y, then x takes +y to +z. With x
    // first, +x would stay put and end at +y instead.
    const EulerCase cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},    // yaw turns +x into -z
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},    // z first, then x
        {{90, 180, 0}, {0, 1, 0}, {0, 0, -1}},  // an x-z quad faces a camera looking along +z
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Orientation::FromEuler(c.euler) * c.input, c.expected);
    }
}

// Euler angles make one rotation: z first, then x, then y, whatever the angles' range.
TEST(TransformTest, EulerAnglesComposeTheirThreeAxisTurns) {
    // The last case goes beyond a full turn on purpose. A quaternion and its negative are the same
    // rotation, yet the components are compared one by one, so the sign counts too: wrapping 359
    // to -1 degrees would flip it and fail.
    const glm::vec3 cases[] = {{0, 0, 0},     {30, 0, 0},      {0, -45, 0},   {0, 0, 200},
                               {10, 20, 30},  {-80, 170, -95}, {90, 90, 90},  {359, 721, -540}};
    for (const glm::vec3& euler : cases) {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        // In a quaternion product the rightmost factor acts first, so this reads z, x, y from
        // right to left.
        const glm::quat composed = Orientation::AngleAxis(euler.y, {0, 1, 0}) * Orientation::AngleAxis(euler.x, {1, 0, 0}) *
                                   Orientation::AngleAxis(euler.z, {0, 0, 1});
        const glm::quat rotation = Orientation::FromEuler(euler);
        EXPECT_NEAR(rotation.w, composed.w, 1e-6f);
        EXPECT_NEAR(rotation.x, composed.x, 1e-6f);
        EXPECT_NEAR(rotation.y, composed.y, 1e-6f);
        EXPECT_NEAR(rotation.z, composed.z, 1e-6f);
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-6f);
    }
}

TEST(TransformTest, HeadingTurnsXIntoTravelDirection) {
    for (float heading : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f, 315.0f}) {
        SCOPED_TRACE(heading);
        const float radians = glm::radians(heading);
        // Turning +x about the y axis by a heading h gives (cos h, 0, -sin h), so heading 90
        // travels along -z and 270 along +z.
        const glm::vec3 expected{std::cos(radians), 0.0f, -std::sin(radians)};
        ExpectNear(Orientation::FromEuler({0, heading, 0}) * glm::vec3(1, 0, 0), expected);
        ExpectNear(Orientation::HeadingDirection(heading), expected);
    }
}

TEST(TransformTest, EulerAnglesReadBackAsLastSet) {
    Engine engine;
    auto object = engine.scene().CreateObject("quad");
    Transform& transform = object->transform();
    // 450 degrees must come back as 450, not 90. The rotation alone can't tell them apart, so the
    // angles last set have to be kept beside it. The object has no parent, which makes its world
    // angles equal to its local ones.
    for (glm::vec3 euler : {glm::vec3(90, 180, 0), glm::vec3(0, 450, 0), glm::vec3(-30, 10, 200)}) {
        transform.SetLocalEulerAngles(euler);
        ExpectNear(transform.localEulerAngles(), euler);
        ExpectNear(transform.eulerAngles(), euler);
    }
    // Set another way, the angles are derived from the rotation and describe the same turn.
    transform.SetLocalRotation(Orientation::FromEuler({20, 40, 60}));
    ExpectNear(transform.localEulerAngles(), {20, 40, 60}, 1e-3f);
}

TEST(TransformTest, DecomposedEulerAnglesRebuildTheRotation) {
    // At x = 90 or -90 the y and z turns share an axis, so many pairs of angles give the same
    // rotation, and at x = 170 another triple with a smaller x does. The angles may therefore
    // differ from those put in; what has to match is where the rebuilt rotation takes a vector.
    for (glm::vec3 euler : {glm::vec3(10, 20, 30), glm::vec3(90, 45, 0), glm::vec3(-90, 10, 0), glm::vec3(170, 300, 80)}) {
        const glm::quat rotation = Orientation::FromEuler(euler);
        const glm::quat rebuilt = Orientation::FromEuler(Orientation::ToEuler(rotation));
        ExpectNear(rebuilt * glm::vec3(1, 2, 3), rotation * glm::vec3(1, 2, 3), 1e-3f);
    }
}

TEST(TransformTest, PointsRoundTripThroughRotatedAndMirroredParent) {
    Engine engine;
    auto parent = engine.scene().CreateObject("parent");
    auto child = engine.scene().CreateObject("child", &parent->transform());
    parent->transform().SetLocalPosition({3, -2, 5});
    parent->transform().SetLocalEulerAngles({15, 120, -40});
    // The negative x scale mirrors, and unequal scales above a rotated child skew its space. The
    // way back must undo the whole chain; reversing a single rotation and scale would miss the
    // skew.
    parent->transform().SetLocalScale({-2, 0.5f, 3});
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalEulerAngles({0, 30, 0});

    const glm::vec3 local{0.25f, -1.5f, 2.0f};
    const glm::vec3 world = child->transform().TransformPoint(local);
    ExpectNear(child->transform().InverseTransformPoint(world), local);
    ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint(local)), local);
    const glm::vec3 direction = glm::normalize(glm::vec3(1, 1, 0));
    ExpectNear(child->transform().InverseTransformDirection(child->transform().TransformDirection(direction)), direction);
    // A child's world position is its local position seen as a point in the parent's space, so
    // both routes must agree.
    ExpectNear(child->transform().position(), parent->transform().TransformPoint({1, 2, 3}));
}

TEST(TransformTest, ZeroScaleMapsToZeroInsteadOfInfinity) {
    Engine engine;
    auto object = engine.scene().CreateObject("flat");
    // With no height left, y can't be recovered: dividing 5 by a scale of 0 would give infinity.
    // That axis yields 0, while x and z still divide by 1 and come back as 2 and 3.
    object->transform().SetLocalScale({1, 0, 1});
    const glm::vec3 local = object->transform().InverseTransformPoint({2, 5, 3});
    ExpectNear(local, {2, 0, 3});
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Engine engine;
    auto parent = engine.scene().CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});

    auto kept = engine.scene().CreateObject("kept");
    kept->transform().SetLocalPosition({1, 2, 3});
    // Keeping the world pose means rewriting the local one to cancel the parent's move, quarter
    // turn and doubling. Without that, the world scale would read 2 instead of 1.
    kept->transform().SetParent(&parent->transform(), true);
    ExpectNear(kept->transform().position(), {1, 2, 3});
    ExpectNear(kept->transform().lossyScale(), {1, 1, 1});
    ExpectNear(kept->transform().forward(), {0, 0, 1});

    auto moved = engine.scene().CreateObject("moved");
    moved->transform().SetLocalPosition({1, 0, 0});
    // Here the local values stay and the world pose moves: (1, 0, 0) doubles to (2, 0, 0), the
    // quarter turn takes it to (0, 0, -2), and the parent's position makes it (10, 0, -2).
    moved->transform().SetParent(&parent->transform(), false);
    ExpectNear(moved->transform().localPosition(), {1, 0, 0});
    ExpectNear(moved->transform().position(), {10, 0, -2});
}

TEST(TransformTest, ADestroyedObjectTakesNoPartInTheHierarchy) {
    Engine engine;
    auto gone = engine.scene().CreateObject("gone");
    // Taken before the destruction, so that the calls below can still be handed the dead object's
    // transform.
    Transform& goneTransform = gone->transform();
    auto child = engine.scene().CreateObject("child");
    gone->Destroy();

    // Its memory goes at the frame's end; a link either way would outlive it.
    EXPECT_THROW(child->transform().SetParent(&goneTransform), DeadRefError);
    EXPECT_THROW(goneTransform.SetParent(&child->transform()), DeadRefError);
    EXPECT_THROW(engine.scene().CreateObject("late", &goneTransform), DeadRefError);
    // Built on its own, outside the scene, so it doesn't add to the object count checked at the
    // end.
    SceneObject source("source");
    EXPECT_THROW(engine.scene().Instantiate(source, &goneTransform), DeadRefError);
    EXPECT_EQ(child->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().childCount(), 0u);

    // The step ends the frame and removes the destroyed object. A count of 1 then leaves just the
    // child, which also shows that the refused creation and the refused copy left nothing behind
    // in the scene.
    engine.Step(0.016f);
    EXPECT_EQ(engine.scene().objectCount(), 1u);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_TRUE(engine.scene().FindRoot("child"));
}

TEST(TransformTest, TranslateAndLookAtUseOwnAxes) {
    Engine engine;
    auto object = engine.scene().CreateObject("mover");
    object->transform().SetLocalEulerAngles({0, 90, 0});
    // After the quarter turn the object's own +x points along world -z, so the step ends at (0, 0,
    // -1). The second call passes true to move along world axes instead: 2 along z leads to (0, 0,
    // 1).
    object->transform().Translate({1, 0, 0});
    ExpectNear(object->transform().position(), {0, 0, -1});
    object->transform().Translate({0, 0, 2}, true);
    ExpectNear(object->transform().position(), {0, 0, 1});

    // From (0, 0, 1) the target lies straight along +x, which is where forward must then point.
    object->transform().LookAt({5, 0, 1});
    ExpectNear(object->transform().forward(), {1, 0, 0});
    ExpectNear(object->transform().up(), {0, 1, 0});
}

TEST(TransformTest, FindsChildrenByNameAndPath) {
    Engine engine;
    auto root = engine.scene().CreateObject("root");
    auto a = engine.scene().CreateObject("a", &root->transform());
    auto b = engine.scene().CreateObject("b", &a->transform());
    auto hidden = engine.scene().CreateObject("hidden", &b->transform());
    // Switching off a branch must not hide it from the searches below, which still return objects
    // beneath it.
    a->SetActive(false);

    EXPECT_EQ(root->transform().Find("a"), &a->transform());
    EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
    // A plain name matches direct children, and this one is a grandchild, so it takes a path or
    // the deep search to reach it.
    EXPECT_EQ(root->transform().Find("b"), nullptr);
    EXPECT_EQ(root->transform().FindDeep("hidden"), &hidden->transform());
    EXPECT_TRUE(hidden->transform().IsChildOf(root->transform()));
    EXPECT_FALSE(root->transform().IsChildOf(hidden->transform()));
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_TRUE(hidden->activeSelf());
}

// The world pose of a three-deep chain, composed from the local poses without any cache.
struct Composed {
    // The starting values are the identity, so the first link of the chain comes through
    // unchanged. The quaternion's first number is w.
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    glm::mat4 matrix{1};
};

// Serves as the independent answer for the cache test: it reads local values and parents alone, so
// a stale world pose can't slip into the expectation. Scales are multiplied separately because the
// matrix may hold a skew that no scale vector can express.
Composed Compose(const Transform& iLeaf) {
    Composed composed;
    std::vector<const Transform*> chain;
    // The walk goes from the leaf up, and inserting at the front turns it round, since parents
    // must be multiplied in before their children.
    for (const Transform* t = &iLeaf; t; t = t->parent()) chain.insert(chain.begin(), t);
    for (const Transform* t : chain) {
        composed.rotation = composed.rotation * t->localRotation();
        composed.scale = composed.scale * t->localScale();
        glm::mat4 local = glm::mat4_cast(t->localRotation());
        // Scaling the columns of the rotation matrix applies the scale before the rotation, and
        // the fourth column then adds the position last.
        local[0] *= t->localScale().x;
        local[1] *= t->localScale().y;
        local[2] *= t->localScale().z;
        local[3] = glm::vec4(t->localPosition(), 1);
        composed.matrix = composed.matrix * local;
    }
    return composed;
}

// A named change to the chain top, middle, leaf. The fourth transform stands outside the chain
// until a case moves something under it.
struct PoseChange {
    const char* name;
    std::function<void(Transform& iTop, Transform& iMiddle, Transform& iLeaf, Transform& iOther)> change;
};

TEST(TransformTest, CachedWorldPoseFollowsEveryChangeAbove) {
    const PoseChange changes[] = {
        {"top turned", [](Transform& iTop, Transform&, Transform&, Transform&) { iTop.SetLocalEulerAngles({10, 70, -20}); }},
        {"top scaled", [](Transform& iTop, Transform&, Transform&, Transform&) { iTop.SetLocalScale({2, -1, 0.5f}); }},
        {"middle moved", [](Transform&, Transform& iMiddle, Transform&, Transform&) { iMiddle.SetLocalPosition({0, 4, 1}); }},
        {"middle rotated", [](Transform&, Transform& iMiddle, Transform&, Transform&) { iMiddle.SetRotation(Orientation::FromEuler({0, 0, 45})); }},
        {"middle moved under another",
         [](Transform&, Transform& iMiddle, Transform&, Transform& iOther) { iMiddle.SetParent(&iOther, false); }},
        {"leaf made a root", [](Transform&, Transform&, Transform& iLeaf, Transform&) { iLeaf.SetParent(nullptr, true); }},
    };
    for (const PoseChange& c : changes) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps one change from leaking into the next.
        Engine engine;
        auto top = engine.scene().CreateObject("top");
        auto middle = engine.scene().CreateObject("middle", &top->transform());
        auto leaf = engine.scene().CreateObject("leaf", &middle->transform());
        auto other = engine.scene().CreateObject("other");
        top->transform().SetLocalPosition({1, 2, 3});
        top->transform().SetLocalEulerAngles({0, 30, 0});
        middle->transform().SetLocalScale({1, 3, 1});
        middle->transform().SetLocalEulerAngles({20, 0, 0});
        leaf->transform().SetLocalPosition({0.5f, 0, -2});
        other->transform().SetLocalEulerAngles({0, -90, 10});
        other->transform().SetLocalScale({0.5f, 0.5f, 2});
        // Read everything once so every cache is filled before the change.
        const glm::vec3 probe{0.3f, -1.2f, 2.5f};
        leaf->transform().InverseTransformPoint(probe);
        leaf->transform().rotation();
        leaf->transform().lossyScale();

        // Nothing reads the leaf between the change and the checks, so a cache that wasn't told
        // about it would answer with the old pose.
        c.change(top->transform(), middle->transform(), leaf->transform(), other->transform());
        const Transform& t = leaf->transform();
        const Composed expected = Compose(t);
        // The rotations are compared by their effect on a vector, so a quaternion of opposite sign
        // still passes.
        ExpectNear(t.rotation() * glm::vec3(1, 2, 3), expected.rotation * glm::vec3(1, 2, 3));
        ExpectNear(t.lossyScale(), expected.scale);
        ExpectNear(t.position(), glm::vec3(expected.matrix[3]));
        ExpectNear(t.InverseTransformPoint(probe), glm::vec3(glm::inverse(expected.matrix) * glm::vec4(probe, 1)), 1e-3f);
    }
}

class CountingWatcher : public Transform::Watcher {
public:
    void OnPlacementChanged() override { ++heard; }
    int heard = 0;
};

// A change to the objects, the number of calls the leaf's watcher must get from it, and whether
// the leaf's world revision must move. The two are separate because a layer change is reported
// without touching the pose.
struct WatchCase {
    const char* name;
    std::function<void(SceneObject& iTop, SceneObject& iLeaf, SceneObject& iOther, CountingWatcher& ioWatcher)> change;
    int heard;
    bool poseChanged;
};

TEST(TransformTest, AWatcherHearsEachChangeOfPoseOrLayerOnceUntilThePoseIsRead) {
    const WatchCase cases[] = {
        {"only reads", [](SceneObject& iTop, SceneObject& iLeaf, SceneObject&, CountingWatcher&) {
             // Reading must not count as a change, or a watcher that reads the pose would set off
             // further calls.
             iTop.transform().rotation();
             iLeaf.transform().position();
         }, 0, false},
        {"leaf moved", [](SceneObject&, SceneObject& iLeaf, SceneObject&, CountingWatcher&) {
             iLeaf.transform().SetLocalPosition({1, 0, 0});
         }, 1, true},
        {"top turned", [](SceneObject& iTop, SceneObject&, SceneObject&, CountingWatcher&) {
             iTop.transform().SetLocalEulerAngles({0, 45, 0});
         }, 1, true},
        {"leaf moved twice unread", [](SceneObject&, SceneObject& iLeaf, SceneObject&, CountingWatcher&) {
             // The first move already reports the pose as outdated. Until somebody reads it, a
             // second move tells the watcher nothing new, so two moves make one call.
             iLeaf.transform().SetLocalPosition({1, 0, 0});
             iLeaf.transform().SetLocalPosition({2, 0, 0});
         }, 1, true},
        {"leaf moved, read, moved", [](SceneObject&, SceneObject& iLeaf, SceneObject&, CountingWatcher&) {
             iLeaf.transform().SetLocalPosition({1, 0, 0});
             // This read makes the pose current again, so the next move is reported: two calls in
             // all.
             iLeaf.transform().position();
             iLeaf.transform().SetLocalPosition({2, 0, 0});
         }, 2, true},
        {"top scaled, leaf read, top scaled", [](SceneObject& iTop, SceneObject& iLeaf, SceneObject&, CountingWatcher&) {
             iTop.transform().SetLocalScale({2, 2, 2});
             iLeaf.transform().lossyScale();
             iTop.transform().SetLocalScale({3, 3, 3});
         }, 2, true},
        {"leaf under another", [](SceneObject&, SceneObject& iLeaf, SceneObject& iOther, CountingWatcher&) {
             // The world pose is kept, so its values stay the same, yet the change is still
             // reported and the revision still moves. A new revision means the pose may differ,
             // not that it does.
             iLeaf.transform().SetParent(&iOther.transform(), true);
         }, 1, true},
        {"leaf's layer changed", [](SceneObject&, SceneObject& iLeaf, SceneObject&, CountingWatcher&) { iLeaf.SetLayer(5); },
         1, false},
        {"leaf's layer set as it was", [](SceneObject&, SceneObject& iLeaf, SceneObject&, CountingWatcher&) { iLeaf.SetLayer(0); },
         0, false},
        {"top's layer changed", [](SceneObject& iTop, SceneObject&, SceneObject&, CountingWatcher&) { iTop.SetLayer(5); },
         0, false},
        {"watcher left, then leaf moved", [](SceneObject&, SceneObject& iLeaf, SceneObject&, CountingWatcher& ioWatcher) {
             // Leaving stops the calls but not the bookkeeping: the revision still moves. The
             // removal at the end of the loop then meets a watcher that is already gone and must
             // accept that.
             iLeaf.transform().RemoveWatcher(ioWatcher);
             iLeaf.transform().SetLocalPosition({1, 0, 0});
         }, 0, true},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto top = engine.scene().CreateObject("top");
        auto leaf = engine.scene().CreateObject("leaf", &top->transform());
        auto other = engine.scene().CreateObject("other");
        other->transform().SetLocalPosition({0, 3, 0});
        CountingWatcher watcher;
        leaf->transform().AddWatcher(watcher);
        // Adding the same watcher again must have no effect; otherwise a single change would be
        // counted twice.
        leaf->transform().AddWatcher(watcher);
        // The pose has to be read before the change, because a pose that is still outdated would
        // swallow the first call.
        leaf->transform().position();
        const uint64_t revision = leaf->transform().worldRevision();

        c.change(*top, *leaf, *other, watcher);
        EXPECT_EQ(watcher.heard, c.heard);
        EXPECT_EQ(leaf->transform().worldRevision() != revision, c.poseChanged);
        // The watcher is declared after the engine and goes out of scope first, so it leaves the
        // leaf while both still exist.
        leaf->transform().RemoveWatcher(watcher);
    }
}

TEST(TransformTest, ActiveInHierarchyFollowsFlagsAndParents) {
    Engine engine;
    auto top = engine.scene().CreateObject("top");
    auto middle = engine.scene().CreateObject("middle", &top->transform());
    auto leaf = engine.scene().CreateObject("leaf", &middle->transform());
    auto off = engine.scene().CreateObject("off");
    off->SetActive(false);
    // Raw, so the destroyed leaf can still be asked until the frame's end.
    SceneObject* leafObject = leaf.get();
    // Gives one digit each for top, middle and leaf, in that order, asked afresh at every call;
    // \"101\" means that just the middle is inactive.
    auto state = [&] {
        return std::string(top->activeInHierarchy() ? "1" : "0") + (middle->activeInHierarchy() ? "1" : "0") +
               (leafObject->activeInHierarchy() ? "1" : "0");
    };
    EXPECT_EQ(state(), "111");
    top->SetActive(false);
    EXPECT_EQ(state(), "000");
    // Changed while the top is off, so nothing shows yet. Once the top is on again, the middle's
    // own flag holds it and the leaf back.
    middle->SetActive(false);
    top->SetActive(true);
    EXPECT_EQ(state(), "100");
    // Away from the inactive middle, the leaf is active at once: its own flag was on all along.
    leaf->transform().SetParent(&top->transform());
    EXPECT_EQ(state(), "101");
    leaf->transform().SetParent(&off->transform());
    EXPECT_EQ(state(), "100");
    off->SetActive(true);
    EXPECT_EQ(state(), "101");
    // Destruction counts as inactive straight away, without waiting for the end of the frame, even
    // though the leaf's flag and its parent are on.
    leaf->Destroy();
    EXPECT_EQ(state(), "100");
    middle->SetActive(true);
    EXPECT_EQ(state(), "110");
    // A template keeps the flag as well.
    SceneObject inert("inert");
    inert.SetActive(false);
    // The part's own flag is on and its parent's is off. A copy of the part alone has no such
    // parent, so it comes out active.
    SceneObject& part = inert.CreateInertChild("part");
    EXPECT_FALSE(part.activeInHierarchy());
    EXPECT_TRUE(engine.scene().Instantiate(part)->activeInHierarchy());
}

}  // namespace
}  // namespace grim
