// A directional light: it shines along its object's local +z with a colour and an intensity. The
// tile and character programs take the brightest enabled one; with none they use the ambient light.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace grim {

class Light : public ComponentOf<Light> {
public:
    Color color = Color::White;
    float intensity = 1.0f;

    void VisitFields(FieldVisitor& iVisitor) override {
        iVisitor.Field("color", color);
        iVisitor.Field("intensity", intensity);
    }
};

}  // namespace grim
