/*
 * Drives an input snapshot directly, without a backend, to fix which of its values last one frame
 * and which persist. BeginFrame is the boundary: it clears the pressed and released edges and the
 * touch list, while held keys and buttons stay held until released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/input/InputSnapshot.h"

namespace grim {
namespace {

TEST(InputSnapshotTest, PressesAndReleasesLastOneFrameWhileHoldingLasts) {
    InputSnapshot snapshot;
    snapshot.PressKey(KeyCode::A);
    // A second press within the same frame must not cancel the pressed edge set by the first.
    snapshot.PressKey(KeyCode::A);
    EXPECT_TRUE(snapshot.GetKey(KeyCode::A));
    EXPECT_TRUE(snapshot.GetKeyDown(KeyCode::A));
    EXPECT_FALSE(snapshot.GetKeyDown(KeyCode::D));
    snapshot.BeginFrame();
    EXPECT_TRUE(snapshot.GetKey(KeyCode::A));
    EXPECT_FALSE(snapshot.GetKeyDown(KeyCode::A));
    // Pressing what is held is no new press; releasing what is not held is no release.
    snapshot.PressKey(KeyCode::A);
    snapshot.ReleaseKey(KeyCode::D);
    EXPECT_FALSE(snapshot.GetKeyDown(KeyCode::A));
    EXPECT_FALSE(snapshot.GetKeyUp(KeyCode::D));
    snapshot.ReleaseKey(KeyCode::A);
    EXPECT_FALSE(snapshot.GetKey(KeyCode::A));
    EXPECT_TRUE(snapshot.GetKeyUp(KeyCode::A));
    snapshot.BeginFrame();
    EXPECT_FALSE(snapshot.GetKeyUp(KeyCode::A));

    snapshot.PressMouseButton(MouseButton::Right);
    snapshot.AddTouch(Touch{0, {1, 2}, TouchPhase::Began});
    snapshot.BeginFrame();
    EXPECT_TRUE(snapshot.GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(snapshot.GetMouseButtonDown(MouseButton::Right));
    EXPECT_EQ(snapshot.touchCount(), 0);
}

TEST(InputSnapshotTest, ATouchOutsideTheListIsAnError) {
    InputSnapshot snapshot;
    // Finger 3 sits at index 0: GetTouch takes a position in the list, not a finger id, so with
    // one touch only 0 is valid.
    snapshot.AddTouch(Touch{3, {4, 5}, TouchPhase::Moved});
    EXPECT_EQ(snapshot.GetTouch(0).fingerId, 3);
    EXPECT_THROW(snapshot.GetTouch(1), ArgumentOutOfRangeError);
    EXPECT_THROW(snapshot.GetTouch(-1), ArgumentOutOfRangeError);
}

TEST(InputSnapshotTest, AnUnknownDpiReadsAs160) {
    InputSnapshot snapshot;
    for (const float dpi : {0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(dpi);
        // A usable value is set first, so the 160 read below must come from replacing the bad
        // value and not from a default left untouched.
        snapshot.SetScreen(540, 960, 480.0f);
        snapshot.SetScreen(540, 960, dpi);
        EXPECT_EQ(snapshot.dpi(), 160.0f);
    }
    snapshot.SetScreen(1080, 1920, 401.5f);
    EXPECT_EQ(snapshot.dpi(), 401.5f);
    EXPECT_EQ(snapshot.screenWidth(), 1080);
    EXPECT_EQ(snapshot.screenHeight(), 1920);
}

}  // namespace
}  // namespace grim
