/*
 * Captures the stack trace while the error object is being built.
 */
#include "engine/core/GameError.h"

#include "engine/core/StackTrace.h"

namespace grim {

GameError::GameError(const std::string& iMessage) : std::runtime_error(iMessage), mStackTrace(StackTrace::Capture(2)) {}

}  // namespace grim
