/*
 * Replays parsed scripts through the scripted backend and compares the snapshot after each frame
 * with what the script asked for. A frame is BeginFrame on the snapshot followed by Sample on the
 * backend, and each Sample moves the backend one script frame on, counting from 1. The snapshot is
 * reused from frame to frame, so held state carries over while edges and touches are renewed. The
 * last case lets a real engine do the stepping and reads the result from a root script.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/RootScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"

namespace grim {
namespace {

// Parse failures are reported with EXPECT because the fatal ASSERT macros need a function
// returning void. The script is returned even then, so the calling test goes on.
InputScript Script(const std::string& iText) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(iText, script, error)) << error;
    return script;
}

// What one frame's snapshot should hold.
struct Expected {
    // Compared only in touch mode. In keyboard mode the same script must give no touches, while
    // the mouse fields below still hold.
    std::optional<Touch> touch;
    bool mouseHeld;
    bool mouseDown;
    bool mouseUp;
    glm::vec2 mouse;
    bool wHeld;
    bool wDown;
    bool wUp;
    bool escapeDown;
    bool escapeUp;
    float tilt;
};

void ExpectFrame(const InputSnapshot& iSnapshot, const Expected& iExpected, bool iTouchMode) {
    if (iTouchMode && iExpected.touch) {
        // Fatal, since reading touch 0 from an empty list would throw. It leaves only this
        // function, and the caller goes on to the next frame.
        ASSERT_EQ(iSnapshot.touchCount(), 1);
        EXPECT_EQ(iSnapshot.GetTouch(0).fingerId, 0);
        EXPECT_EQ(iSnapshot.GetTouch(0).phase, iExpected.touch->phase);
        EXPECT_EQ(iSnapshot.GetTouch(0).position, iExpected.touch->position);
    } else {
        EXPECT_EQ(iSnapshot.touchCount(), 0);
    }
    EXPECT_EQ(iSnapshot.GetMouseButton(MouseButton::Left), iExpected.mouseHeld);
    EXPECT_EQ(iSnapshot.GetMouseButtonDown(MouseButton::Left), iExpected.mouseDown);
    EXPECT_EQ(iSnapshot.GetMouseButtonUp(MouseButton::Left), iExpected.mouseUp);
    EXPECT_EQ(iSnapshot.mousePosition(), iExpected.mouse);
    EXPECT_EQ(iSnapshot.GetKey(KeyCode::W), iExpected.wHeld);
    EXPECT_EQ(iSnapshot.GetKeyDown(KeyCode::W), iExpected.wDown);
    EXPECT_EQ(iSnapshot.GetKeyUp(KeyCode::W), iExpected.wUp);
    // Escape is never held at the end of a frame in these scripts: a back event presses and
    // releases it within one frame, so just its two edges show.
    EXPECT_FALSE(iSnapshot.GetKey(KeyCode::Escape));
    EXPECT_EQ(iSnapshot.GetKeyDown(KeyCode::Escape), iExpected.escapeDown);
    EXPECT_EQ(iSnapshot.GetKeyUp(KeyCode::Escape), iExpected.escapeUp);
    EXPECT_EQ(iSnapshot.acceleration(), glm::vec3(iExpected.tilt, 0.0f, 0.0f));
}

TEST(ScriptedInputBackendTest, YieldsTheSnapshotSequenceTheFileDescribes) {
    for (const bool touchMode : {false, true}) {
        SCOPED_TRACE(touchMode ? "touch mode" : "keyboard mode");
        ScriptedInputBackend backend(Script("1 key-down W\n"
                                            "2 touch-began 10 20\n"
                                            "2 tilt 0.5\n"
                                            "3 key-up W\n"
                                            "4 touch-moved 30 20\n"
                                            "4 back\n"
                                            "6 touch-ended 31 21\n"
                                            "8 touch-began 5 5\n"
                                            "8 touch-moved 6 6\n"
                                            "9 touch-ended 7 7\n"),
                                     touchMode);
        using P = TouchPhase;
        // Frames without an event of their own show what persists. The touch of frame 2 reads
        // Stationary on frames 3 and 5, the tilt stays 0.5 from frame 2 on, and the mouse stays at
        // its last position after the touch ends. On frame 8 the begin at (5, 5) and the move to
        // (6, 6) merge into one touch, still Began but already at (6, 6).
        const std::vector<Expected> frames = {
            /*1*/ {std::nullopt, false, false, false, {0, 0}, true, true, false, false, false, 0.0f},
            /*2*/ {Touch{0, {10, 20}, P::Began}, true, true, false, {10, 20}, true, false, false, false, false, 0.5f},
            /*3*/ {Touch{0, {10, 20}, P::Stationary}, true, false, false, {10, 20}, false, false, true, false, false, 0.5f},
            /*4*/ {Touch{0, {30, 20}, P::Moved}, true, false, false, {30, 20}, false, false, false, true, true, 0.5f},
            /*5*/ {Touch{0, {30, 20}, P::Stationary}, true, false, false, {30, 20}, false, false, false, false, false, 0.5f},
            /*6*/ {Touch{0, {31, 21}, P::Ended}, false, false, true, {31, 21}, false, false, false, false, false, 0.5f},
            /*7*/ {std::nullopt, false, false, false, {31, 21}, false, false, false, false, false, 0.5f},
            /*8*/ {Touch{0, {6, 6}, P::Began}, true, true, false, {6, 6}, false, false, false, false, false, 0.5f},
            /*9*/ {Touch{0, {7, 7}, P::Ended}, false, false, true, {7, 7}, false, false, false, false, false, 0.5f},
            /*10*/ {std::nullopt, false, false, false, {7, 7}, false, false, false, false, false, 0.5f},
        };
        InputSnapshot snapshot;
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            // Must come before Sample: it clears the previous frame's edges and touches, and would
            // wipe the new ones if called after.
            snapshot.BeginFrame();
            backend.Sample(snapshot);
            EXPECT_EQ(backend.frame(), static_cast<int64_t>(i + 1));
            ExpectFrame(snapshot, frames[i], touchMode);
        }
    }
}

