// The size of the screen in pixels and its dots per inch, read by the game every frame. The window
// (or the offscreen target) sets them at start-up and on every resize; headless runs keep the size
// of the phone held upright that the app asks for.
#pragma once

namespace grim {

class Screen {
public:
    // A phone held upright, until a backend says otherwise.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    // Dots per inch that stand in for an unknown or zero value.
    static constexpr float DefaultDpi = 160.0f;

    static int width();
    static int height();
    static float dpi();
    // Sizes below one pixel are raised to one, so aspect ratios and pixel conversions stay finite.
    static void SetSize(int iWidth, int iHeight);
    // Zero, negative or non-finite values count as unknown.
    static void SetDpi(float iDpi);
};

}  // namespace grim
