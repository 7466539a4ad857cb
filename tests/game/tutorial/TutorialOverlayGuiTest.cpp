/*
 * Drives the tutorial overlay GUI the way the game does: overlays go out through the tutorial
 * controller, and the GUI reacts on reception by showing them, by scheduling them until their
 * offset has passed, or by acting on them without showing anything. After that, time moves only
 * through Frame, which advances the engine clock and hands the scaled delta to the GUI. The tests
 * then read the active and scheduled lists, the opacity, the scene objects of the gestures and a
 * count of indicator callbacks.
 */
#include "game/tutorial/TutorialOverlayGui.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/tutorial/TutorialController.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

using Overlay = TutorialOverlayGui::Overlay;
using Gesture = TutorialOverlayGui::OverlayGesture::GestureType;

class TutorialOverlayGuiTest : public test::RunScreensFixture {
protected:
    // The callback only counts its calls, which tells a test when the GUI asked for the indicator
    // to be read again. The counter is declared before mGui, so it is initialised before the GUI
    // is built and outlives it.
    TutorialOverlayGuiTest() : mGui(mCamera, [this] { ++mIndicatorReads; }) {}

    TutorialController& Controller() { return *CommonObjects::tutorialController(); }
    void Send(std::shared_ptr<Overlay> iOverlay) { Controller().RebroadcastOverlay(iOverlay); }
    // One frame of game time at the engine's time scale, as the HUD updates the overlays.
    void Frame(float iUnscaled = Dt) override {
        // The clock has to move first, so that deltaTime belongs to this frame. At time scale 0
        // the update still runs, with a delta of 0.
        mEngine.time().Advance(iUnscaled);
        mGui.Update(mEngine.time().deltaTime());
    }
    void Frames(float iSeconds) {
        // Adding 0.5 rounds to the nearest whole number of frames: a float quotient of 8.9999
        // gives 9 frames, where plain truncation would lose one.
        for (int i = 0; i < static_cast<int>(iSeconds / Dt + 0.5f); ++i) Frame();
    }
    size_t Active() const { return mGui.activeOverlays().size(); }

    int mIndicatorReads = 0;
    TutorialOverlayGui mGui;
};

// Age grows by two deltas a frame, so a lifetime of 6 ends after 3 s. Each end is checked from
// both sides: that message is still active at 2.9 s and gone at 3.05 s. The cases share one GUI,
// so each must expire before the next is sent or the count of 1 fails.
TEST_F(TutorialOverlayGuiTest, EachObjectAgesTwiceAFrameSoItsLifetimeIsHalfInSecondsOfGameTime) {
    struct Case {
        const char* name;
        std::shared_ptr<Overlay> overlay;
        float seconds;
    };
    const Case cases[] = {
        {"default message", std::make_shared<TutorialOverlayGui::OverlayMessage>("Hello", 0.0f), 2.0f},
        {"message for 6", std::make_shared<TutorialOverlayGui::OverlayMessage>("Hello", 0.0f, 6.0f), 3.0f},
        {"message for 8", std::make_shared<TutorialOverlayGui::OverlayMessage>("Hello", 0.0f, 8.0f), 4.0f},
        {"default swipe", std::make_shared<TutorialOverlayGui::OverlayGesture>(Gesture::SwipeLeft, 0.0f), 2.0f},
        {"tap for 3", std::make_shared<TutorialOverlayGui::OverlayGesture>(Gesture::MonsterBtnTap, 0.0f, 3.0f), 1.5f},
        {"skip button", std::make_shared<TutorialOverlayGui::OverlayTutorialSkip>([] {}), 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(c.overlay);
        ASSERT_EQ(Active(), 1u) << "shown on reception";
        Frames(c.seconds - 0.1f);
        EXPECT_EQ(Active(), 1u);
        Frames(0.15f);
        EXPECT_EQ(Active(), 0u);
    }
}

TEST_F(TutorialOverlayGuiTest, TheMessageFadesInAndOutAndStandsStillInAFreeze) {
    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("Hello", 0.0f));
    auto& message = static_cast<TutorialOverlayGui::OverlayMessageObject&>(*mGui.activeOverlays().front());
    EXPECT_EQ(message.textMesh().text(), "Hello");
    Frame();
    EXPECT_NEAR(message.alpha(), 2 * Dt / 0.3f, 1e-4f) << "doubled time over the 0.3 fade";
    // Half a second adds 1.0 to the age, well past the 0.3 fade, so the opacity has reached its
    // upper limit exactly.
    Frames(0.5f);
    EXPECT_EQ(message.alpha(), 1.0f);
    // Freeze: scale 0, no ageing, the opacity holds.
    mEngine.time().SetTimeScale(0.0f);
    const float lifetime = message.lifetime();
    // Five seconds is longer than the message's whole 2 s on screen, so it can survive this only
    // if its age stands still.
    Frames(5.0f);
    EXPECT_EQ(message.lifetime(), lifetime);
    EXPECT_EQ(Active(), 1u);
    mEngine.time().SetTimeScale(1.0f);
    // With the frame and the half second before the freeze this makes a little over 1.95 s of game
    // time, just short of the end at 2 s, where the message is partly faded out.
    Frames(1.45f);
    EXPECT_LT(message.alpha(), 1.0f);
    EXPECT_GT(message.alpha(), 0.0f);
}

