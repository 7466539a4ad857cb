// Shared pieces of the physics tests: an engine with physics installed, a runner-like body (a capsule
// on a body frozen along x and z, as the runner's is) and boxes, and a component that records the
// contacts its body hears.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace grim::test {

class ContactRecorder : public ComponentOf<ContactRecorder, Component, CollisionListener> {
public:
    void OnCollisionEnter(const Collision& iCollision) override { collisions.push_back(iCollision); }
    std::vector<Collision> collisions;
};

struct RunnerBody {
    Ref<SceneObject> object;
    Ref<Rigidbody> body;
    Ref<CapsuleCollider> capsule;
    Ref<ContactRecorder> contacts;

    size_t contactCount() const { return contacts->collisions.size(); }
    const ContactPoint& lastContact() const { return contacts->collisions.back().contacts.front(); }
};

class PhysicsTestScene {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    PhysicsTestScene() : world(PhysicsWorld::Install(engine)) {}

    Scene& scene() { return engine.scene(); }
    void Step(int iFrames = 1) {
        for (int i = 0; i < iFrames; ++i) engine.Step(FrameTime);
    }

    // The runner's body: capsule centred 0.28 above the body, radius 0.09, height 0.44.
    RunnerBody MakeRunner(const glm::vec3& iPosition, bool iFrozenLikeRunner = true) {
        RunnerBody made;
        made.object = scene().CreateObject("Runner Rigidbody");
        made.object->transform().SetPosition(iPosition);
        made.body = made.object->AddComponent<Rigidbody>();
        made.body->SetContinuousDetection(true);
        if (iFrozenLikeRunner) {
            made.body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                                      RigidbodyConstraints::FreezeRotation);
        }
        made.capsule = made.object->AddComponent<CapsuleCollider>();
        made.capsule->SetCenter({0.0f, 0.28f, 0.0f});
        made.capsule->SetRadius(0.09f);
        made.capsule->SetHeight(0.44f);
        made.contacts = made.object->AddComponent<ContactRecorder>();
        return made;
    }

    Ref<BoxCollider> MakeBox(const glm::vec3& iCenter, const glm::vec3& iSize, float iHeading = 0.0f) {
        Ref<SceneObject> object = scene().CreateObject("Box");
        object->transform().SetPosition(iCenter);
        object->transform().SetEulerAngles({0.0f, iHeading, 0.0f});
        Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
        box->SetSize(iSize);
        return box;
    }

    Engine engine;
    PhysicsWorld& world;
};

}  // namespace grim::test
