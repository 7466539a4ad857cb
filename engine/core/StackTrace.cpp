/*
 * Turns the current call stack into text, at most 48 frames deep.
 */
#include "engine/core/StackTrace.h"

#include <cstdlib>

#include <execinfo.h>

namespace grim {

std::string StackTrace::Capture(int iSkip) {
    void* frames[48];
    const int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    std::string text;
    for (int i = iSkip; i < count; ++i) {
        text += symbols[i];
        text += '\n';
    }
    // All the strings share one allocated block, so one free releases them.
    std::free(symbols);
    return text;
}

}  // namespace grim