TEST(ScriptedInputBackendTest, ATapWithinOneFrameReadsBeganThenEnded) {
    // A touch has one phase per frame, so when it begins and ends on frame 2 the Ended phase is
    // put off to frame 3, and the list is empty again on frame 4.
    ScriptedInputBackend backend(Script("2 touch-began 1 1\n2 touch-ended 2 2\n"), true);
    InputSnapshot snapshot;
    std::vector<std::optional<TouchPhase>> phases;
    for (int frame = 1; frame <= 4; ++frame) {
        snapshot.BeginFrame();
        backend.Sample(snapshot);
        phases.push_back(snapshot.touchCount() ? std::optional(snapshot.GetTouch(0).phase) : std::nullopt);
        // The mouse button needs no such delay, because its two edges are separate flags: both are
        // set on frame 2 and the button is already up.
        if (frame == 2) {
            EXPECT_TRUE(snapshot.GetMouseButtonDown(MouseButton::Left));
            EXPECT_TRUE(snapshot.GetMouseButtonUp(MouseButton::Left));
            EXPECT_FALSE(snapshot.GetMouseButton(MouseButton::Left));
        }
    }
    EXPECT_EQ(phases, (std::vector<std::optional<TouchPhase>>{std::nullopt, TouchPhase::Began, TouchPhase::Ended,
                                                                std::nullopt}));
}

TEST(ScriptedInputBackendTest, TheScreenIsAnUprightPhoneWithUnknownDpiReadingAs160) {
    ScriptedInputBackend backend(InputScript{}, false);
    InputSnapshot snapshot;
    backend.Sample(snapshot);
    EXPECT_EQ(snapshot.screenWidth(), 540);
    EXPECT_EQ(snapshot.screenHeight(), 960);
    EXPECT_EQ(snapshot.dpi(), 160.0f);
    // A new size or density shows in the snapshot only after the next Sample.
    backend.SetScreen(720, 1280, 320.0f);
    backend.Sample(snapshot);
    EXPECT_EQ(snapshot.screenWidth(), 720);
    EXPECT_EQ(snapshot.dpi(), 320.0f);
}

// Reads, in the game's frame step, the snapshot the input phase left.
class KeyProbe : public RootScript {
public:
    // One entry is added per engine step, so the index in the list is the script frame minus one.
    void OnFrame() override { pressed.push_back(InputSystem::Current()->snapshot().GetKeyDown(KeyCode::Space)); }
    std::vector<bool> pressed;
};

TEST(ScriptedInputBackendTest, TheEnginesFramesAreTheFilesFrames) {
    Engine engine;
    InputSystem::Install(engine, std::make_unique<ScriptedInputBackend>(Script("3 key-down Space\n"), false));
    auto probe = std::make_unique<KeyProbe>();
    // The engine takes over the pointer below. The object itself does not move, so this reference
    // stays good as long as the engine keeps the script.
    KeyProbe& seen = *probe;
    engine.SetRootScript(std::move(probe));
    // Four steps put the press of frame 3 in the third entry. The fourth entry shows that the
    // pressed edge is gone again although no key-up follows.
    for (int i = 0; i < 4; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(seen.pressed, (std::vector<bool>{false, false, true, false}));
}

}  // namespace
}  // namespace grim
