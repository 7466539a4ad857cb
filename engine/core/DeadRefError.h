// Thrown when a handle whose scene object or component was destroyed is used.
#pragma once

#include <string>

#include "engine/core/GameError.h"

namespace grim {

class DeadRefError : public GameError {
public:
    explicit DeadRefError(const std::string& iWhat) : GameError("Use of a destroyed object: " + iWhat) {}
};

}  // namespace grim
