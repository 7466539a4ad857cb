// Thrown for a value outside an enumeration or a range; the message names the parameter.
#pragma once

#include <string>

#include "engine/core/GameError.h"

namespace grim {

class ArgumentOutOfRangeError : public GameError {
public:
    ArgumentOutOfRangeError(const std::string& iParameter, const std::string& iDetail = {})
        : GameError(iDetail.empty() ? "Argument out of range: " + iParameter
                                    : "Argument out of range: " + iParameter + " (" + iDetail + ")"),
          mParameter(iParameter) {}
    const std::string& parameter() const { return mParameter; }

private:
    std::string mParameter;
};

}  // namespace grim
