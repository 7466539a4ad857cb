// Turns one screen's frame touches into gestures: began, drag, hold, click and ended. A release
// within the screen's tolerance (viewport units) of the press is a click; the release is measured
// at the platform's pointer, and once a touch has begun the next one only counts after a cancelled
// touch (the input processors send one on every frame without a finger). Every screen keeps one
// through GuiScreen; widgets with their own input keep one too.
#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace grim {

class Camera;
struct Touch;

class GestureDetector {
public:
    // Tolerances of the screens: menus, popups and the pause; the HUD and the resurrection offer.
    static constexpr float MenuTolerance = 0.075f;
    static constexpr float RunTolerance = 0.175f;
    static constexpr float NoHold = std::numeric_limits<float>::infinity();

    // What one frame's touch was.
    enum class Event {
        None,
        Began,
        // The finger moved.
        Drag,
        // The finger stayed where it was.
        Hold,
        // Released near its start: a click, then the release.
        Click,
        // Released away from its start.
        Ended,
    };

    // iHoldDuration: seconds of real time after which a press counts as held (see held()).
    explicit GestureDetector(float iTolerance, float iHoldDuration = NoHold)
        : mTolerance(iTolerance), mHoldDuration(iHoldDuration) {}

    float tolerance() const { return mTolerance; }
    float holdDuration() const { return mHoldDuration; }
    // Positions are read through iCamera's viewport.
    Event Process(const Touch& iTouch, const Camera& iCamera);
    // Real seconds since the current press began; 0 without one.
    float pressDuration() const;
    // True once the current press has lasted longer than the hold duration: a release then is no
    // quick tap (the HUD's monster button counts only quick taps).
    bool held() const { return pressDuration() > mHoldDuration; }
    bool touchBegan() const { return mTouchBegan; }

private:
    static float Now();

    float mTolerance;
    float mHoldDuration;
    bool mTouchBegan = false;
    glm::vec2 mInitialTouchPosition{0.0f};
    float mInitialTouchTime = 0.0f;
};

}  // namespace grim
