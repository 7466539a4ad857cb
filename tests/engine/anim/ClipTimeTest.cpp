/*
 * Checks how a clip time is brought into the clip's range under each wrap mode, and what comes
 * back when the length or the time is unusable.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipTime.h"

namespace grim {
namespace {

TEST(ClipTimeTest, WrapsByMode) {
    struct Case {
        float time;
        WrapMode mode;
        float expected;
    };
    // The clip length is 1. Loop wraps negative times from the end, so -0.25 gives 0.75, while
    // PingPong runs back on the second pass, so 1.25 gives 2 - 1.25 = 0.75.
    const Case cases[] = {
        {1.25f, WrapMode::Loop, 0.25f},      {2.0f, WrapMode::Loop, 0.0f},          {-0.25f, WrapMode::Loop, 0.75f},
        {1.25f, WrapMode::PingPong, 0.75f},  {2.25f, WrapMode::PingPong, 0.25f},    {-0.25f, WrapMode::PingPong, 0.25f},
        {1.25f, WrapMode::Once, 1.0f},       {-1.0f, WrapMode::Once, 0.0f},         {1.25f, WrapMode::ClampForever, 1.0f},
        {0.5f, WrapMode::Default, 0.5f},     {7.0f, WrapMode::Default, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ClipTime::Wrap(c.time, 1.0f, c.mode), c.expected, 1e-5f)
            << "time " << c.time << " mode " << static_cast<int>(c.mode);
    }
}

TEST(ClipTimeTest, ANonPositiveLengthOrNonFiniteTimeSamplesTheStart) {
    EXPECT_EQ(ClipTime::Wrap(3.0f, 0.0f, WrapMode::Loop), 0.0f);
    EXPECT_EQ(ClipTime::Wrap(3.0f, -1.0f, WrapMode::PingPong), 0.0f);
    EXPECT_EQ(ClipTime::Wrap(std::numeric_limits<float>::infinity(), 1.0f, WrapMode::Loop), 0.0f);
    EXPECT_EQ(ClipTime::Wrap(std::numeric_limits<float>::quiet_NaN(), 1.0f, WrapMode::Once), 0.0f);
}

}  // namespace
}  // namespace grim
