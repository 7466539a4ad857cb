// Thrown when a required argument is missing; the message names the parameter.
#pragma once

#include <string>

#include "engine/core/GameError.h"

namespace grim {

class ArgumentNullError : public GameError {
public:
    explicit ArgumentNullError(const std::string& iParameter)
        : GameError("Value cannot be null. Parameter name: " + iParameter), mParameter(iParameter) {}
    const std::string& parameter() const { return mParameter; }

private:
    std::string mParameter;
};

}  // namespace grim
