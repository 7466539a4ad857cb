// The base of the obstacle components that tile templates carry: every placed tile steps, places,
// releases and re-materials its own copies, the runner collides with them and the collision rules
// tell them how they were hit, and at the end of monster mode the runner breaks those near it.
#pragma once

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/gameplay/FxParticleWrapper.h"

namespace grim {

class BoxCollider;
class Material;
class Mesh;
class Renderer;
class Tile;
struct Collision;

class Obstacle : public AbstractComponentOf<Obstacle> {
public:
    enum class ImpactType {
        Barrier = 0,
        Wall = 1,
        Fall = 2,
        Slip = 3,
        Slide = 4,
        Harmless = 5,
        LeftRailBump = 6,
        RightRailBump = 7,
        RoadEnd = 8,
        TypeCount = 9,
        None = 10
    };
    enum class CollisionRespounce { None = 0, KnockedOut = 1, Sliped = 2, DestroyedCollider = 3, DisableCollisions = 4 };
    enum class ObstacleType { Static = 0, Synchronized = 1, CarObstacle = 2, ColliderObstacle = 3, ElectricArc = 4, TriggeredObstacle = 5 };
    // The member's name is the subgroup of the break sound.
    enum class CrushSoundGroup { None = 0, Wood = 1, Stone = 2, Car = 3, Door = 4 };
    static constexpr const char* BreakSoundGroup = "Enviroment_ObstacleBreak";
    // The break sound's subgroup (the member's name), made once so a break builds no strings.
    static const std::string& CrushSoundGroupName(CrushSoundGroup iGroup);

    Obstacle() = default;
    // A copy joins no list until the scene enables it.
    Obstacle(const Obstacle& iOther);

    // The obstacle's own switch (its collider and model). It hides the component's enabled flag on
    // purpose: that one is the scene's, and it decides membership of the active list.
    virtual bool enabled() const = 0;
    virtual void SetEnabled(bool iEnabled) = 0;
    virtual ObstacleType genericType() const = 0;
    virtual ImpactType impact() const = 0;
    virtual CrushSoundGroup crushSoundGroup() const { return CrushSoundGroup::Wood; }
    virtual std::shared_ptr<Mesh> mesh() const { return nullptr; }
    virtual Renderer* obstacleRenderer() const { return nullptr; }
    // Called by the owning tile once per frame with the scaled frame time.
    virtual void ObsticleUpdate(float iDeltaTime) = 0;
    // The collision rules' answer, handed over by the runner.
    virtual void OnCollidedByRunner(CollisionRespounce iResponse, const Collision& iCollision) = 0;
    virtual void onPathPlacement() = 0;
    virtual void onRelease() = 0;
    // Must not enable or disable obstacle components: DestroyObstaclesInProximity calls it while
    // walking the active list.
    virtual void AnimateObstacleBreaking() = 0;
    virtual void ApplyMaterial(const std::shared_ptr<Material>&) {}
    // The authoring step that bakes light-map coordinates: iBake turns a mesh's second coordinate
    // set and its renderer's light-map scale-offset into the coordinates kept. The game never calls it.
    using LightmapBaker = std::function<std::vector<glm::vec2>(const std::vector<glm::vec2>&, const glm::vec4&)>;
    virtual void BakeLightmaps(const LightmapBaker&) {}

    // Breaks every active obstacle that reports enabled within iSqrDistance (inclusive) of the point.
    static void DestroyObstaclesInProximity(const glm::vec3& iProximityPosition, float iSqrDistance);
    // The obstacles whose components are enabled in the scene.
    static const std::vector<Obstacle*>& activeObstacles();

    // The enabled obstacles, kept in the game context so each context starts with none.
    struct Registry {
        Registry() { active.reserve(8); }
        std::vector<Obstacle*> active;
    };

    // False without a collider; otherwise the collider's ray test up to iDistance.
    bool Raycast(const Ray& iRay, float iDistance) const;
    // Three positive infinities without a collider.
    glm::vec3 ClosestPointOnBounds(const glm::vec3& iPosition) const;

    // Takes the box collider of the obstacle's object.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The placed tile that owns this copy; the tile sets it when it copies its template's obstacles.
    Tile* mTile = nullptr;

protected:
    // The box collider the runner hits.
    Ref<BoxCollider> mCollider;

    // The debris burst of a broken block or trap: at the runner's avatar seen from the obstacle, one
    // unit further along its x axis, turned by its Euler angles plus (-40, 90, 0).
    void SpawnBreakParticle(FxParticleWrapper::ParticleType iType) const;

    // The impact values a template may name.
    static constexpr std::initializer_list<ImpactType> ImpactValues = {
        ImpactType::Barrier, ImpactType::Wall,          ImpactType::Fall,           ImpactType::Slip,    ImpactType::Slide,
        ImpactType::Harmless, ImpactType::LeftRailBump, ImpactType::RightRailBump, ImpactType::RoadEnd, ImpactType::None};

private:
    bool mListed = false;
};

}  // namespace grim
