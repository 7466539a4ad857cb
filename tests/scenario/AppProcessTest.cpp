#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

struct ProcessResult {
    int status = -1;
    std::string output;
};

// Runs the game with the given arguments (no shell metacharacters in them), capturing stdout.
ProcessResult RunGame(const std::string& iArguments) {
    // Every run gets its own data folder, never the player's.
    const std::string data = test::MakeTempFolder("data").string();
    const std::string command = std::string(GRIMSTRIDE_EXECUTABLE) + " --data " + data + " " + iArguments + " 2>/dev/null";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(AppProcessTest, HeadlessRunEndsWithTheFrameCount) {
    const auto folder = test::MakeTempFolder("app");
    const auto log = folder / "out.txt";
    const ProcessResult result = RunGame("--headless --frames 120 --log " + log.string());
    EXPECT_EQ(result.status, 0);
    ASSERT_GE(result.output.size(), 12u);
    EXPECT_EQ(result.output.substr(result.output.rfind("frames:")), "frames: 120\n");
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("info\t"), std::string::npos);
}

TEST(AppProcessTest, BadFlagsExitWithStatusTwo) {
    for (const char* arguments : {"--no-such-flag", "--headless", "--headless --frames -1"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunGame(arguments).status, 2);
    }
    EXPECT_EQ(RunGame("--help").status, 0);
}

}  // namespace
}  // namespace grim
