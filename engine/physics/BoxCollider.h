// A box collider: centre and size in its object's local units, posed and scaled by the transform;
// resizable at run time and solid from above for bodies coming down onto it. Added to a live object
// that shows a mesh, it fits the mesh's bounds; copies (clones of templates) keep their own size. Its
// world box is kept until its transform or its own size changes.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"

namespace grim {

class BoxCollider : public ComponentOf<BoxCollider, Collider>, private Transform::Watcher {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& iOther);

    const glm::vec3& center() const { return mCenter; }
    void SetCenter(const glm::vec3& iCenter);
    const glm::vec3& size() const { return mSize; }
    void SetSize(const glm::vec3& iSize);

    // The ray test the GUI and tile baking use: false when disabled or inactive, when the ray starts
    // inside the box, or when the hit lies beyond iMaxDistance. Flat boxes are hit too.
    bool Raycast(const Ray& iRay, RaycastHit& outHit, float iMaxDistance) const;
    Bounds bounds() const override;
    const OrientedBox& worldBox() const;
    const Bounds& worldBounds() const;

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;

private:
    friend class PhysicsWorld;

    void Refresh() const;
    // Its transform moved or its layer changed: the physics world looks at it again.
    void OnPlacementChanged() override;
    void ShapeChanged();

    glm::vec3 mCenter{0.0f};
    glm::vec3 mSize{1.0f};
    // Only a collider made afresh fits the mesh; a copy keeps what its template says.
    bool mFitsMesh = true;
    // The world box and its bounds as of the transform's mPosedRevision.
    mutable OrientedBox mWorldBox;
    mutable Bounds mWorldBounds;
    mutable uint64_t mPosedRevision = 0;
    mutable bool mPosed = false;
    // Its entry in the world it joined.
    uint32_t mWorldEntry = 0;
};

}  // namespace grim
