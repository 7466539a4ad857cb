/*
 * Steps an obstacle's loose pieces through load, break, bounce and reset. LoadDebris fills three
 * lists that share one index, and the later steps walk them by that index, so they must change
 * together. ProcessObstacleBreaking raises the bounce flag, Update works only while the flag is
 * up, and Reset lowers it and undoes what the flight changed.
 */
#include "game/gameplay/DebrisComponent.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/RoadRunner.h"
#include "game/world/Tile.h"

namespace grim {

DebrisComponent::OriginalPosition DebrisComponent::OriginalPosition::Of(const Transform& iTransform) {
    return OriginalPosition{iTransform.localPosition(), iTransform.localEulerAngles()};
}

void DebrisComponent::OriginalPosition::Apply(Transform& ioTransform) const {
    ioTransform.SetLocalPosition(position);
    ioTransform.SetLocalEulerAngles(rotation);
}

// The lists are built aside and moved in together, so a model without matching children leaves all
// three empty, and ProcessObstacleBreaking then does nothing. A piece without a body still gets an
// empty entry, which keeps the indices aligned.
void DebrisComponent::LoadDebris(const SceneObject* iModel) {
    if (!iModel) return;
    std::vector<Ref<SceneObject>> parts;
    std::vector<OriginalPosition> positions;
    std::vector<Ref<Rigidbody>> bodies;
    for (Transform* child : iModel->transform().children()) {
        SceneObject& piece = child->sceneObject();
        if (piece.name().find("DynamicDebris") == std::string::npos) continue;
        parts.push_back(piece.ref());
        positions.push_back(OriginalPosition::Of(*child));
        bodies.push_back(piece.GetComponent<Rigidbody>());
    }
    mDynamicDebrisParts = std::move(parts);
    mDynamicDebrisOriginalPositions = std::move(positions);
    mDynamicDebrisRigidbody = std::move(bodies);
}

void DebrisComponent::Update() {
    if (!mUpdateRigidbodyBounce || !mParentObstacle->mTile) return;
    const float floor = mParentObstacle->mTile->position().y + FloorHeight;
    for (const Ref<Rigidbody>& held : mDynamicDebrisRigidbody) {
        Rigidbody* body = held.get();
        if (!body) continue;
        glm::vec3 position = body->position();
        if (position.y >= floor) continue;
        position.y = floor + 0.01f;
        body->Teleport(position);
        body->AddImpulse(glm::vec3(0.0f, -body->angularVelocity().y, 0.0f));
        body->SetAngularVelocity(body->angularVelocity() * 0.3f);
        body->SetVelocity(body->velocity() * 0.5f);
        body->SetConstraints(body->constraints() | RigidbodyConstraints::FreezePositionY);
    }
}

void DebrisComponent::ProcessObstacleBreaking(float iExplosionUpwardsModifier) {
    if (mDynamicDebrisParts.empty()) return;
    mUpdateRigidbodyBounce = true;
    const Transform& frame = mParentObstacle->transform();
    const RoadRunner* runner = CommonObjects::runnerController();
    // Without a runner the pieces fly as if it stood at the obstacle.
    glm::vec3 local = runner ? frame.InverseTransformPoint(runner->avatarPosition()) : glm::vec3(0.0f);
    Random& random = Random::Shared();
    // Keeps the blast centre 1.5 to 4 units out on the obstacle's negative x side, however near or
    // far the runner is: a local x of -0.5 becomes -1.5, and -10 becomes -4.
    local.x = std::clamp(local.x, -4.0f, -1.5f);
    local.z += random.Range(-0.3f, 0.3f);
    const glm::vec3 centre = frame.TransformPoint(local);
    const float force = ExplosionBaseForce + static_cast<float>(random.Range(0, 30));
    for (size_t i = 0; i < mDynamicDebrisParts.size(); ++i) {
        if (SceneObject* piece = mDynamicDebrisParts[i].get()) piece->SetActive(true);
        if (Rigidbody* body = mDynamicDebrisRigidbody[i].get()) body->AddExplosionImpulse(force, centre, ExplosionRadius, iExplosionUpwardsModifier);
    }
}

void DebrisComponent::Reset() {
    mUpdateRigidbodyBounce = false;
    for (size_t i = 0; i < mDynamicDebrisParts.size(); ++i) {
        SceneObject* piece = mDynamicDebrisParts[i].get();
        Rigidbody* body = mDynamicDebrisRigidbody[i].get();
        if (!piece || !body) continue;
        mDynamicDebrisOriginalPositions[i].Apply(piece->transform());
        body->SetDetectCollisions(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->Sleep();
        // Lifts the height freeze set by Update; otherwise the next break could not throw the
        // piece up or let it fall.
        body->SetConstraints(RigidbodyConstraints::None);
        piece->SetActive(false);
    }
}

}  // namespace grim
