/*
 * Checks how command-line flags are parsed and how log entries are written as text. Refused input
 * is run from a table of argument lists, each paired with a part of the expected error. Accepted
 * input is parsed once per test and read back field by field, with AppOptions also supplying the
 * default window size. Log formatting is checked on its own, without a parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LogFileSink.h"

namespace grim {
namespace {

struct RejectedCase {
    std::vector<std::string> arguments;
    std::string errorPart;
};

TEST(CommandLineTest, RejectsBadAndMalformedFlags) {
    const RejectedCase cases[] = {
        {{"--bogus"}, "unknown argument"},
        {{"--headless"}, "--headless needs --frames"},
        {{"--headless", "--frames"}, "needs N"},
        {{"--frames", "ten"}, "bad value"},
        {{"--frames", "-3"}, "bad value"},
        {{"--frames=12x"}, "bad value"},
        {{"--dt", "0"}, "bad value"},
        {{"--dt", "nan"}, "bad value"},
        {{"--seed", "1.5"}, "bad value"},
        {{"--headless=yes", "--frames", "1"}, "takes no value"},
        {{"--log", ""}, "bad value"},
        {{"--window", "540"}, "bad value"},
        {{"--window", "0x960"}, "bad value"},
        {{"--window", "540x-960"}, "bad value"},
        {{"--window", "540x960x2"}, "bad value"},
        // Each side within bounds, but 256 MB a frame.
        {{"--window", "8192x8192"}, "bad value"},
        {{"--window", "8193x16"}, "bad value"},
        {{"--screenshot", "shot.png"}, "bad value"},
        {{"--screenshot", "shot.png@0"}, "bad value"},
        {{"--screenshot", "@3"}, "bad value"},
        {{"--screenshot", "shot.png@two"}, "bad value"},
    };
    for (const auto& c : cases) {
        // Options and error are new for each case, so a flag or message from an earlier row can't
        // affect the next.
        AppOptions options;
        std::string error;
        SCOPED_TRACE(c.arguments.front());
        EXPECT_FALSE(CommandLine::Parse(c.arguments, options, error));
        // Only a part of the message is compared, which leaves the rest of its wording free. On
        // failure the whole error is printed.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

TEST(CommandLineTest, ReadsEveryFlagInBothForms) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames=120", "--dt", "0.05", "--realtime", "--seed", "42",
                                    "--log", "out.txt"},
                                   options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(*options.frames, 120);
    EXPECT_FLOAT_EQ(options.dt, 0.05f);
    EXPECT_TRUE(options.realtime);
    EXPECT_EQ(*options.seed, 42u);
    EXPECT_EQ(options.logFile, "out.txt");

    AppOptions help;
    // Help is accepted beside --headless without --frames, a pairing that is refused when help is
    // not asked for.
    EXPECT_TRUE(CommandLine::Parse({"--help", "--headless"}, help, error));
    EXPECT_TRUE(help.help);
}

TEST(CommandLineTest, WindowSizeAndRepeatedScreenshots) {
    AppOptions defaults;
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 960);

    AppOptions options;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--window", "720x1280", "--screenshot", "a.png@2", "--screenshot=out/b@c.png@10"},
                                   options, error))
        << error;
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    AppOptions largest;
    ASSERT_TRUE(CommandLine::Parse({"--window", "8192x2048"}, largest, error)) << error;
    // 8192 x 2048 is 16,777,216 pixels, exactly the limit, so this shows that the bound itself is
    // still allowed.
    EXPECT_EQ(largest.windowWidth * largest.windowHeight, AppOptions::MaxWindowPixels);
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].path, "a.png");
    EXPECT_EQ(options.screenshots[0].frame, 2);
    // The last '@' separates the frame, so a path may hold one.
    EXPECT_EQ(options.screenshots[1].path, "out/b@c.png");
    EXPECT_EQ(options.screenshots[1].frame, 10);
}

TEST(CommandLineTest, LogLinesKeepOneEntryPerLine) {
    // A newline inside the message becomes a backslash and an n. The one real newline is the one
    // that ends the entry.
    EXPECT_EQ(LogFileSink::FormatLine({LogLevel::Warning, "two\nlines", {}}), "warning\ttwo\\nlines\n");
    // The stack trace is joined to the message by an escaped newline, and the trace's own last
    // newline is dropped rather than escaped.
    EXPECT_EQ(LogFileSink::FormatLine({LogLevel::Exception, "boom", "frame a\nframe b\n"}),
              "exception\tboom\\nframe a\\nframe b\n");
}

}  // namespace
}  // namespace grim
