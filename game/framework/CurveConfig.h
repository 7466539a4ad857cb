// A tuning curve as the content stores it: a component carried by a scene-object template. Its
// templates are never instantiated; the gameplay classes read the curve once through
// LoadCurveConfig and keep it.
#pragma once

#include <optional>
#include <string>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/Component.h"

namespace grim {

class CurveConfig : public ComponentOf<CurveConfig> {
public:
    // The curve of the CurveConfig on the template's root; nothing (after an error that ends with
    // the path) when the template is missing or carries none.
    static std::optional<AnimationCurve> LoadCurveConfig(const std::string& iLocation);

    void VisitFields(FieldVisitor& ioVisitor) override;

    AnimationCurve curve;
};

}  // namespace grim
