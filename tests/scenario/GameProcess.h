// Runs the built game as a separate process, as a player or a tool would, each run with a data
// folder of its own.
#pragma once

#include <string>

namespace grim::test {

struct ProcessResult {
    int status = -1;
    std::string output;
    // Standard error: the log, unless --log sends it elsewhere.
    std::string errors;
};

// The arguments must hold no shell metacharacters; standard output and standard error are captured.
ProcessResult RunGame(const std::string& iArguments);

std::string ReadFile(const std::string& iPath);

}  // namespace grim::test
