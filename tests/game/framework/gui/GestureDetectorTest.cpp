/*
 * Checks how a stream of touches becomes press, drag, hold, click and end events. A detector
 * remembers where and when a press began, and the release is a click or a plain end depending on
 * the distance from that start. That state lasts until a cancelled touch clears it, so the order
 * of phases matters in each test. Positions are given as viewport fractions and turned into pixels
 * by the fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Screen.h"
#include "game/framework/gui/GestureDetector.h"
#include "tests/game/framework/gui/WidgetFixture.h"
#include "tests/support/PointerBackend.h"

namespace grim {
namespace {

using Event = GestureDetector::Event;

using test::PointerBackend;

class GestureDetectorTest : public test::WidgetFixture {
protected:
    void SetUp() override { mCamera = MakeGuiCamera(); }
    static glm::vec2 Pixels(const glm::vec2& iViewport) { return iViewport * glm::vec2(Screen::width(), Screen::height()); }
    static Touch At(TouchPhase iPhase, const glm::vec2& iViewport) { return Touch{0, Pixels(iViewport), iPhase}; }

    Ref<Camera> mCamera;
};

// The same travel of 0.1 is an end for a tolerance of 0.075 and a click for 0.175, so the limit
// has to belong to the detector. The pairs 0.07 and 0.17, 0.1 and 0.18 lie on either side of the
// two limits.
TEST_F(GestureDetectorTest, EachDetectorKeepsItsOwnTolerance) {
    struct Case {
        float tolerance;
        float travel;
        Event release;
    };
    const Case cases[] = {{0.075f, 0.07f, Event::Click},  {0.075f, 0.1f, Event::Ended},
                          {0.175f, 0.1f, Event::Click},   {0.175f, 0.17f, Event::Click},
                          {0.175f, 0.18f, Event::Ended}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tolerance << " / " << c.travel);
        GestureDetector detector(c.tolerance);
        EXPECT_EQ(detector.Process(At(TouchPhase::Began, {0.3f, 0.5f}), *mCamera), Event::Began);
        // A moved touch reports a drag even when it is still at its start point, and that drag
        // does not rule out a click on release.
        EXPECT_EQ(detector.Process(At(TouchPhase::Moved, {0.3f, 0.5f}), *mCamera), Event::Drag);
        EXPECT_EQ(detector.Process(At(TouchPhase::Ended, {0.3f + c.travel, 0.5f}), *mCamera), c.release);
    }
}

TEST_F(GestureDetectorTest, TheReleaseIsMeasuredAtThePlatformPointer) {
    struct Case {
        glm::vec2 pointer;
        Event release;
    };
    // The touch itself ends where it began; only the pointer decides.
    const Case cases[] = {{{0.5f, 0.5f}, Event::Click}, {{0.9f, 0.5f}, Event::Ended}};
    for (const Case& c : cases) {
        // The backend reports a fixed pointer, sampled before the gesture starts. With the pointer
        // at 0.9 the release counts as 0.4 away from the press at 0.5, far over 0.075, although
        // the touch never moved.
        InputSystem input(std::make_unique<PointerBackend>(Pixels(c.pointer)));
        input.Sample();
        GestureDetector detector(0.075f);
        detector.Process(At(TouchPhase::Began, {0.5f, 0.5f}), *mCamera);
        EXPECT_EQ(detector.Process(At(TouchPhase::Ended, {0.5f, 0.5f}), *mCamera), c.release);
    }
}

TEST_F(GestureDetectorTest, OnlyACancelledTouchRearmsThePress) {
    GestureDetector detector(0.075f);
    EXPECT_EQ(detector.Process(At(TouchPhase::Began, {0.2f, 0.2f}), *mCamera), Event::Began);
    EXPECT_EQ(detector.Process(At(TouchPhase::Ended, {0.2f, 0.2f}), *mCamera), Event::Click);
    // A release does not re-arm: the second press is ignored and the first start point stays.
    EXPECT_EQ(detector.Process(At(TouchPhase::Began, {0.8f, 0.8f}), *mCamera), Event::None);
    // Still measured from the first press at 0.2, this release is 0.6 away on both axes and
    // therefore no click. After the cancel, the same point gives a click because the new press
    // starts there.
    EXPECT_EQ(detector.Process(At(TouchPhase::Ended, {0.8f, 0.8f}), *mCamera), Event::Ended);
    EXPECT_EQ(detector.Process(At(TouchPhase::Canceled, {0.0f, 0.0f}), *mCamera), Event::None);
    EXPECT_EQ(detector.Process(At(TouchPhase::Began, {0.8f, 0.8f}), *mCamera), Event::Began);
    EXPECT_EQ(detector.Process(At(TouchPhase::Ended, {0.8f, 0.8f}), *mCamera), Event::Click);
}

TEST_F(GestureDetectorTest, AStillFingerIsAHoldAndAMovedOneADrag) {
    GestureDetector detector(0.075f);
    detector.Process(At(TouchPhase::Began, {0.5f, 0.5f}), *mCamera);
    EXPECT_EQ(detector.Process(At(TouchPhase::Stationary, {0.5f, 0.5f}), *mCamera), Event::Hold);
    EXPECT_EQ(detector.Process(At(TouchPhase::Moved, {0.55f, 0.5f}), *mCamera), Event::Drag);
}

// Time passes only through the engine steps between press and release: 3 frames make 0.15 s, short
// of 0.2, and 5 make 0.25 s. Being held does not change the event, which stays a click, so callers
// have to ask held() separately, and before the cancel.
TEST_F(GestureDetectorTest, APressCountsAsHeldOnlyAfterItsDurationOfRealTime) {
    struct Case {
        int frames;
        bool held;
    };
    // 0.05 s frames against a hold after 0.2 s.
    const Case cases[] = {{0, false}, {3, false}, {5, true}, {20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        GestureDetector detector(0.175f, 0.2f);
        detector.Process(At(TouchPhase::Began, {0.5f, 0.5f}), *mCamera);
        for (int frame = 0; frame < c.frames; ++frame) mEngine.Step(0.05f);
        EXPECT_EQ(detector.Process(At(TouchPhase::Ended, {0.5f, 0.5f}), *mCamera), Event::Click);
        EXPECT_EQ(detector.held(), c.held);
        // A cancelled touch forgets the press and its duration.
        detector.Process(At(TouchPhase::Canceled, {0.0f, 0.0f}), *mCamera);
        EXPECT_FALSE(detector.held());
        EXPECT_EQ(detector.pressDuration(), 0.0f);
    }
    EXPECT_FALSE(GestureDetector(0.075f).held()) << "without a hold duration a press is never held";
}

}  // namespace
}  // namespace grim