TEST_F(TutorialOverlayGuiTest, AnOffsetBelowAThousandthShowsAtOnceAndLongerOnesWaitForTheirTime) {
    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("now", 0.0005f));
    EXPECT_EQ(Active(), 1u);
    EXPECT_TRUE(mGui.scheduledOverlays().empty());

    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("soon", 0.001f));
    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("later", 0.5f));
    // An offset of exactly 0.001 is not below the threshold, so it is scheduled as well.
    EXPECT_EQ(Active(), 1u);
    ASSERT_EQ(mGui.scheduledOverlays().size(), 2u);
    // The reception time is stamped when the overlay arrives, before any frame runs, and is what
    // the offset counts from.
    EXPECT_EQ(mGui.scheduledOverlays().front()->mReceivedTime, mEngine.time().time());
    Frame();
    EXPECT_EQ(Active(), 2u) << "due at the first update after 0.001 s";
    Frames(0.45f);
    EXPECT_EQ(Active(), 2u);
    Frames(0.1f);
    EXPECT_EQ(Active(), 3u);
    EXPECT_TRUE(mGui.scheduledOverlays().empty());
}

TEST_F(TutorialOverlayGuiTest, ACleanerRemovesWhatIsShownAndWhatIsScheduled) {
    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("a", 0.0f));
    Send(std::make_shared<TutorialOverlayGui::OverlayGesture>(Gesture::SwipeUp, 0.0f));
    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("b", 1.0f));
    const Ref<SceneObject> gesture =
        static_cast<TutorialOverlayGui::OverlayGestureObject&>(*mGui.activeOverlays().back()).gestureObject();
    ASSERT_TRUE(gesture);
    Send(std::make_shared<TutorialOverlayGui::OverlayCleaner>(0.0f));
    EXPECT_EQ(Active(), 0u);
    EXPECT_TRUE(mGui.scheduledOverlays().empty());
    EXPECT_FALSE(gesture) << "the mesh object is destroyed";
    // Message b was due at 1 s and would stay for 2 s, so at 1.5 s it would be on screen. An empty
    // list here means that it never appeared, not that it has already expired.
    Frames(1.5f);
    EXPECT_EQ(Active(), 0u) << "the scheduled message never comes";

    // A session end sends one too.
    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("c", 0.0f));
    Controller().OnSessionEnd();
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TutorialOverlayGuiTest, TheForceEnableOverlayMakesTheHudReReadTheMonsterButtonAndShowsNothing) {
    Send(std::make_shared<TutorialOverlayGui::OverlayForceEnableMonsterIndicator>(0.0f));
    EXPECT_EQ(mIndicatorReads, 1);
    Send(std::make_shared<TutorialOverlayGui::OverlayForceEnableMonsterIndicator>(0.3f));
    EXPECT_EQ(mIndicatorReads, 1);
    Frames(0.35f);
    EXPECT_EQ(mIndicatorReads, 2);
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TutorialOverlayGuiTest, TheSkipButtonAnswersWhileInvisibleAndItsPressMayCleanTheListInsideThePass) {
    int skips = 0;
    GuiButtonSet report;
    mGui.SetReportButtons(&report);
    // The skip kills the runner, whose death broadcasts a cleaner while the release pass runs.
    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("under", 0.0f));
    // The cleaner takes effect inside this callback, so the overlay whose button is being handled
    // leaves the list before OnInputRelease returns.
    Send(std::make_shared<TutorialOverlayGui::OverlayTutorialSkip>([&] {
        ++skips;
        Send(std::make_shared<TutorialOverlayGui::OverlayCleaner>(0.0f));
    }));
    Send(std::make_shared<TutorialOverlayGui::OverlayMessage>("over", 0.0f));
    auto& skip = static_cast<TutorialOverlayGui::OverlayTutorialSkipObject&>(*mGui.activeOverlays()[1]);
    ASSERT_NE(skip.button(), nullptr);
    EXPECT_NE(report.Find("skip"), nullptr);

    Frames(0.15f);
    EXPECT_NEAR(skip.button()->transparency(), 1.0f, 0.02f);
    // About 3.25 s have now passed. Both messages ended at 2 s, while the skip overlay stays until
    // 6 s and is alone in the list.
    Frames(3.1f);
    EXPECT_EQ(skip.button()->transparency(), 0.0f) << "invisible from 3 s";
    // The ray is taken before the press, because the cleaner removes the overlay that the
    // reference skip points to.
    const Ray onSkip = RayAt(skip.button()->position());
    mGui.OnInputRelease(RayAt({0.0f, -0.6f, 0.0f}));
    EXPECT_EQ(skips, 0) << "a release elsewhere";
    mGui.OnInputRelease(onSkip);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(Active(), 0u);
    EXPECT_EQ(report.Find("skip"), nullptr);
    Frame();
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TutorialOverlayGuiTest, TapGesturesBlinkAndTheDeviceRocksInAFreezeWhileSwipeArrowsStandStill) {
    Send(std::make_shared<TutorialOverlayGui::OverlayGesture>(Gesture::SwipeRight, 0.0f));
    Send(std::make_shared<TutorialOverlayGui::OverlayGesture>(Gesture::MonsterScreenTap, 0.0f));
    Send(std::make_shared<TutorialOverlayGui::OverlayGesture>(Gesture::DeviceShake, 0.0f));
    const auto object = [&](size_t i) { return static_cast<TutorialOverlayGui::OverlayGestureObject&>(*mGui.activeOverlays()[i]).gestureObject(); };
    Frames(0.3f);
    const glm::vec3 arrow = object(0)->transform().localPosition();
    EXPECT_NEAR(object(1)->transform().position().y, -0.3f + 0.005f, 1e-4f);
    mEngine.time().SetTimeScale(0.0f);
    bool shown = false;
    bool hidden = false;
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        (object(1)->activeSelf() ? shown : hidden) = true;
        const float z = object(2)->transform().localEulerAngles().z;
        // Euler angles come back as 0 to 360, so a tilt to the other side reads as a large angle:
        // 340 becomes -20. Without this, the lowest value would never drop below 0.
        const float signedZ = z > 180.0f ? z - 360.0f : z;
        lowest = std::min(lowest, signedZ);
        highest = std::max(highest, signedZ);
        EXPECT_EQ(object(0)->transform().localPosition(), arrow);
    }
    EXPECT_TRUE(shown && hidden) << "the finger blinks on unscaled time";
    EXPECT_LT(lowest, -15.0f);
    EXPECT_GT(highest, 15.0f);
}

}  // namespace
}  // namespace grim
