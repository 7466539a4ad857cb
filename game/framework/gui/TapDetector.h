// Tells a tap from a drag for one screen: a touch that ends within the tolerance (viewport units) of
// where it began is a tap. The release is measured at the platform's pointer, and once a touch has
// begun the next one only counts after a cancelled touch (the input processors send one on every
// frame without a finger). Popups, menu windows, run screens and widgets each keep one.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class Camera;
struct Touch;

class TapDetector {
public:
    // What one frame's touch was.
    enum class Event {
        None,
        Began,
        Drag,
        // Released near its start: a click, then the release.
        Tap,
        // Released away from its start.
        Released,
    };

    explicit TapDetector(float iTolerance) : mTolerance(iTolerance) {}

    float tolerance() const { return mTolerance; }
    // Positions are read through iCamera's viewport.
    Event Process(const Touch& iTouch, const Camera& iCamera);

private:
    float mTolerance;
    bool mTouchBegan = false;
    glm::vec2 mInitialTouchPosition{0.0f};
};

}  // namespace grim
