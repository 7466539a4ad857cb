// The base of the obstacle components that tile templates carry: every placed tile steps, places,
// releases and re-materials its own copies, and the runner collides with them. The kinds differ in
// their type, impact and animation.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace grim {

class Material;
class Tile;

// [placeholder] obstacles hold only what the tile reads: collisions, breaking and the active list come later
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

    virtual ObstacleType genericType() const = 0;
    virtual ImpactType impact() const = 0;
    virtual void ObsticleUpdate(float) {}
    // A released tile waits hidden at the origin, so its obstacles hide and stop colliding with it.
    virtual void onPathPlacement() { SetPlaced(true); }
    virtual void onRelease() { SetPlaced(false); }
    virtual void ApplyMaterial(const std::shared_ptr<Material>&) {}

    // The placed tile that owns this copy; the tile sets it when it copies its template's obstacles.
    Tile* mTile = nullptr;

protected:
    // Switches the renderer and the box collider on the obstacle's object.
    void SetPlaced(bool iPlaced);
    // The impact values a template may name.
    static constexpr std::initializer_list<ImpactType> ImpactValues = {
        ImpactType::Barrier, ImpactType::Wall,          ImpactType::Fall,           ImpactType::Slip,    ImpactType::Slide,
        ImpactType::Harmless, ImpactType::LeftRailBump, ImpactType::RightRailBump, ImpactType::RoadEnd, ImpactType::None};
};

}  // namespace grim
