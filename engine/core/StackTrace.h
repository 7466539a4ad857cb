// Stack-trace text for error reports, from the C library's backtrace; may be empty.
#pragma once

#include <string>

namespace grim {

class StackTrace {
public:
    // The calling thread's stack, one frame per line, skipping iSkip innermost frames.
    static std::string Capture(int iSkip = 1);
};

}  // namespace grim
