#include "tests/scenario/GameProcess.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "tests/support/TestEnvironment.h"

namespace grim::test {

ProcessResult RunGame(const std::string& iArguments) {
    // Every run gets its own data folder, never the player's.
    const std::string data = MakeTempFolder("data").string();
    const std::string errors = (MakeTempFolder("stderr") / "stderr.txt").string();
    const std::string command = std::string(GRIMSTRIDE_EXECUTABLE) + " --data " + data + " " + iArguments + " 2>" + errors;
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ReadFile(errors);
    return result;
}

std::string ReadFile(const std::string& iPath) {
    std::ifstream file(iPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace grim::test
