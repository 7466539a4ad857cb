/*
 * Checks the limits on screen size and dots per inch. Both are static state that outlasts a test,
 * so the starting size can be read only before anything in the process has set it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Screen.h"

namespace grim {
namespace {

TEST(ScreenTest, StartsAsAnUprightPhoneAndKeepsSizesPositive) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    Screen::SetSize(0, -3);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

TEST(ScreenTest, UnknownDotsPerInchCountAs160) {
    for (float unknown : {0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Screen::SetDpi(320.0f);
        // Following a valid 320, this shows that an unknown value resets to 160.
        Screen::SetDpi(unknown);
        EXPECT_EQ(Screen::dpi(), 160.0f);
    }
    Screen::SetDpi(96.0f);
    EXPECT_EQ(Screen::dpi(), 96.0f);
}

}  // namespace
}  // namespace grim
