// The description of one element of a complex button's row (an icon or a text). Screens make a list
// of them and the button builds its elements from it; a built element keeps its description and
// reads the rescale flag and the position adjustment again at every layout.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class ButtonConstructionElement {
public:
    virtual ~ButtonConstructionElement() = default;

    // The element's local scale as built.
    virtual float scale() const { return mScale; }
    virtual void SetScale(float iScale) { mScale = iScale; }
    // Whether the layout may shrink it to fit the row.
    virtual bool allowRescale() const { return mAllowRescale; }
    virtual void SetAllowRescale(bool iAllowRescale) { mAllowRescale = iAllowRescale; }
    // Added to a text's place in the row (local units); icons ignore it.
    virtual glm::vec3 positionAdjustment() const { return mPositionAdjustment; }
    virtual void SetPositionAdjustment(const glm::vec3& iAdjustment) { mPositionAdjustment = iAdjustment; }

protected:
    ButtonConstructionElement(float iScale, bool iAllowRescale) : mScale(iScale), mAllowRescale(iAllowRescale) {}

    float mScale;
    bool mAllowRescale;
    glm::vec3 mPositionAdjustment{0.0f};
};

}  // namespace grim
