/*
 * Maps each severity to its lower-case name; a value outside the enum gives "info".
 */
#include "engine/core/LogLevel.h"

namespace grim {

const char* LogLevelName(LogLevel iLevel) {
    switch (iLevel) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

}  // namespace grim
