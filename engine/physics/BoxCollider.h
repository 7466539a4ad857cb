// A box collider: centre and size in its object's local units, posed and scaled by the transform;
// resizable at run time and solid from above for bodies coming down onto it. Added to a live object
// that shows a mesh, it fits the mesh's bounds; copies (clones of templates) keep their own size.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"

namespace grim {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& iOther);

    const glm::vec3& center() const { return mCenter; }
    void SetCenter(const glm::vec3& iCenter) { mCenter = iCenter; }
    const glm::vec3& size() const { return mSize; }
    void SetSize(const glm::vec3& iSize) { mSize = iSize; }

    // The ray test the GUI and tile baking use: false when disabled or inactive, when the ray starts
    // inside the box, or when the hit lies beyond iMaxDistance. Flat boxes are hit too.
    bool Raycast(const Ray& iRay, RaycastHit& outHit, float iMaxDistance) const;
    Bounds bounds() const override;
    OrientedBox worldBox() const;

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;

private:
    glm::vec3 mCenter{0.0f};
    glm::vec3 mSize{1.0f};
    // Only a collider made afresh fits the mesh; a copy keeps what its template says.
    bool mFitsMesh = true;
};

}  // namespace grim
