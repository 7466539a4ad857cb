// The world z at which GUI objects stand in front of their orthographic camera (nearer the camera
// is smaller): a popup's dimmer behind its frame, its widgets in front. Screens and popups place
// their layers by these names.
#pragma once

namespace grim {

struct GuiDepth {
    // The full-screen dimmer behind a popup.
    static constexpr float Dimmer = -0.4f;
    // A popup's stretched frame.
    static constexpr float Backplate = -0.5f;
    // Messages and buttons on a frame.
    static constexpr float Widget = -0.6f;
};

}  // namespace grim
