/*
 * Keeps the list of obstacles whose components are enabled and answers ray and distance queries
 * through each one's box collider. Awake finds the collider, OnEnable and OnDisable join and leave
 * the list held by the game context, and DestroyObstaclesInProximity walks that list to break what
 * is near a point.
 */
#include "game/gameplay/Obstacle.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/RoadRunner.h"

namespace grim {

namespace {

std::vector<Obstacle*>& ActiveList() { return GameContext::State<Obstacle::Registry>().active; }

}  // namespace

// Only the base is copied: the tile, the collider and the listed flag start at their defaults, so
// the copy finds its own collider in Awake.
Obstacle::Obstacle(const Obstacle& iOther) : AbstractComponentOf<Obstacle>(iOther) {}

const std::string& Obstacle::CrushSoundGroupName(CrushSoundGroup iGroup) {
    // The order must follow CrushSoundGroup, whose value is the index.
    static const std::array<std::string, 5> sNames{"None", "Wood", "Stone", "Car", "Door"};
    return sNames[static_cast<size_t>(iGroup)];
}

void Obstacle::SpawnBreakParticle(FxParticleWrapper::ParticleType iType) const {
    const RoadRunner* runner = CommonObjects::runnerController();
    FxManager* effects = CommonObjects::fxManager();
    if (!effects || !runner) return;
    const Transform& frame = transform();
    // The step is taken in the obstacle's own space, so it follows the way the obstacle is turned.
    const glm::vec3 at = frame.TransformPoint(frame.InverseTransformPoint(runner->avatarPosition()) + glm::vec3(1.0f, 0.0f, 0.0f));
    effects->SpawnParticle(iType, at, frame.eulerAngles() + glm::vec3(-40.0f, 90.0f, 0.0f));
}

void Obstacle::DestroyObstaclesInProximity(const glm::vec3& iProximityPosition, float iSqrDistance) {
    try {
        const std::vector<Obstacle*>& list = ActiveList();
        // By index, so a break that breaks the rule above cannot leave the walk on freed memory.
        for (size_t i = 0; i < list.size(); ++i) {
            Obstacle* obstacle = list[i];
            // A listed obstacle can still have its own switch off.
            if (!obstacle->enabled()) continue;
            const glm::vec3 offset = obstacle->transform().position() - iProximityPosition;
            // Compares squares, so a reach of 3 units is passed as 9.
            if (glm::dot(offset, offset) <= iSqrDistance) obstacle->AnimateObstacleBreaking();
        }
    } catch (const std::exception& iError) {
        Log::Error(std::string("Obstacle:") + iError.what() + " " + StackTrace::Capture());
        // The error is only logged here; the caller still receives it.
        throw;
    }
}

const std::vector<Obstacle*>& Obstacle::activeObstacles() { return ActiveList(); }

bool Obstacle::Raycast(const Ray& iRay, float iDistance) const {
    const BoxCollider* box = mCollider.get();
    if (!box) return false;
    RaycastHit hit;
    return box->Raycast(iRay, hit, iDistance);
}

glm::vec3 Obstacle::ClosestPointOnBounds(const glm::vec3& iPosition) const {
    const BoxCollider* box = mCollider.get();
    // Infinitely far, so a search for the nearest obstacle does not pick it.
    if (!box) return glm::vec3(std::numeric_limits<float>::infinity());
    return box->ClosestPointOnBounds(iPosition);
}

void Obstacle::Awake() { mCollider = GetComponent<BoxCollider>(); }

void Obstacle::OnEnable() {
    // The flag keeps an obstacle from being listed twice.
    if (mListed) return;
    ActiveList().push_back(this);
    mListed = true;
}

void Obstacle::OnDisable() {
    if (!mListed) return;
    mListed = false;
    // A scene torn down after its context has no list left to leave.
    if (!GameContext::Exists()) return;
    std::vector<Obstacle*>& list = ActiveList();
    // Later entries move down one place, which would make a walk by index skip one.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace grim
