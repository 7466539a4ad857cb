/*
 * Flies key icons from a menu row to a target and checks the curve, the pose at both ends and the
 * moment the key reports that it can be removed. The fixture supplies the icon texture and a
 * simple scale curve, and hangs the keys under a GUI camera. Time moves only through Update, and
 * the test that flies a key to its end calls Destroy itself once the key is ready.
 */
#include "game/screens/menu/GuiFlyingKey.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/game/screens/menu/MenuFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class GuiFlyingKeyTest : public test::MenuFixture {
protected:
    GuiFlyingKeyTest() {
        // Both files go to the locations GuiFlyingKey itself names, before a test body makes its
        // first key.
        WriteTexture(GuiFlyingKey::TextureLocation, 64, 64);
        // Swells from 1 to 2 over the flight.
        WriteCurve(GuiFlyingKey::ScaleAnimationLocation, "[[0, 1, 1, 1], [1, 2, 1, 1]]");
    }

    Ref<SceneObject> mRoot = MakeGuiCamera()->sceneObject().ref();
    const glm::vec3 mStart{-0.3f, -0.2f, 0.0f};
    const glm::vec3 mTarget{0.4f, 0.9f, 0.0f};
};

TEST_F(GuiFlyingKeyTest, TheQuadraticBezierPoint) {
    const glm::vec3 p0(0.0f), p1(1.0f, 2.0f, 0.0f), p2(2.0f, 0.0f, 1.0f);
    // The weights are (1-t)², 2t(1-t) and t². At 0.25 they are 0.5625, 0.375 and 0.0625, so x =
    // 0.375 + 0.125 = 0.5 and y = 0.375 * 2 = 0.75.
    const struct {
        float t;
        glm::vec3 point;
    } cases[] = {{0.0f, p0}, {1.0f, p2}, {0.5f, {1.0f, 1.0f, 0.25f}}, {0.25f, {0.5f, 0.75f, 0.0625f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(GuiFlyingKey::CalculateBezierPoint(c.t, p0, p1, p2), c.point);
    }
}

TEST_F(GuiFlyingKeyTest, StartsAtTheRowAndTwoKeysFollowDifferentCurves) {
    GuiFlyingKey first(mRoot, mStart, mTarget);
    GuiFlyingKey second(mRoot, mStart, mTarget);
    const glm::vec3 middle = (mStart + mTarget) * 0.5f;
    for (const GuiFlyingKey* key : {&first, &second}) {
        // The bend is chosen separately for each key, so the test checks its range around the
        // midpoint and that two keys with equal ends differ.
        const glm::vec3 offset = key->curvePointPosition() - middle;
        EXPECT_GE(offset.x, -0.35f);
        EXPECT_LE(offset.x, 0.5f);
        EXPECT_GE(offset.y, -0.45f);
        EXPECT_LE(offset.y, 0.45f);
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
    }
    EXPECT_NE(first.curvePointPosition(), second.curvePointPosition());

    ASSERT_TRUE(first.icon());
    EXPECT_EQ(first.icon()->name(), "Gui Flying Key");
    EXPECT_EQ(first.icon()->layer(), GuiFlyingKey::Layer);
    EXPECT_EQ(first.icon()->transform().parent(), &mRoot->transform());
    EXPECT_FLOAT_EQ(first.iconTransparency(), 1.0f);
    ExpectNear(first.icon()->transform().position(), mStart + glm::vec3(0.0f, 0.0f, -0.1f));
    // The base size of 0.11 times the curve's first value of 1; at the end of the flight the
    // curve's 2 makes it 0.22.
    ExpectNear(first.icon()->transform().localScale(), glm::vec3(0.11f), 1e-5f);
    ExpectNear(first.icon()->transform().localEulerAngles(), {90.0f, 180.0f, 0.0f}, 1e-3f);
}

TEST_F(GuiFlyingKeyTest, ArrivesAfterOneSecondWhateverTheDistanceAndIsReadyJustAfter) {
    // The distances are about 1.3 and 5.3, yet both flights must take the same second.
    for (const glm::vec3& target : {mTarget, glm::vec3(3.0f, 4.0f, 0.0f)}) {
        GuiFlyingKey key(mRoot, mStart, target);
        for (int frame = 0; frame < 4; ++frame) key.Update(0.25f);
        EXPECT_NEAR(key.activityTime(), 1.0f, 1e-5f);
        ExpectNear(key.icon()->transform().position(), target + glm::vec3(0.0f, 0.0f, -0.1f), 1e-4f);
        ExpectNear(key.icon()->transform().localScale(), glm::vec3(0.22f), 1e-4f);
        // The first axis turns from 90 down through 0 by 94 degrees.
        const glm::vec3 angles = key.icon()->transform().localEulerAngles();
        // 90 - 94 = -4, which may be reported as -4 or as 356; adding a full turn before the
        // remainder accepts both.
        EXPECT_NEAR(std::fmod(angles.x + 360.0f, 360.0f), 356.0f, 1e-2f);
        EXPECT_NEAR(angles.y, 270.0f, 1e-2f);
        EXPECT_NEAR(angles.z, 90.0f, 1e-2f);
        EXPECT_FALSE(key.readyForDestruction()) << "only past the flight's end";
        key.Update(0.001f);
        EXPECT_TRUE(key.readyForDestruction());
        key.Destroy();
        EXPECT_FALSE(key.icon());
    }
}

}  // namespace
}  // namespace grim
